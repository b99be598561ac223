#pragma once
// The output pipeline's side of the history store: each line shown in a conversation goes
// to the store too, and a conversation's first line opens its stored history, so a view
// keeps only its newest lines in memory and reaches the older ones through the store.
#include <QDateTime>
#include <QString>

class ConversationHistory;
struct Conversation;
struct Network;

// Lines a view keeps in memory when the setting "historylines" is absent, and the fewest
// it may be set to (a screenful and more).
constexpr int DefaultWindowLines = 10000;
constexpr int FewestWindowLines = 200;

// Hands a line just shown to the store (nothing without one). statusTab: the conversation
// is the network's status tab. kept: its kind of conversation is logged, so the line stays
// after the conversation closes.
void recordHistoryLine(Network& network, Conversation& conversation, bool statusTab,
                       const QString& line, quint32 colour, bool kept, const QDateTime& shownTime);

// The conversation's stored history, opened for its view when the view has no lines yet;
// null without a store, or when the view already holds lines of its own.
ConversationHistory* openStoredHistory(Network& network, Conversation& conversation,
                                       bool statusTab);

// Whether the conversation's stored history holds this line already (ConversationHistory::
// holds); false without a store.
bool historyHoldsLine(Network& network, Conversation& conversation, bool statusTab,
                      const QString& msgid, qint64 timeMs, const QString& line);

// The name a network's lines are stored under: its name; before it has connected, the
// network group of the server entry the setting "server" names; else empty.
QString historyNetworkName(const Network& network);
