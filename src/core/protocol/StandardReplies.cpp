// FAIL, WARN and NOTE: "FAIL <command> <code> [<context>...] :<description>". Shown as a
// sentence in the tab of the channel or nick they name when that tab is open, else in the
// status tab.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>

using namespace protocol;

int onStandardReply(Network& network, const FieldList& message) {
    const QString kind = message.getField(1).toUpper();
    const QString& command = message.getField(2);
    const QString& rest = message.getField(3); // "<code> [<context>...] :<description>"
    // colon is 0 when the rest starts with ":", the index of " :" otherwise, and -1 when there is
    // neither. For "ACCOUNT_REQUIRED #chan :Need login", colon is 22, words is "ACCOUNT_REQUIRED
    // #chan" and description is "Need login".
    const qsizetype colon =
        rest.startsWith(QLatin1Char(':')) ? 0 : rest.indexOf(QStringLiteral(" :"));
    // Without " :", the whole rest is taken as the description and no context words are read.
    const QString description = colon < 0 ? rest : rest.sliced(colon + (colon == 0 ? 1 : 2));
    const QStringView words = colon <= 0 ? QStringView() : QStringView(rest).first(colon);
    QString conversation;
    int word = 0;
    // The first context word that names a conversation with a positive index picks the tab; the
    // remaining words are not looked at.
    for (QStringView context : words.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word++ == 0) continue; // the code
        if (network.conversations.findConversation(context.toString()) > 0) {
            conversation = context.toString();
            break;
        }
    }
    // A CHATHISTORY failure also ends the pending history request before the line is shown.
    if (kind == QLatin1String("FAIL") && sameName(command, u"CHATHISTORY"))
        historyRequestFailed(network);
    // A command of "*" means the reply concerns no particular command, so the shorter wording is
    // used.
    const bool named = !command.isEmpty() && command != QLatin1String("*");
    QString text;
    // Any kind other than FAIL or WARN is worded as a note.
    if (kind == QLatin1String("FAIL"))
        text =
            named
                ? QCoreApplication::translate("StandardReplies", "*** %1 failed: %2")
                      .arg(command, description)
                : QCoreApplication::translate("StandardReplies", "*** Failed: %1").arg(description);
    else if (kind == QLatin1String("WARN"))
        text = named ? QCoreApplication::translate("StandardReplies", "*** Warning about %1: %2")
                           .arg(command, description)
                     : QCoreApplication::translate("StandardReplies", "*** Warning: %1")
                           .arg(description);
    else
        text =
            named ? QCoreApplication::translate("StandardReplies", "*** Note about %1: %2")
                        .arg(command, description)
                  : QCoreApplication::translate("StandardReplies", "*** Note: %1").arg(description);
    // NOTE lines use ClassInfo, while FAIL and WARN lines use ClassInfo2.
    showInClass(network, conversation, text,
                kind == QLatin1String("NOTE") ? ClassInfo : ClassInfo2);
    return 1;
}
