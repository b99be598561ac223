#pragma once
// Server line dispatch: the command word of each received line picks its handler.
#include "protocol/Message.h"

#include <QString>
#include <vector>

struct Network;

// One entry of a requested channel ban list, kept until its removal prompt is done.
struct BanEntry {
    QString channel;
    QString mask;
};

// The ban list the user asked to see for removal, from the request to the end of its prompt.
// Only lines for its channel are collected, and only until the list's end: a ban list that
// arrives for any other reason (another channel, a join) is shown as it comes.
struct BanListRequest {
    // The removal prompt is a pick-one list; a server that sends more than any channel holds
    // gets its first entries offered and the user told once that the list was cut.
    static constexpr size_t MaxEntries = 1000;

    QString channel; // empty: nothing asked for
    std::vector<BanEntry> entries;
    bool cut = false;      // entries past MaxEntries were dropped
    bool complete = false; // its end arrived: the prompt may open

    void start(const QString& forChannel) {
        *this = BanListRequest();
        channel = forChannel;
    }
    void clear() { *this = BanListRequest(); }
};

// Feeds the lines cut by the network's receive buffer into its handlers.
class ServerLineDispatcher : public LineDispatcher {
  public:
    explicit ServerLineDispatcher(Network& network) : network_(network) {}
    void dispatchServerLine(const FieldList& message, int count) override;

  private:
    Network& network_;
};

// Tests the command word in a fixed order; the first match handles the line.
int dispatchServerLine(Network& network, const FieldList& message, int count);
// A numeric reply (field 1 a positive number).
int dispatchNumeric(Network& network, const FieldList& message);
// Until the server has confirmed the nick: the welcome (001) names it, and any numeric
// addressed to the requested nick confirms that one.
void adoptOwnNick(Network& network, const FieldList& message);
// A numeric's parameters (field 3) as a person reads them: without the trailing
// parameter's colon.
QString readableParameters(const QString& parameters);
int onPing(Network& network, const FieldList& message);
// Any other ERROR from the server: its text shown whole in the status tab.
int onError(Network& network, const FieldList& message, int count);
// ERROR :Closing Link: ... from the server: shown, and the connection is marked for dropping.
int onClosingLink(Network& network, const FieldList& message);
