// The read position shared with the server (draft/read-marker): sent when the user leaves a
// conversation, taken when another client of the same account has read further.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

using namespace protocol;

namespace {
const QString TimestampKey = QStringLiteral("timestamp=");
const QString Capability = QStringLiteral("draft/read-marker");
} // namespace

void sendReadMarker(Network& network, int index) {
    const Conversation* conversation = network.conversations.conversationAt(index);
    if (index <= 0 || !conversation || !network.isOpen() || !network.server.caps.has(Capability))
        return;
    const qint64 newest = conversation->readMarker.newestTime();
    // The server keeps only a later time; nothing read yet (or only before it) is not sent.
    if (newest <= conversation->readMarker.sentTime()) return;
    network.conversations.conversationAt(index)->readMarker.setSentTime(newest);
    const QString stamp = QDateTime::fromMSecsSinceEpoch(newest, Qt::UTC)
                              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    SendLine(network, QStringLiteral("MARKREAD ") + conversation->name + QLatin1Char(' ') +
                          TimestampKey + stamp);
}

int onMarkRead(Network& network, const FieldList& message) {
    ConversationSet& set = network.conversations;
    const int index = set.findConversation(message.getField(2));
    const QString& position = message.getField(3);
    // "*": nothing read yet. Anything but a readable timestamp is dropped.
    if (index <= 0 || !position.startsWith(TimestampKey)) return 1;
    const QDateTime time =
        QDateTime::fromString(position.sliced(TimestampKey.size()), Qt::ISODateWithMs);
    if (!time.isValid()) return 1;
    Conversation& conversation = *set.conversationAt(index);
    const qint64 msecs = time.toMSecsSinceEpoch();
    conversation.readMarker.setSentTime(qMax(msecs, conversation.readMarker.sentTime()));
    if (conversation.readMarker.readUpTo(msecs, conversation.textView->lineCount()))
        set.notifyReadMarkerChanged(index);
    return 1;
}
