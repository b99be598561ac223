/*
 * Fills a newly opened conversation's view with its past. The history store is tried first; the
 * log tail is read only when that leaves the view empty and the conversation is logged. Logged
 * days are appended with the replay flag set and the msgid cleared, and both are restored
 * afterwards.
 */
#include "EarlierLines.h"

#include "LogFile.h"
#include "LogTail.h"
#include "Network.h"
#include "OutputPipeline.h"
#include "TimeFormat.h"
#include "colours/ColourClasses.h"
#include "colours/LineColour.h"
#include "history/HistoryRecording.h"

#include <QCoreApplication>
#include <utility>

namespace {
int scrollbackLines(const Settings& settings) {
    const qint32 lines = settings.readNumber(QStringLiteral("scrollbacklines"));
    // A negative reading, as for an absent setting, gives the default; larger values are capped at
    // MostScrollbackLines.
    return lines < 0 ? DefaultScrollbackLines : qMin(lines, MostScrollbackLines);
}

// A log line's time: its day, at the "[HH:MM] " it starts with when time stamps were on.
QDateTime loggedLineTime(const QDate& day, QStringView line) {
    QTime time(0, 0);
    // "[14:05] hi" gives 14:05 on that day; shorter lines or ones without a valid stamp get
    // midnight.
    if (line.size() >= 8 && line[0] == u'[' && line[3] == u':' && line[6] == u']') {
        const QTime stamped = QTime::fromString(line.sliced(1, 5).toString(), u"HH:mm");
        if (stamped.isValid()) time = stamped;
    }
    return QDateTime(day, time);
}

void showLoggedDays(Network& network, int index, const std::vector<LoggedDay>& days) {
    // Shown as a replay: the window's watchers raise no notification for it.
    ServerState& server = network.server;
    // Saved and set for the duration, then restored, so live lines that follow keep their own
    // flags; log lines carry no msgid.
    const bool replayed = std::exchange(server.lineReplayed, true);
    const QString msgid = std::exchange(server.lineMsgid, QString());
    QDateTime last;
    for (const LoggedDay& day : days) {
        // The heading is stamped at the day's midnight, and the end line gets the time of the last
        // line shown.
        last = QDateTime(day.day, QTime(0, 0));
        appendToView(network, index, loggedDayHeading(day.day), inClass(ClassInfo), true, last);
        for (const QString& line : day.lines) {
            last = loggedLineTime(day.day, line);
            appendToView(network, index, line, asEarlier(inClass(ClassNormal)), true, last);
        }
    }
    appendToView(network, index, loggedLinesEnd(), inClass(ClassInfo), true, last);
    server.lineReplayed = replayed;
    server.lineMsgid = msgid;
}
} // namespace

QString loggedDayHeading(const QDate& day) {
    return QCoreApplication::translate("EarlierLines", "*** From the log of %1:")
        .arg(formatLogDate(QDateTime(day, QTime(0, 0))));
}

QString loggedLinesEnd() {
    return QCoreApplication::translate("EarlierLines", "*** End of the lines from the log");
}

void showEarlierLines(Network& network, int index) {
    Conversation& conversation = *network.conversations.conversationAt(index);
    // The store's lines come first: when it holds any, the view has them now.
    openStoredHistory(network, conversation, false);
    // A view the store has filled, or a conversation that is not logged, gets nothing from the
    // log.
    if (conversation.textView->lineCount() > 0 || !isLogged(network, index)) return;
    const int count = scrollbackLines(network.env.settings);
    // A setting of 0 turns log lines off.
    if (count == 0) return;
    const std::vector<LoggedDay> days =
        readLogTail(logDirectory(network.env.settings), conversationLogName(network, index), count);
    if (!days.empty()) showLoggedDays(network, index, days);
}
