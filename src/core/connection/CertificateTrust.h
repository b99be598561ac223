#pragma once
// Whether a TLS connection may be used after its handshake: a certificate that verified, one
// whose fingerprint the server entry holds, or one the user accepts when asked (its fingerprint
// is then stored with the server entry).
#include "TlsSession.h"

struct Network;
struct ServerTarget;

// True when the certificate is trusted; otherwise false, with the reason in the status tab.
bool trustCertificate(Network& network, const ServerTarget& target,
                      const TlsSession::Outcome& outcome);
