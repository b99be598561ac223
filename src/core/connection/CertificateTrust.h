#pragma once
// Whether a TLS connection may be used after its handshake: a certificate that verified, one
// whose fingerprint the server entry holds, or one the user accepts when asked (its fingerprint
// is then stored with the server entry).
#include "TlsSession.h"

struct Network;
struct ServerTarget;

enum class CertificateTrust {
    Trusted,
    Refused,   // the user said no (or there was no one to ask)
    NotStored, // accepted, but the fingerprint could not be kept with the server entry
};

// Whether the certificate is trusted; when it is not, the reason is in the status tab.
CertificateTrust trustCertificate(Network& network, const ServerTarget& target,
                                  const TlsSession::Outcome& outcome);
