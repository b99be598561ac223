/*
 * Runs the /ignore and /unignore commands on the "ignore" setting. With no words, sendIgnore lists
 * the entries. Otherwise the first word is the mask and the rest are optional type words; the
 * entry is stored through putIgnoreEntry, after a confirmation if the mask matches everyone.
 * sendUnignore removes one mask. Every outcome is reported as an info line in the given
 * conversation, and both commands return 0.
 */
#include "commands/IgnoreCommands.h"

#include "Network.h"
#include "commands/InputLine.h"
#include "masks/IgnoreMasks.h"
#include "settings/OptionsPages.h"
#include "settings/Settings.h"
#include "settings/SpecialLists.h"

#include <QCoreApplication>

namespace {
// Without a mask: the entries, one line each, with what they ignore.
void showIgnoreList(Network& network, const QString& conversation) {
    QString list;
    network.env.settings.readString(QStringLiteral("ignore"), list, SpecialListRoomBytes);
    // Only the text before the list's last space is split into entries, and a list with no space
    // is taken whole; runs of spaces give no empty entries.
    const QStringList items =
        list.left(list.lastIndexOf(QLatin1Char(' '))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (items.isEmpty()) {
        showInfoLine(network, conversation,
                     QCoreApplication::translate("IgnoreCommands", "*** The ignore list is empty"));
        return;
    }
    showInfoLine(network, conversation,
                 QCoreApplication::translate("IgnoreCommands", "*** Ignore list:"));
    for (const QString& item : items) {
        // Each entry is shown with its mask widened by fullMask and its ignore types spelled out
        // as words.
        const IgnoreEntry entry = parseIgnoreEntry(item);
        showInfoLine(network, conversation,
                     QStringLiteral("***   %1 (%2)")
                         .arg(fullMask(entry.mask), ignoreTypeWords(entry.types)));
    }
}
} // namespace

int sendIgnore(Network& network, const QString& command, const QString& conversation,
               const QString& line) {
    QStringList words = line.mid(command.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        showIgnoreList(network, conversation);
        return 0;
    }
    // An entry with no type words keeps IgnoreTypesOfBareEntry, so "/ignore bob" stores bob with
    // those types.
    IgnoreEntry entry{words.takeFirst(), IgnoreTypesOfBareEntry};
    QString unknown;
    // The remaining words are read into entry.types; a word that readIgnoreTypeWords does not know
    // comes back in unknown, and nothing is stored.
    if (!words.isEmpty() && !readIgnoreTypeWords(words, entry.types, unknown)) {
        showInfoLine(network, conversation,
                     QCoreApplication::translate(
                         "IgnoreCommands",
                         "*** Unknown ignore type \"%1\": use messages, notices, ctcp, "
                         "invites, joins or all")
                         .arg(unknown));
        return 0;
    }
    const QString mask = fullMask(entry.mask);
    // Without a dialog provider no one can confirm, so a mask matching everyone is refused just as
    // when the user declines.
    if (matchesEveryone(mask) &&
        !(network.env.dialogs &&
          network.env.dialogs->confirm(
              QCoreApplication::translate("IgnoreCommands",
                                          "The mask %1 matches everyone. Ignore everyone?")
                  .arg(mask),
              QCoreApplication::translate("IgnoreCommands", "Ignore")))) {
        showInfoLine(
            network, conversation,
            QCoreApplication::translate("IgnoreCommands", "*** Nothing added to the ignore list"));
        return 0;
    }
    // When putIgnoreEntry fails, the mask is reported as not added because the list is full.
    if (!putIgnoreEntry(network.env.settings, entry)) {
        showInfoLine(network, conversation,
                     QCoreApplication::translate("IgnoreCommands",
                                                 "*** The ignore list is full: %1 was not added")
                         .arg(mask));
        return 0;
    }
    showInfoLine(network, conversation,
                 QCoreApplication::translate("IgnoreCommands", "*** Ignoring %1 (%2)")
                     .arg(mask, ignoreTypeWords(entry.types)));
    return 0;
}

int sendUnignore(Network& network, const QString& command, const QString& conversation,
                 const QString& line) {
    // Only the first word after the command is the mask and any further words are dropped;
    // "/unignore" alone reports insufficient parameters.
    const QString mask = line.mid(command.size()).trimmed().section(QLatin1Char(' '), 0, 0);
    if (mask.isEmpty()) {
        reportInsufficientParams(network, command);
        return 0;
    }
    const bool removed = removeIgnoreMask(network.env.settings, mask);
    showInfoLine(
        network, conversation,
        removed ? QCoreApplication::translate("IgnoreCommands", "*** Removed %1 from ignore list")
                      .arg(fullMask(mask))
                : QCoreApplication::translate("IgnoreCommands", "*** %1 is not on the ignore list")
                      .arg(fullMask(mask)));
    return 0;
}
