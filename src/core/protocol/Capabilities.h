#pragma once
// IRCv3 capability negotiation. It runs when the server entry names a SASL account or a
// client certificate, or when the connection watches for a server's STS policy: the client
// then opens with "CAP LS 302", asks for sasl (when it has credentials), server-time and
// message-tags (those the server offers), signs in (Sasl.h) and ends with "CAP END".
// Otherwise the sign-on is the plain nick and user lines alone.
#include "Sasl.h"
#include "StsOffer.h"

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

    QString account;     // SASL account of this connection; empty: no negotiation
    QString password;    // its password, in memory only
    QString certificate; // the client certificate file presented on this TLS connection
    StsWatch sts;        // what this connection is, for the server's STS policy
    SaslExchange sasl;
    bool active = false; // "CAP LS" sent and "CAP END" not yet
    bool authenticating = false;
    // The capabilities this client asks for that the server's LS reply offers, each once;
    // whatever else a server offers is not kept.
    QStringList offered;
    QStringList enabled; // what the server acknowledged
    int ticks = 0;
    int offerLines = 0;     // lines of the LS reply read so far
    bool requested = false; // the LS reply ended and the request went out
};

// Sends "CAP LS 302" when an account is set; the nick and user lines follow it.
void beginCapabilityNegotiation(Network& network, Transport& transport);
// The server's CAP reply (LS, ACK, NAK; others are ignored).
int onCap(Network& network, const FieldList& message);
// The SASL exchange is over (signed in, given up or refused): negotiation ends.
void endSasl(Network& network);
// The welcome arrived: a server that does not know CAP signed us on without it.
void capabilitiesSignedOn(Network& network);
// One poll tick: ends a negotiation that has run for LimitTicks ticks.
void capabilityTick(Network& network);
// SASL credentials are set: an account (with its password) or a client certificate.
bool saslWanted(const CapabilityNegotiation& caps);
