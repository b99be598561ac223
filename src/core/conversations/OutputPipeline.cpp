#include "OutputPipeline.h"

#include "LogFile.h"
#include "TimeFormat.h"
#include "history/HistoryRecording.h"
#include "protocol/Playback.h"
#include "textview/TextFormat.h"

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
            written ? QStringLiteral("*** Logging to %1 resumed").arg(path)
                    : QStringLiteral("*** Lines are not logged: %1 (%2)").arg(path, file.problem()),
            inClass(ClassInfo));
    return written ? 1 : 0;
}

int showLine(Network& network, const QString& name, const QString& text, quint32 colour) {
    const Settings& settings = network.env.settings;
    ConversationSet& set = network.conversations;
    // One reading of the clock, so a line stamped before midnight is logged in that day's file.
    // A line the server stamped (server-time) shows the server's time but is logged by our
    // clock: a server's date never picks the file.
    const QDateTime now = network.env.clock.now();
    const QDateTime shownTime = network.server.lineTime.isValid() ? network.server.lineTime : now;
    const QString line = settings.readNumber(QStringLiteral("tstamps")) != 0
                             ? formatTimeStamp(shownTime) + text
                             : text;
    colour = shiftSpeaker(colour, line.size() - text.size());

    // The empty name, and a name without a tab, mean the status tab.
    const int found = set.findConversation(name);
    const int index = found > 0 ? found : 0;
    QString logSwitch = QStringLiteral("logstat");
    QString logName = set.nameAt(0, StatusLogNameLength);
    if (index > 0) {
        logSwitch = name.startsWith(QLatin1Char('#')) ? QStringLiteral("logchan")
                                                      : QStringLiteral("logpriv");
        // The tab's own caption, so one conversation keeps one file whatever case the
        // server writes its name in.
        logName = set.conversationAt(index)->name;
    }
    Conversation& target = *set.conversationAt(index);
    const bool replayed = network.server.lineReplayed;
    const bool logged = settings.readNumber(logSwitch) == 1;
    // A page of older lines goes above the conversation's lines once it has all come.
    if (replayed &&
        gatherOlderLine(network, index, line, colour, shownTime.toMSecsSinceEpoch(), logged))
        return 0;
    if (replayed && !network.exchanges.playback.framing) {
        if (network.server.lineTime.isValid())
            noteReplayedLine(target, network.server.lineMsgid, shownTime.toMSecsSinceEpoch());
        // A replay of a line the conversation already holds (seen live, or replayed before)
        // is neither shown nor logged again.
        if (historyHoldsLine(network, target, index == 0, network.server.lineMsgid, shownTime,
                             line))
            return 0;
        notePlaybackLine(network, index, shownTime);
    }

    if (logged) {
        if (!target.logFile) target.logFile = std::make_unique<LogFile>();
        if (target.logName.isEmpty()) target.logName = distinctLogName(network, index, logName);
        QStringEncoder toLocal(QStringEncoder::System);
        // Logs are read in an editor or a terminal: they keep the visible text, without
        // formatting codes, and no control character reaches the terminal.
        logLine(network, *target.logFile, target.logName,
                toLocal(logSafeText(hasFormatting(line) ? stripFormatting(line) : line)), now);
    }

    // Stored first: the view takes its stored history with its first line.
    recordHistoryLine(network, target, index == 0, line, colour, logged, shownTime);
    const int lineNumber = target.textView->lineCount();
    target.readMarker.lineAdded(lineNumber, shownTime.toMSecsSinceEpoch());
    target.textView->addLine(line, colour);
    set.notifyLineAppended(index);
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
