#pragma once
// The SASL sign-in inside capability negotiation: which mechanism to use, the AUTHENTICATE
// exchange of each, and falling back to the next mechanism when one fails. Mechanisms are
// tried strongest first, among those the server lists (its CAP LS "sasl=" value or its 908
// reply) when it lists any: EXTERNAL when a client certificate is presented, then
// SCRAM-SHA-256, then PLAIN. A SCRAM server that cannot prove it knows the password is
// refused and gets no other mechanism either.
#include "Scram.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct Network;
struct FieldList;

struct SaslExchange {
    // A server's AUTHENTICATE payload larger than this, piece by piece, ends the sign-in.
    static constexpr qsizetype MaxPayload = 8192;

    QStringList serverMechanisms; // as the server listed them, upper case; empty: unknown
    QStringList tried;            // mechanisms started on this connection, in order
    QString mechanism;            // the one under way; empty: none
    QByteArray pieces;            // base64 pieces of the server's payload still arriving
    int step = 0;                 // server payloads answered in this mechanism
    std::optional<ScramSha256> scram;
    bool refused = false; // the server failed its proof: no sign-in on this connection
};

// The mechanisms this client can use with these credentials, strongest first.
QStringList usableMechanisms(bool certificate, bool password);
// The first of usable the server lists (all of them when it lists none) not tried yet.
QString nextMechanism(const QStringList& usable, const SaslExchange& sasl);
// The mechanisms of a CAP LS list's "sasl=A,B" value; nothing when the list has no sasl value.
void noteOfferedMechanisms(SaslExchange& sasl, QStringView capabilityList);

// The server acknowledged sasl: the first mechanism starts, or negotiation ends without one.
void startSasl(Network& network);
// "AUTHENTICATE <payload>" from the server.
int onAuthenticate(Network& network, const FieldList& message);
// The SASL numerics (902 to 908): success, failure (the next mechanism is tried), abort, the
// server's mechanism list. Each is shown as it came, before what the client makes of it.
int onSaslReply(Network& network, int numeric, const FieldList& message);
// The AUTHENTICATE lines carrying a payload: base64 cut into ChunkSize pieces (a last piece
// of exactly ChunkSize is followed by "AUTHENTICATE +"; an empty payload is "+" alone).
QStringList authenticateLines(const QByteArray& payload);
// The AUTHENTICATE lines for a PLAIN sign-in.
QStringList plainAuthenticateLines(const QString& account, const QString& password);
