#include "settings/SpecialLists.h"

#include "settings/Settings.h"

namespace {
// Reads a stored list. False when a stored value cannot be read (too long, wrong type):
// it then counts as empty for searching but must not be overwritten.
bool readList(const Settings& settings, const QString& listName, QString& list) {
    list.clear();
    if (settings.readString(listName, list, SpecialListRoomBytes)) return true;
    return !settings.hasValue(Settings::SettingsKey, listName);
}

// The flag that switches a list on: "en_" followed by the list's name.
QString flagOf(const QString& listName) {
    return QStringLiteral("en_") + listName;
}

// Start of the first matching item, or -1.
qsizetype findItem(QStringView name, QStringView list, int* position = nullptr) {
    qsizetype start = 0;
    int index = 0;
    for (qsizetype space = list.indexOf(QLatin1Char(' ')); space >= 0;
         start = space + 1, space = list.indexOf(QLatin1Char(' '), start), ++index) {
        if (space - start == name.size() &&
            list.sliced(start, space - start).compare(name, Qt::CaseInsensitive) == 0) {
            if (position) *position = index;
            return start;
        }
    }
    return -1;
}
} // namespace

int findInList(QStringView name, QStringView list) {
    int position = -1;
    findItem(name, list, &position);
    return position;
}

int findInSpecialList(const Settings& settings, const QString& name, const QString& flagName,
                      const QString& listName) {
    if (!flagName.isEmpty() && settings.readNumber(flagName) == 0) return -1;
    QString list;
    readList(settings, listName, list);
    return findInList(name, list);
}

int addToSpecialList(Settings& settings, const QString& name, const QString& listName) {
    // The flag first: adding a name already listed still switches the list on.
    settings.writeNumber(flagOf(listName), 1);
    QString list;
    if (!readList(settings, listName, list) || findItem(name, list) >= 0) return 1;
    if (list.size() + name.size() + 1 > SpecialListMaxChars)
        return 1; // full: refused without a word
    list += name + QLatin1Char(' ');
    settings.writeString(listName, list, SpecialListRoomBytes);
    return 1;
}

int removeFromSpecialList(Settings& settings, const QString& name, const QString& listName) {
    QString list;
    if (!readList(settings, listName, list)) return 1;
    const qsizetype start = findItem(name, list);
    if (start < 0) return 1;
    list.remove(start, name.size() + 1);
    settings.writeString(listName, list, SpecialListRoomBytes);
    return 1;
}
