// The settings file under arbitrary bytes: every value the program reads from it (texts,
// switches, numbers, the colour table, the ignore, highlight and notify lists) is read
// without a crash and brought into its range, and what the options dialog reads, writes and
// reads again is the same. The special lists then take a name in and out.
//
// Input: a name for the lists (a length byte and its bytes), then the bytes of the INI file.
#include "FuzzSupport.h"
#include "conversations/ErrorLog.h"
#include "settings/OptionsPages.h"
#include "settings/SpecialLists.h"

#include <QDir>

using fuzz::check;

namespace {
void checkInRange(const OptionsValues& values) {
    check(values.serverPosition >= -1 && values.serverPosition < int(values.servers.size()));
    check(values.bmpblend >= 0 && values.bmpblend <= BlendMax);
    check(values.whspmax >= 1 && values.whspmax <= WhispersMax);
    check(values.historyLines >= HistoryLinesRange.first &&
          values.historyLines <= HistoryLinesRange.second);
    check(values.historyDays >= 0 && values.historyDays <= HistoryDaysMax);
    check(values.scrollbackLines >= 0 && values.scrollbackLines <= MostScrollbackLines);
    check(values.historyFetch >= 0 && values.historyFetch <= HistoryFetchMax);
    check(values.idleMinutes >= 1 && values.idleMinutes <= IdleMinutesMax);
    for (int value : values.checks)
        check(value == 0 || value == 1);
    for (const QStringList& list : values.lists) {
        for (const QString& item : list)
            check(!item.isEmpty() && !item.contains(QLatin1Char(' ')));
        check(specialListText(list).size() <= SpecialListMaxChars);
    }
    check(values.nick.size() < OptionTexts::nick.limit &&
          values.fullname.size() < OptionTexts::fullname.limit);
}

bool sameOptions(const OptionsValues& a, const OptionsValues& b) {
    return a.serverPosition == b.serverPosition && a.nick == b.nick && a.alternick == b.alternick &&
           a.fullname == b.fullname && a.email == b.email && a.checks == b.checks &&
           a.colours == b.colours && a.bmpblend == b.bmpblend && a.partmsg == b.partmsg &&
           a.quitmsg == b.quitmsg && a.logpath == b.logpath && a.whspmax == b.whspmax &&
           a.sounds == b.sounds && a.bmpfile == b.bmpfile && a.lists == b.lists &&
           a.servers == b.servers && a.historyLines == b.historyLines &&
           a.historyDays == b.historyDays && a.scrollbackLines == b.scrollbackLines &&
           a.historyFetch == b.historyFetch && a.idleMinutes == b.idleMinutes &&
           a.awaymsg == b.awaymsg && a.spellLanguage == b.spellLanguage;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const QString name = input.text();
    const QString path = fuzz::pathIn("kelpy.ini");
    fuzz::writeFile(path, input.rest());
    const QString installDir = fuzz::pathIn("install/");
    QDir(installDir).removeRecursively(); // no servers file from an earlier input

    Settings settings(path);
    {
        // Whatever the file says, every file the program reads or writes stays in the folder.
        Settings::WriteBatch batch(settings);
        settings.writeValue(Settings::InstallerKey, QStringLiteral("InstallDir"), installDir,
                            QStringLiteral("RegSetValueEx"), QStringLiteral("fuzz"));
        settings.writeNumber(QStringLiteral("debug"), 0);
    }
    fuzz::FixedClock clock;
    ErrorLog log(settings, clock);

    const OptionsValues values = readOptions(settings, log);
    checkInRange(values);
    writeOptions(settings, log, values);
    Settings written(path); // what reached the disk, read afresh
    check(sameOptions(values, readOptions(written, log)));

    Settings::WriteBatch batch(settings);
    for (const SpecialListPage& page : specialListPages) {
        const QString list = QString::fromLatin1(page.listName);
        const QString flag = QString::fromLatin1(page.flagName);
        const bool listed = findInSpecialList(settings, name, flag, list) >= 0;
        addToSpecialList(settings, name, list);
        if (listed) check(findInSpecialList(settings, name, flag, list) >= 0);
        removeFromSpecialList(settings, name, list);
    }
    return 0;
}
