/*
 * Reads and rewrites the "ignore" setting as a run of items, each followed by a space, and parses
 * each item as a mask with an optional ";" and type letters. Matching completes each mask with
 * fullMask and tests it against the sender with wildcardMatch. putIgnoreEntry and removeIgnoreMask
 * read the whole list, split it into items, change them and write the joined list back. Masks are
 * compared after completion and without regard to case, so "bob" and "BOB!*@*" name the same
 * entry.
 */
#include "masks/IgnoreMasks.h"

#include "settings/Settings.h"
#include "settings/SpecialLists.h"

// The order of this table sets the order of the letters written by ignoreEntryText and of the
// words given by ignoreTypeWords.
const IgnoreTypeName ignoreTypeNames[IgnoreTypeCount] = {
    {IgnoreMessages, QLatin1Char('m'), "messages"}, {IgnoreNotices, QLatin1Char('n'), "notices"},
    {IgnoreCtcp, QLatin1Char('c'), "ctcp"},         {IgnoreInvites, QLatin1Char('i'), "invites"},
    {IgnoreJoins, QLatin1Char('j'), "joins"},
};

namespace {
const QString listName = QStringLiteral("ignore");

// The list's items: the runs before each space (text after the last space is no item).
QStringList itemsOf(QStringView list) {
    // For "a b" this gives only "a". Two spaces in a row give an empty item.
    QStringList items;
    qsizetype start = 0;
    for (qsizetype space = list.indexOf(QLatin1Char(' ')); space >= 0;
         start = space + 1, space = list.indexOf(QLatin1Char(' '), start))
        items.append(list.sliced(start, space - start).toString());
    return items;
}

QString joinItems(const QStringList& items) {
    // Each item gets a trailing space, so itemsOf reads the result back as the same items.
    QString list;
    for (const QString& item : items)
        list += item + QLatin1Char(' ');
    return list;
}

bool readIgnoreList(const Settings& settings, QString& list) {
    list.clear();
    // This fails only when a stored value exists and cannot be read. A list that was never stored
    // reads as empty.
    if (settings.readString(listName, list, SpecialListRoomBytes)) return true;
    return !settings.hasValue(Settings::SettingsKey, listName);
}

bool sameMask(QStringView a, QStringView b) {
    return fullMask(a).compare(fullMask(b), Qt::CaseInsensitive) == 0;
}
} // namespace

IgnoreEntry parseIgnoreEntry(QStringView item) {
    // The last ";" splits, so "a;b;mn" is mask "a;b" with messages and notices. Letters outside
    // the table are ignored.
    const qsizetype separator = item.lastIndexOf(QLatin1Char(';'));
    if (separator < 0) return {item.toString(), IgnoreTypesOfBareEntry};
    unsigned types = 0;
    for (QChar letter : item.sliced(separator + 1))
        for (const IgnoreTypeName& name : ignoreTypeNames)
            if (letter == name.letter) types |= name.type;
    // A suffix with no known letter reads as a bare entry rather than one ignoring nothing.
    return {item.first(separator).toString(), types ? types : IgnoreTypesOfBareEntry};
}

QString ignoreEntryText(const IgnoreEntry& entry) {
    // An entry whose letters are exactly those of a bare entry is stored without a suffix.
    if (entry.types == IgnoreTypesOfBareEntry) return entry.mask;
    QString text = entry.mask + QLatin1Char(';');
    for (const IgnoreTypeName& name : ignoreTypeNames)
        if (entry.types & name.type) text += name.letter;
    return text;
}

QString fullMask(QStringView mask) {
    const qsizetype exclam = mask.indexOf(QLatin1Char('!'));
    // The "@" is looked for only after the "!". So "bob" becomes "bob!*@*", "u@h" becomes "*!u@h"
    // and "bob!u" becomes "bob!u@*".
    const qsizetype at = mask.indexOf(QLatin1Char('@'), exclam < 0 ? 0 : exclam);
    if (exclam < 0 && at < 0) return mask.toString() + QStringLiteral("!*@*");
    if (exclam < 0) return QStringLiteral("*!") + mask.toString();
    if (at < 0) return mask.toString() + QStringLiteral("@*");
    return mask.toString();
}

bool readIgnoreTypeWords(const QStringList& words, unsigned& types, QString& unknown) {
    types = 0;
    for (const QString& word : words) {
        if (word.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            // "all" takes every type. Words after it add nothing, but an unknown word still fails.
            types = AllIgnoreTypes;
            continue;
        }
        unsigned named = 0;
        for (const IgnoreTypeName& name : ignoreTypeNames)
            if (word.compare(QLatin1String(name.word), Qt::CaseInsensitive) == 0) named = name.type;
        // The scan stops at the first unknown word and returns it.
        if (!named) {
            unknown = word;
            return false;
        }
        types |= named;
    }
    return true;
}

QString ignoreTypeWords(unsigned types) {
    QStringList words;
    for (const IgnoreTypeName& name : ignoreTypeNames)
        if (types & name.type) words.append(QLatin1String(name.word));
    return words.join(QLatin1Char(' '));
}

bool ignoreListMatches(QStringView list, QStringView sender, IgnoreType type, CaseMapping mapping) {
    // A sender without an address still has the form the masks expect.
    const QString address = sender.contains(QLatin1Char('!'))
                                ? sender.toString()
                                : sender.toString() + QStringLiteral("!@");
    qsizetype start = 0;
    for (qsizetype space = list.indexOf(QLatin1Char(' ')); space >= 0;
         start = space + 1, space = list.indexOf(QLatin1Char(' '), start)) {
        const QStringView item = list.sliced(start, space - start);
        if (item.isEmpty()) continue; // an empty item names nobody
        const IgnoreEntry entry = parseIgnoreEntry(item);
        if ((entry.types & type) && wildcardMatch(fullMask(entry.mask), address, mapping))
            return true;
    }
    return false;
}

bool putIgnoreEntry(Settings& settings, const IgnoreEntry& entry) {
    settings.writeNumber(QStringLiteral("en_ignore"), 1);
    QString list;
    if (!readIgnoreList(settings, list)) return false;
    QStringList items = itemsOf(list);
    bool replaced = false;
    // The first item with the same mask takes the new text in its place and keeps its position.
    // Later duplicates are emptied.
    for (QString& item : items) {
        if (!sameMask(parseIgnoreEntry(item).mask, entry.mask)) continue;
        if (!replaced)
            item = ignoreEntryText(entry);
        else
            item.clear(); // a duplicate of the same mask: dropped below
        replaced = true;
    }
    // This also drops empty items left by two spaces in a row in the stored list.
    items.removeAll(QString());
    if (!replaced) items.append(ignoreEntryText(entry));
    const QString updated = joinItems(items);
    // When the list would grow too long, it returns false and nothing is written.
    if (updated.size() > SpecialListMaxChars) return false;
    settings.writeString(listName, updated, SpecialListRoomBytes);
    return true;
}

bool removeIgnoreMask(Settings& settings, QStringView mask) {
    QString list;
    if (!readIgnoreList(settings, list)) return false;
    QStringList items = itemsOf(list);
    const qsizetype before = items.size();
    // Every type of a matching entry goes with it. Empty items are kept.
    items.removeIf([&](const QString& item) {
        return !item.isEmpty() && sameMask(parseIgnoreEntry(item).mask, mask);
    });
    // When nothing matched, the stored list is left unwritten.
    if (items.size() == before) return false;
    settings.writeString(listName, joinItems(items), SpecialListRoomBytes);
    return true;
}
