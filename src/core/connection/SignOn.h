#pragma once
// Opening a connection to the selected server and signing on: the server entry and its port,
// the transport's connect, the certificate's trust, then the sign-on lines (with capability
// negotiation first when the entry names a SASL account).
#include <QString>

struct Network;
class SocketTransport;
class Transport;

// connectAndSignOn found no server, or no nick, e-mail or real name: trying again cannot help
// until the user fills them in.
constexpr int SignOnNeedsOptions = -2;
// The user refused the server's certificate: trying again would only ask again.
constexpr int SignOnCertificateRefused = -3;
// Connects the transport to the server the setting "server" names and signs on: the socket,
// -1 (shown or reported, nothing left open), SignOnNeedsOptions or SignOnCertificateRefused.
int connectAndSignOn(Network& network, SocketTransport& transport);
// Sends the sign-on lines (PASS with the server's password when it has one, then nick and
// user); 0 and a message box when the user settings are incomplete, 1 otherwise.
int signOn(Network& network, Transport& transport, const QString& host, int port,
           const QString& password = QString());
