/*
 * Acts on a server's STS advertisement and applies stored policies before connecting. readStsOffer
 * finds the "sts=" item of a CAP LS list and parses it. On a TLS connection it goes to keepPolicy,
 * which saves or removes the policy only when the certificate verified. On a plain connection it
 * goes to upgradeToTls, which stores a pending upgrade in network.stsUpgrade and drops the
 * connection. applyStsPolicy, run before a connection, consumes that pending upgrade or looks up
 * an unexpired saved policy, and switches a plain target to TLS on the policy's port.
 */
#include "StsOffer.h"

#include "Network.h"
#include "protocol/HandlerSupport.h"
#include "servers/ServerList.h"
#include "servers/StsPolicies.h"

#include <QCoreApplication>
#include <QLocale>
#include <utility>

using protocol::showInClass;

namespace {

void show(Network& network, const QString& text) {
    showInClass(network, QString(), text, ClassInfo);
}

qint64 nowSeconds(const Network& network) {
    return network.env.clock.now().toSecsSinceEpoch();
}

// Formats the time as local time, "yyyy-MM-dd HH:mm".
QString dateOf(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The value of the "sts" item of a CAP LS list; none when the list has no such item.
std::optional<QStringView> stsValue(QStringView list) {
    // The prefix is matched case-insensitively and the first match wins; sliced(4) skips "sts=".
    for (QStringView item : list.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (item.startsWith(QLatin1String("sts="), Qt::CaseInsensitive)) return item.sliced(4);
    return std::nullopt;
}

void upgradeToTls(Network& network, const StsAdvert& advert) {
    const StsWatch& here = network.server.caps.sts;
    // A negative port means the value gave no usable port. In that case nothing is stored and the
    // plain connection carries on.
    if (advert.port < 0) {
        show(network,
             QCoreApplication::translate("StsOffer", "*** STS policy of %1 ignored: %2")
                 .arg(here.host, advert.portProblem.isEmpty()
                                     ? QCoreApplication::translate("StsOffer", "it names no port")
                                     : advert.portProblem));
        return;
    }
    show(network, QCoreApplication::translate(
                      "StsOffer", "*** %1 asks for TLS (STS policy): reconnecting on port %2")
                      .arg(here.host)
                      .arg(advert.port));
    network.stsUpgrade = {here.host, advert.port};
    network.server.caps.active = false; // no request, no credentials on this connection
    // The connection ends here. The stored upgrade is then used by the next applyStsPolicy for
    // this host.
    network.markLost(LossReason::TlsUpgrade);
}

void keepPolicy(Network& network, const StsAdvert& advert) {
    const StsWatch& here = network.server.caps.sts;
    if (!here.verified) {
        show(network, QCoreApplication::translate(
                          "StsOffer", "*** STS policy of %1 not kept: its certificate was not "
                                      "verified")
                          .arg(here.host));
        return;
    }
    // A negative duration means the value gave no usable duration. A line is shown only when the
    // parse produced a reason.
    if (advert.duration < 0) {
        if (!advert.durationProblem.isEmpty())
            show(network,
                 QCoreApplication::translate("StsOffer", "*** STS policy of %1 ignored: %2")
                     .arg(here.host, advert.durationProblem));
        return;
    }
    Environment& env = network.env;
    const qint64 now = nowSeconds(network);
    // A duration of 0 is recorded too; that is the removal case reported by the next branch.
    if (!recordStsPolicy(env.settings, env.errorLog, here.host, here.port, advert.duration, now))
        show(network,
             QCoreApplication::translate("StsOffer", "*** STS policy of %1 could not be saved")
                 .arg(here.host));
    else if (advert.duration == 0)
        show(network,
             QCoreApplication::translate("StsOffer", "*** STS policy of %1 removed by the server")
                 .arg(here.host));
    else
        show(network, QCoreApplication::translate("StsOffer",
                                                  "*** STS policy of %1: TLS on port %2 until %3")
                          .arg(here.host)
                          .arg(here.port)
                          .arg(dateOf(now + advert.duration)));
}

} // namespace

bool readStsOffer(Network& network, QStringView capabilityList) {
    const StsWatch& here = network.server.caps.sts;
    const std::optional<QStringView> value = stsValue(capabilityList);
    // With no watch or no "sts" item there is nothing to act on, and the connection goes on.
    if (!here.watch || !value) return true;
    const StsAdvert advert = parseStsValue(*value);
    if (here.tls) {
        keepPolicy(network, advert);
        return true;
    }
    upgradeToTls(network, advert);
    // Returns false only when upgradeToTls stored an upgrade. A value without a usable port
    // returns before stsUpgrade is set.
    return network.stsUpgrade.port == 0;
}

void applyStsPolicy(Network& network, ServerTarget& target) {
    // std::exchange takes the pending upgrade and clears it. It therefore applies to one
    // connection attempt only, and it is cleared even when the target already uses TLS.
    const StsUpgrade upgrade = std::exchange(network.stsUpgrade, {});
    if (target.tls) return;
    const QString host = QString::fromLocal8Bit(target.host).toLower();
    Environment& env = network.env;
    // A pending upgrade is used only for the host it was taken from, compared in lower case.
    if (upgrade.port != 0 && upgrade.host == host) {
        target.port = upgrade.port;
        show(network, QCoreApplication::translate(
                          "StsOffer", "*** Connecting to %1 with TLS, as its STS policy asks")
                          .arg(host));
    } else if (const std::optional<StsPolicy> policy =
                   findStsPolicy(env.settings, env.errorLog, host, nowSeconds(network))) {
        target.port = policy->port;
        show(network, QCoreApplication::translate(
                          "StsOffer", "*** %1 has an STS policy until %2: connecting with TLS")
                          .arg(host, dateOf(policy->expiresAt)));
    } else {
        return;
    }
    target.tls = true;
}
