#include "protocol/ChatHistory.h"

#include "Network.h"
#include "history/ConversationHistory.h"
#include "history/HistoryRecording.h"
#include "protocol/HandlerSupport.h"

#include <QDateTime>
#include <algorithm>

using namespace protocol;

namespace {
bool offersHistory(const Network& network) {
    const CapabilityNegotiation& caps = network.server.caps;
    return caps.has(u"chathistory") || caps.has(u"draft/chathistory");
}

// A msgid that can stand as one word of a command: no spaces, controls or leading colon.
bool isPlainWord(const QString& word) {
    if (word.isEmpty() || word.size() > 200 || word.front() == QLatin1Char(':')) return false;
    return std::none_of(word.begin(), word.end(),
                        [](QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; });
}

QString storedReference(Network& network, const QString& conversation) {
    const int index = network.conversations.findConversation(conversation);
    Conversation* tab = index > 0 ? network.conversations.conversationAt(index) : nullptr;
    ConversationHistory* history = tab ? openStoredHistory(network, *tab, false) : nullptr;
    if (!history) return QStringLiteral("*");
    const ConversationHistory::Reference found =
        history->latestReference(network.server.linkOpenedAt.toMSecsSinceEpoch());
    if (isPlainWord(found.msgid)) return QStringLiteral("msgid=") + found.msgid;
    if (found.timeMs < 0) return QStringLiteral("*");
    return QStringLiteral("timestamp=") +
           QDateTime::fromMSecsSinceEpoch(found.timeMs, Qt::UTC).toString(Qt::ISODateWithMs);
}
} // namespace

QString missedLinesRequest(Network& network, const QString& conversation) {
    if (!offersHistory(network)) return {};
    const int limit = network.server.historyLimit;
    const int count = limit > 0 ? std::min(limit, HistoryFetchLines) : HistoryFetchLines;
    return QStringLiteral("CHATHISTORY LATEST %1 %2 %3")
        .arg(conversation, storedReference(network, conversation), QString::number(count));
}

void readHistorySupport(Network& network, QStringView parameters) {
    for (QStringView token : parameters.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char(':'))) break;
        if (token.startsWith(QLatin1String("CHATHISTORY=")))
            network.server.historyLimit =
                int(std::clamp(readLeadingNumber(token.sliced(12)), qint64(0), qint64(100000)));
    }
}
