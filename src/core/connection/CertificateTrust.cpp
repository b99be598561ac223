/*
 * Decides after a TLS handshake whether the connection may be used, in order: a verified
 * certificate is trusted at once, then one whose fingerprint equals the one stored with the server
 * entry, then one the user accepts when asked. An accepted fingerprint is stored, so the next
 * connection passes the second step.
 */
#include "CertificateTrust.h"

#include "Network.h"
#include "conversations/OutputPipeline.h"
#include "servers/ServerList.h"

#include <QCoreApplication>

namespace {
void show(Network& network, const QString& text) {
    // Every note here goes to the status tab, with no nick, in the info class.
    showLine(network, QString(), text, inClass(ClassInfo));
}
} // namespace

CertificateTrust trustCertificate(Network& network, const ServerTarget& target,
                                  const TlsSession::Outcome& outcome) {
    if (outcome.verified) return CertificateTrust::Trusted;
    Environment& env = network.env;
    const QString host = QString::fromLocal8Bit(target.host);
    // An empty stored fingerprint never matches, so a server entry without one goes on to the
    // question.
    if (!target.fingerprint.isEmpty() && target.fingerprint == outcome.fingerprint) {
        show(network,
             QCoreApplication::translate("CertificateTrust",
                                         "*** Certificate of %1 (%2) accepted by its fingerprint")
                 .arg(host, outcome.problem));
        return CertificateTrust::Trusted;
    }
    env.errorLog.writeSocketError(QStringLiteral("SSL_get_verify_result"),
                                  QStringLiteral("WSotworz"), 0);
    show(network,
         QCoreApplication::translate("CertificateTrust", "*** Certificate of %1 not trusted (%2)")
             .arg(host, outcome.problem));
    show(network, QCoreApplication::translate("CertificateTrust", "*** SHA-256 fingerprint: %1")
                      .arg(outcome.fingerprint));
    const QString question =
        QCoreApplication::translate(
            "CertificateTrust",
            "The certificate of %1 is not trusted (%2).\n\nSHA-256 fingerprint:\n%3\n\n"
            "Accept it for this server from now on?")
            .arg(host, outcome.problem, outcome.fingerprint);
    // With no dialogs to ask through, the answer counts as no.
    if (!env.dialogs ||
        !env.dialogs->confirm(
            question, QCoreApplication::translate("CertificateTrust", "Certificate not trusted")))
        return CertificateTrust::Refused;
    // A yes whose fingerprint cannot be written back is reported as NotStored, not Trusted.
    if (!storeFingerprint(env.settings, env.errorLog, target.position, outcome.fingerprint))
        return CertificateTrust::NotStored;
    show(network, QCoreApplication::translate("CertificateTrust",
                                              "*** Certificate of %1 accepted by its fingerprint")
                      .arg(host));
    return CertificateTrust::Trusted;
}
