#pragma once
// IRCv3 capability negotiation on every connection. The client opens with "CAP LS 302" before
// its nick and user lines, asks for each capability of its table that the server offers
// (sasl only when the server entry names an account or a client certificate), reads a
// server's STS policy from the offer (StsOffer.h), signs in (Sasl.h) and ends with
// "CAP END". A server that knows no CAP answers 421 or nothing and signs on as before. After
// sign-on, CAP NEW and CAP DEL change the capabilities in use.
#include "Sasl.h"
#include "StsOffer.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct Network;
struct FieldList;
class Transport;

struct CapabilityNegotiation {
    // Poll ticks (one a second) a negotiation may take before the client ends it itself, so
    // a server that never answers cannot hold the sign-on up.
    static constexpr int LimitTicks = 10;
    // AUTHENTICATE carries at most this many bytes of its payload per line.
    static constexpr int ChunkSize = 400;
    // Lines of one LS reply read at most: a reply still announcing more after them counts as
    // ended, so a server that keeps sending "CAP * LS * ..." cannot hold the sign-on up.
    static constexpr int MaxOfferLines = 100;

    QString account;     // SASL account of this connection; empty: no SASL
    QString password;    // its password, in memory only
    QString certificate; // the client certificate file presented on this TLS connection
    StsWatch sts;        // what this connection is, for the server's STS policy
    SaslExchange sasl;
    bool active = false; // "CAP LS" sent and "CAP END" not yet (nor signed on without it)
    bool authenticating = false;
    // The capabilities of the client's table that the server offers, each once, with the
    // value the server gave (sasl's mechanisms, sts's policy); whatever else a server offers
    // is not kept.
    QHash<QString, QString> offered;
    QStringList pending; // asked for, not yet acknowledged or refused
    QStringList enabled; // what the server acknowledged
    int ticks = 0;
    int offerLines = 0;     // lines of the LS reply read so far
    bool requested = false; // the LS reply ended and the request went out

    bool has(QStringView name) const { return enabled.contains(name); }
};

// The capabilities the client asks for when offered, in the order it asks for them.
const QStringList& wantedCapabilities();
// Sends "CAP LS 302"; the nick and user lines follow it.
void beginCapabilityNegotiation(Network& network, Transport& transport);
// The server's CAP reply (LS, ACK, NAK, NEW, DEL; others are ignored).
int onCap(Network& network, const FieldList& message);
// A 421 for CAP while negotiating: the server knows no CAP and signs on without it.
bool capUnknownToServer(Network& network, const FieldList& message);
// The SASL exchange is over (signed in, given up or refused): negotiation ends.
void endSasl(Network& network);
// The welcome arrived: a server that does not know CAP signed us on without it.
void capabilitiesSignedOn(Network& network);
// One poll tick: ends a negotiation that has run for LimitTicks ticks.
void capabilityTick(Network& network);
// SASL credentials are set: an account (with its password) or a client certificate.
bool saslWanted(const CapabilityNegotiation& caps);
