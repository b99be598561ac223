#pragma once
// The POSIX socket calls of direct connections: listening for the peer, connecting to it,
// and the local address offered to it. Every socket is non-blocking and watched by the event
// loop.
#include "DccOffer.h"

#include <QString>

struct DccPortRange {
    int first = 0; // 0: any port the system picks
    int last = 0;
};
// "5000-5010" or "5000"; empty or unreadable: any port.
DccPortRange readPortRange(const QString& text);

// A socket listening on every address of the family, on the first free port of the range:
// its descriptor and port, or -1 with the reason in error.
int listenForPeer(int family, DccPortRange range, int& port, QString& error);
// The connection waiting on a listening socket, or -1 when none is there yet.
int acceptPeer(int listener);
// Starts connecting to the address; the descriptor (writable once connected), or -1 with
// the reason in error.
int connectToPeer(const DccAddress& address, int port, QString& error);
// After a connect finished: 0 when it succeeded, otherwise the errno of its failure.
int connectResult(int fd);
// The local address of a connected socket (what the peer sees of us on that link).
DccAddress localAddressOf(int fd);
// The address in text form (dotted IPv4 or IPv6); invalid when it is not one.
DccAddress addressFromText(const QString& text);
void closeSocket(int& fd);
QString errorText(int code);
