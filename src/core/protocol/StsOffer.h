#pragma once
// A server's STS policy as it shows in CAP LS ("sts=port=6697,duration=..."), and what the
// client does about it: on a plain connection it reconnects at once with TLS on the port the
// policy names; on a TLS connection whose certificate verified it keeps (or, with duration=0,
// forgets) the policy for the host (StsPolicies.h); later plain connections to the host go to
// TLS by themselves. An unverified TLS connection never sets a policy.
#include <QString>
#include <QStringView>

struct Network;
struct ServerTarget;

// What this connection is, for judging a policy it sees.
struct StsWatch {
    bool watch = false; // read the policy at all (the program always does; tests choose)
    QString host;       // as the server entry names it, lower case
    int port = 0;
    bool tls = false;
    bool verified = false; // the certificate verified (not merely accepted by fingerprint)
};

// A TLS reconnection a plain connection's policy asked for; port 0: none.
struct StsUpgrade {
    QString host;
    int port = 0;
};

// Reads the "sts" value of a CAP LS list. False when the connection is being left for TLS:
// nothing more is sent on it.
bool readStsOffer(Network& network, QStringView capabilityList);
// Before connecting: a plain target goes to TLS when an upgrade is pending for its host or a
// policy for it is in force (a line in the status tab says so).
void applyStsPolicy(Network& network, ServerTarget& target);
