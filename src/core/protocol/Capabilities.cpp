#include "Capabilities.h"

#include "Network.h"
#include "protocol/HandlerSupport.h"
#include "protocol/StsOffer.h"

using protocol::showInClass;

namespace {

const QStringList Wanted{QStringLiteral("sasl"), QStringLiteral("server-time"),
                         QStringLiteral("message-tags")};

void endNegotiation(Network& network) {
    CapabilityNegotiation& caps = network.server.caps;
    if (!caps.active) return;
    caps.active = false;
    caps.authenticating = false;
    SendLine(network, QStringLiteral("CAP END"));
}

// The capability names of a CAP reply's list, without their values ("sasl=PLAIN" is sasl).
QStringList capabilityNames(QStringView list) {
    QStringList names;
    for (QStringView item : list.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (item.startsWith(QLatin1Char('-'))) continue; // a capability being removed
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        names << (equals < 0 ? item : item.first(equals)).toString().toLower();
    }
    return names;
}

// Adds the wanted capabilities of a reply's list to names, each once; the rest are not
// kept, so an endless offer costs no memory.
void addWanted(QStringList& names, QStringView list) {
    for (const QString& name : capabilityNames(list))
        if (Wanted.contains(name) && !names.contains(name)) names << name;
}

// "<subcommand> [*] [:]<list>" of a CAP reply, with or without the server's prefix
// (":srv CAP <target> LS ..." or "CAP <target> LS ...").
QString capReplyText(const FieldList& message) {
    const bool prefixed =
        message.getField(0).compare(QLatin1String("CAP"), Qt::CaseInsensitive) != 0;
    if (prefixed) return message.getField(3);
    return message.getField(2) + QLatin1Char(' ') + message.getField(3);
}

void requestWanted(Network& network) {
    CapabilityNegotiation& caps = network.server.caps;
    QStringList request;
    for (const QString& name : Wanted)
        if (caps.offered.contains(name) && (name != QLatin1String("sasl") || saslWanted(caps)))
            request << name;
    if (!caps.offered.contains(QStringLiteral("sasl")) && saslWanted(caps))
        showInClass(network, QString(), QStringLiteral("*** The server does not offer SASL"),
                    ClassInfo);
    if (request.isEmpty()) {
        endNegotiation(network);
        return;
    }
    SendLine(network, QStringLiteral("CAP REQ :") + request.join(QLatin1Char(' ')));
}

} // namespace

void beginCapabilityNegotiation(Network& network, Transport& transport) {
    CapabilityNegotiation& caps = network.server.caps;
    caps.active = saslWanted(caps) || caps.sts.watch;
    caps.authenticating = false;
    caps.offered.clear();
    caps.enabled.clear();
    caps.ticks = 0;
    caps.offerLines = 0;
    caps.requested = false;
    if (caps.active) transport.send(QStringLiteral("CAP LS 302"));
}

int onCap(Network& network, const FieldList& message) {
    CapabilityNegotiation& caps = network.server.caps;
    if (!caps.active) return 1; // an unasked reply, or one after the limit ended it
    const QString rest = capReplyText(message);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const QString subcommand = (space < 0 ? rest : rest.first(space)).toUpper();
    QStringView list = space < 0 ? QStringView() : QStringView(rest).sliced(space + 1);
    const bool more = list.startsWith(QLatin1String("* "));
    if (more) list = list.sliced(2);
    if (list.startsWith(QLatin1Char(':'))) list = list.sliced(1);
    if (subcommand == QLatin1String("LS")) {
        if (caps.requested) return 1; // the reply counted as ended already
        addWanted(caps.offered, list);
        noteOfferedMechanisms(caps.sasl, list);
        if (!readStsOffer(network, list)) return 1; // leaving for a TLS connection
        if (!more || ++caps.offerLines >= CapabilityNegotiation::MaxOfferLines) {
            caps.requested = true;
            requestWanted(network);
        }
    } else if (subcommand == QLatin1String("ACK")) {
        addWanted(caps.enabled, list);
        if (caps.enabled.contains(QStringLiteral("sasl")) && !caps.authenticating &&
            saslWanted(caps)) {
            caps.authenticating = true;
            startSasl(network);
        } else if (!caps.authenticating) {
            endNegotiation(network);
        }
    } else if (subcommand == QLatin1String("NAK")) {
        showInClass(network, QString(),
                    QStringLiteral("*** The server refused the capabilities ") + list.toString(),
                    ClassInfo);
        endNegotiation(network);
    }
    return 1;
}

void endSasl(Network& network) {
    endNegotiation(network);
}

bool saslWanted(const CapabilityNegotiation& caps) {
    return !caps.account.isEmpty() || !caps.certificate.isEmpty();
}

void capabilitiesSignedOn(Network& network) {
    // Registration is over; whatever was under way has nothing left to wait for.
    network.server.caps.active = false;
    network.server.caps.authenticating = false;
}

void capabilityTick(Network& network) {
    CapabilityNegotiation& caps = network.server.caps;
    if (!caps.active || ++caps.ticks < CapabilityNegotiation::LimitTicks) return;
    showInClass(network, QString(),
                QStringLiteral("*** The server did not finish capability negotiation in time"),
                ClassInfo);
    endNegotiation(network);
}
