#include "OutputPipeline.h"

#include "EarlierLines.h"
#include "LogFile.h"
#include "TimeFormat.h"
#include "history/HistoryRecording.h"
#include "protocol/Playback.h"
#include "textview/TextFormat.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <cstring>

namespace {
// The status tab logs under at most this much of its caption.
constexpr int StatusLogNameLength = 12;

// The log name of a conversation (index) whose own name is `name`: the name, unless another
// network has a conversation of that name (every network has a status tab), in which case
// the network's name follows it so that the two never write to one file.
QString distinctLogName(const Network& network, int index, const QString& name) {
    if (network.name.isEmpty()) return name;
    for (const Network* other : network.env.networks) {
        if (other == &network) continue;
        const int found = index == 0 ? 0 : other->conversations.findConversation(name);
        if (found >= 0) return name + QLatin1Char('-') + network.name;
    }
    return name;
}
} // namespace

int logLine(Network& network, LogFile& file, const QString& name, const QByteArray& line,
            const QDateTime& localTime) {
    const QString& path = file.pathFor(logDirectory(network.env.settings), name, localTime);
    const bool wasFailing = file.failing();
    const bool written = file.append(path, line, localTime.time(), network.env.errorLog);
    // Said once when a log starts to lose lines (a full disk would otherwise add a notice to
    // every line) and once when it takes them again. The notice is logged in the status
    // tab's own log, which says so in turn only when it changes too.
    if (written == wasFailing)
        showLine(
            network, QString(),
            written
                ? QCoreApplication::translate("OutputPipeline", "*** Logging to %1 resumed")
                      .arg(path)
                : QCoreApplication::translate("OutputPipeline", "*** Lines are not logged: %1 (%2)")
                      .arg(path, file.problem()),
            inClass(ClassInfo));
    return written ? 1 : 0;
}

bool isLogged(const Network& network, int index) {
    const QString logSwitch =
        index == 0 ? QStringLiteral("logstat")
        : network.conversations.conversationAt(index)->name.startsWith(QLatin1Char('#'))
            ? QStringLiteral("logchan")
            : QStringLiteral("logpriv");
    return network.env.settings.readNumber(logSwitch) == 1;
}

const QString& conversationLogName(Network& network, int index) {
    Conversation& conversation = *network.conversations.conversationAt(index);
    if (conversation.logName.isEmpty()) {
        // The tab's own caption, so one conversation keeps one file whatever case the server
        // writes its name in.
        const QString name =
            index == 0 ? network.conversations.nameAt(0, StatusLogNameLength) : conversation.name;
        conversation.logName = distinctLogName(network, index, name);
    }
    return conversation.logName;
}

void appendToView(Network& network, int index, const QString& line, quint32 colour, bool kept,
                  const QDateTime& shownTime) {
    Conversation& target = *network.conversations.conversationAt(index);
    // Stored first: the view takes its stored history with its first line.
    recordHistoryLine(network, target, index == 0, line, colour, kept, shownTime);
    target.textView->addLine(line, colour);
    network.conversations.notifyLineAppended(index);
}

int showLine(Network& network, const QString& name, const QString& text, quint32 colour) {
    const Settings& settings = network.env.settings;
    ConversationSet& set = network.conversations;
    // One reading of the clock, so a line stamped before midnight is logged in that day's file.
    // A line the server stamped (server-time) shows the server's time but is logged by our
    // clock: a server's date never picks the file.
    const QDateTime now = network.env.clock.now();
    const QDateTime shownTime = network.server.lineTime.isValid() ? network.server.lineTime : now;
    const qint64 shownMs = shownTime.toMSecsSinceEpoch();
    const QString line = settings.readNumber(QStringLiteral("tstamps")) != 0
                             ? formatTimeStamp(shownTime) + text
                             : text;
    colour = shiftSpeaker(colour, line.size() - text.size());

    // The empty name, and a name without a tab, mean the status tab.
    const int found = set.findConversation(name);
    const int index = found > 0 ? found : 0;
    Conversation& target = *set.conversationAt(index);
    // A tab's first line comes after what it shows of its past.
    if (index > 0 && target.textView->lineCount() == 0) showEarlierLines(network, index);
    const bool replayed = network.server.lineReplayed;
    const bool logged = isLogged(network, index);
    // A page of older lines goes above the conversation's lines once it has all come.
    if (replayed && gatherOlderLine(network, index, line, asEarlier(colour), shownMs, logged))
        return 0;
    if (replayed && !network.exchanges.playback.framing) {
        if (network.server.lineTime.isValid())
            noteReplayedLine(target, network.server.lineMsgid, shownMs);
        // A replay of a line the conversation already holds (seen live, or replayed before)
        // is neither shown nor logged again.
        if (historyHoldsLine(network, target, index == 0, network.server.lineMsgid, shownMs, line))
            return 0;
        notePlaybackLine(network, index, shownTime);
        colour = asEarlier(colour);
    }

    if (logged) {
        if (!target.logFile) target.logFile = std::make_unique<LogFile>();
        QStringEncoder toLocal(QStringEncoder::System);
        // Logs are read in an editor or a terminal: they keep the visible text, without
        // formatting codes, and no control character reaches the terminal.
        logLine(network, *target.logFile, conversationLogName(network, index),
                toLocal(logSafeText(hasFormatting(line) ? stripFormatting(line) : line)), now);
    }

    const int lineNumber = target.textView->lineCount();
    target.readMarker.lineAdded(lineNumber, shownMs);
    appendToView(network, index, line, colour, logged, shownTime);
    const bool privateConversation = index > 0 && !ConversationSet::isChannelName(target.name);
    const int colourClass = classOfLine(colour);
    // Plain lines in the status tab are the server's replies: events, not messages.
    const Activity level = index == 0 && colourClass == ClassNormal
                               ? Activity::Events
                               : activityOfLine(colourClass, privateConversation);
    // A replayed line was said while the user was away: it marks no tab, though a highlight
    // among it is still a mention.
    if (!replayed) set.markActivity(index, colour, level);
    if (level == Activity::Highlight)
        network.env.mentions.add(
            {shownTime, &network, network.name, target.name, lineNumber, text});
    return 1;
}

int logSocketError(Network& network, const QString& label, const QString& operation, int code) {
    network.env.errorLog.writeSocketError(label, operation, code);
    if (code != 0) showSocketError(network, code);
    return 1;
}

void showSocketError(Network& network, int code) {
    // The system's own text for the error that happened ("Connection refused", ...).
    showLine(network, QString(),
             QStringLiteral("*** [") + QString::number(code) + QStringLiteral("] ") +
                 QString::fromLocal8Bit(std::strerror(code)),
             inClass(ClassInfo));
    network.markLost(LossReason::SocketFailed);
}
