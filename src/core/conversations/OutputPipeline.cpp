#include "OutputPipeline.h"

#include "LogFile.h"
#include "TimeFormat.h"
#include "textview/TextFormat.h"

#include <QStringEncoder>
#include <cstring>

namespace {
// The status tab logs under at most this much of its caption.
constexpr int StatusLogNameLength = 12;
} // namespace

int logLine(Network& network, LogFile& file, const QString& name, const QByteArray& line,
            const QDateTime& localTime) {
    file.append(file.pathFor(logDirectory(network.env.settings), name, localTime), line,
                localTime.time(), network.env.errorLog);
    return 1;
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

    if (settings.readNumber(logSwitch) == 1) {
        if (!target.logFile) target.logFile = std::make_unique<LogFile>();
        QStringEncoder toLocal(QStringEncoder::System);
        // Logs are read in an editor or a terminal: they keep the visible text, without
        // formatting codes, and no control character reaches the terminal.
        logLine(network, *target.logFile, logName,
                toLocal(logSafeText(hasFormatting(line) ? stripFormatting(line) : line)), now);
    }

    target.textView->addLine(line, colour);
    set.notifyLineAppended(index);
    set.markActivity(index, colour);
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
             network.env.colour(ClassInfo));
    network.markLost(LossReason::SocketFailed);
}
