#pragma once
// Server line dispatch: the command word of each received line picks its handler.
#include "protocol/Message.h"

#include <QString>

struct Client;

// One entry of a requested channel ban list, kept until its removal prompt is done.
struct BanEntry {
    QString channel;
    QString mask;
};

// Feeds the lines cut by the receive buffer into the client's handlers.
class ServerLineDispatcher : public LineDispatcher {
  public:
    explicit ServerLineDispatcher(Client& client) : client_(client) {}
    void dispatchServerLine(const FieldList& message, int count) override;

  private:
    Client& client_;
};

// Tests the command word in a fixed order; the first match handles the line.
int dispatchServerLine(Client& client, const FieldList& message, int count);
// A numeric reply (field 1 a positive number).
int dispatchNumeric(Client& client, const FieldList& message);
// Until the server has confirmed the nick: the welcome (001) names it, and any numeric
// addressed to the requested nick confirms that one.
void adoptOwnNick(Client& client, const FieldList& message);
// A numeric's parameters (field 3) as a person reads them: without the trailing
// parameter's colon.
QString readableParameters(const QString& parameters);
int onPing(Client& client, const FieldList& message);
// ERROR :Closing Link: ... from the server: shown, and the connection is marked for dropping.
int onClosingLink(Client& client, const FieldList& message);
