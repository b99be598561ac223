/*
 * Connects the output pipeline's conversations to the history store. openStoredHistory attaches a
 * stored history to a view only while the view is still empty, and afterwards returns the archive
 * the view already holds; recordHistoryLine and historyHoldsLine both go through it, so a view's
 * first recorded line is what opens its history. historyNetworkName chooses the name lines are
 * stored under, falling back to the selected server entry before the network has connected.
 */
#include "HistoryRecording.h"

#include "ConversationHistory.h"
#include "HistoryStore.h"
#include "Network.h"
#include "servers/ServerList.h"

QString historyNetworkName(const Network& network) {
    if (!network.name.isEmpty()) return network.name;
    // Not connected yet: the network the selected server belongs to.
    const Settings& settings = network.env.settings;
    const std::optional<ServerList> list = readServersFile(settings, network.env.errorLog);
    const qint32 position = settings.readNumber(QStringLiteral("server"));
    // A missing servers file or a "server" position outside the list gives an empty name.
    if (!list || position < 0 || position >= qint64(list->size())) return {};
    return (*list)[size_t(position)].network;
}

ConversationHistory* openStoredHistory(Network& network, Conversation& conversation,
                                       bool statusTab) {
    HistoryStore* store = network.env.history;
    if (!store) return nullptr;
    TextView& view = *conversation.textView;
    // The archive a view holds is always the ConversationHistory attached below.
    if (view.archive()) return static_cast<ConversationHistory*>(view.archive());
    // Only a view that has no lines yet takes its stored history.
    if (view.lineCount() > 0 || !store->storing()) return nullptr;
    std::unique_ptr<ConversationHistory> opened = store->openConversation(
        historyNetworkName(network), statusTab ? QString() : conversation.name);
    if (!opened) return nullptr;
    ConversationHistory* history = opened.get();
    const qint32 window = network.env.settings.readNumber(QStringLiteral("historylines"));
    view.attachArchive(std::move(opened),
                       window < 0 ? DefaultWindowLines : qMax(window, FewestWindowLines));
    return history;
}

void recordHistoryLine(Network& network, Conversation& conversation, bool statusTab,
                       const QString& line, quint32 colour, bool kept, const QDateTime& shownTime) {
    if (ConversationHistory* history = openStoredHistory(network, conversation, statusTab))
        history->append(line, colour, shownTime.toMSecsSinceEpoch(), kept,
                        network.server.lineMsgid);
}

bool historyHoldsLine(Network& network, Conversation& conversation, bool statusTab,
                      const QString& msgid, qint64 timeMs, const QString& line) {
    ConversationHistory* history = openStoredHistory(network, conversation, statusTab);
    return history && history->holds(msgid, timeMs, line);
}
