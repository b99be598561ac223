/*
 * Turns the selected server entry into a connected, signed-on socket. connectAndSignOn looks up
 * the entry, stops when a network of that name is already connected, applies the STS policy,
 * connects through the transport and checks the certificate of TLS entries. It then stores the
 * SASL and STS data on the network and hands over to signOn. signOn also works on any Transport:
 * it reads the nick, e-mail and real name from settings and stops with a message box when one of
 * them is missing. The failure paths after the connect close the socket before returning.
 */
#include "SignOn.h"

#include "CertificateTrust.h"
#include "Network.h"
#include "SocketTransport.h"
#include "conversations/OutputPipeline.h"
#include "servers/ServerList.h"
#include "settings/NetworkSettings.h"

#include <QCoreApplication>
#include <utility>

namespace {
// readSetting is handed twice roomUnits as the limit.
QString readSetting(const Network& network, const char* name, int roomUnits) {
    QString value;
    network.env.settings.readString(QString::fromLatin1(name), value, roomUnits * 2);
    return value;
}

void offerUserOptions(Network& network) {
    if (network.host) network.host->offerUserOptions();
}
} // namespace

int connectAndSignOn(Network& network, SocketTransport& transport) {
    Environment& env = network.env;
    // Any socket left from before is closed first, so the early returns below leave nothing open
    // on this transport.
    transport.closeSocket();
    ServerTarget target;
    if (!serverConnectionData(env.settings, env.errorLog, env.random, target,
                              network.chosenNetwork)) {
        env.errorLog.writeSocketError(QStringLiteral("SrvConnectionData"),
                                      QStringLiteral("WSotworz"), 0);
        if (env.dialogs)
            env.dialogs->messageBox(
                QCoreApplication::translate("SignOn", "Select an IRC server first!"),
                QCoreApplication::translate("SignOn", "Error!"));
        offerUserOptions(network);
        return SignOnNeedsOptions;
    }
    // Another connected network with the target's network name stops this connect; -1 here means
    // no socket was opened.
    if (connectedNetworkNamed(env, target.network, &network)) {
        showLine(network, QString(),
                 QCoreApplication::translate("SignOn", "*** Already connected to %1")
                     .arg(visibleName(target.network)),
                 inClass(ClassInfo));
        return -1;
    }
    network.name = target.network;
    // Runs before connectTo, which then reads target.
    applyStsPolicy(network, target);
    TlsSession::Outcome tls;
    if (transport.connectTo(target, tls) == -1) return -1;
    const CertificateTrust trust =
        target.tls ? trustCertificate(network, target, tls) : CertificateTrust::Trusted;
    // Only TLS entries are checked. Refused maps to SignOnCertificateRefused so the caller does
    // not ask again; any other untrusted result is plain -1.
    if (trust != CertificateTrust::Trusted) {
        transport.closeSocket();
        return trust == CertificateTrust::Refused ? SignOnCertificateRefused : -1;
    }
    // Credentials never cross an unencrypted connection unless the entry allows it: the
    // sign-on then goes without SASL.
    const bool saslWithheldHere = saslWithheld(target);
    // These are set before signOn because it starts capability negotiation. When SASL is withheld,
    // account and password are set empty, so nothing carries over from an earlier connection.
    network.server.caps.account = saslWithheldHere ? QString() : target.saslAccount;
    network.server.caps.password = saslWithheldHere ? QString() : target.saslPassword;
    network.server.caps.certificate = target.tls ? target.certificateFile : QString();
    // The STS record stores the host in lower case, together with the port, TLS and whether the
    // certificate was verified. For example, host Irc.Net on port 6697 with TLS is stored as
    // irc.net, 6697, true.
    network.server.caps.sts = {true, QString::fromLocal8Bit(target.host).toLower(), target.port,
                               target.tls, tls.verified};
    // signOn returns 0 only when the nick, e-mail or real name is missing; the socket is then
    // closed and the caller is told options are needed.
    if (!signOn(network, transport, QString::fromLocal8Bit(target.host), target.port,
                target.password)) {
        transport.closeSocket();
        return SignOnNeedsOptions;
    }
    // This notice is shown only after the sign-on lines have been sent.
    if (saslWithheldHere)
        showLine(network, QString(),
                 QCoreApplication::translate(
                     "SignOn", "*** SASL not used: the connection is not encrypted (list a TLS "
                               "port such as +6697, or allow SASL without TLS for this server)"),
                 inClass(ClassInfo));
    return transport.socket();
}

int signOn(Network& network, Transport& transport, const QString& host, int port,
           const QString& password) {
    QString& nick = network.server.requestedNick;
    const Settings& settings = network.env.settings;
    // A nick set for the next sign-on is used once: std::exchange empties it, so later sign-ons go
    // back to the setting.
    nick = network.nickForNextSignOn.isEmpty()
               ? networkOrGlobal(settings, network.name, NetworkOverride::Nick, 120)
               : std::exchange(network.nickForNextSignOn, QString());
    const QString email = readSetting(network, "email", 120);
    const QString fullName =
        networkOrGlobal(settings, network.name, NetworkOverride::RealName, 500);
    QString user;
    // splitAtAt fills user with the part of the e-mail before the @ and returns where the host
    // part starts; both parts must be non-empty.
    const qsizetype afterAt = splitAtAt(user, email);
    const QString mailHost = email.mid(afterAt);
    if (nick.isEmpty() || user.isEmpty() || mailHost.isEmpty() || fullName.isEmpty()) {
        if (network.env.dialogs)
            network.env.dialogs->messageBox(
                QCoreApplication::translate("SignOn", "First fill in an user options!"),
                QCoreApplication::translate("SignOn", "Error!"));
        offerUserOptions(network);
        return 0;
    }
    // A password holding a space or starting with a colon is then sent as a trailing parameter.
    // For example, "a b" goes as "PASS :a b" and ":x" as "PASS ::x".
    showLine(network, QString(),
             QCoreApplication::translate("SignOn", "*** Connecting to %1 (%2)")
                 .arg(host, QString::number(port)),
             inClass(ClassInfo));
    // Before anything else the server reads; a password holding a space goes whole.
    if (!password.isEmpty())
        transport.send(QStringLiteral("PASS ") +
                       (password.contains(QLatin1Char(' ')) || password.startsWith(QLatin1Char(':'))
                            ? QLatin1Char(':') + password
                            : password));
    beginCapabilityNegotiation(network, transport);
    transport.send(QStringLiteral("nick ") + nick);
    // For example, me@box with real name My Name gives "user me box kelpy :My Name".
    transport.send(QStringLiteral("user ") + user + QLatin1Char(' ') + mailHost +
                   QStringLiteral(" kelpy :") + fullName);
    // 1 means the lines were handed to the transport, not that the server accepted them.
    return 1;
}
