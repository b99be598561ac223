#include "Capabilities.h"

#include "Network.h"
#include "protocol/HandlerSupport.h"
#include "protocol/StsOffer.h"

#include <QCoreApplication>

using protocol::showInClass;

namespace {

// Each changes what the user sees: every rank and the user@host of each nick in names
// replies; away users and accounts in the nick list; host and real-name changes without
// quit and join lines; invitations to a channel we are in; the server's time on lines;
// netsplits and netjoins summed up (batch); machine-readable failures in the tab they
// concern. sasl is asked for only with an account; sts is read from the offer, never asked.
// draft/read-marker shares where the user stopped reading with the account's other clients.
// Own messages shown when the server echoes them, and a refusal in the tab they were typed
// in (echo-message, labeled-response); a bouncer's replay with its times and own messages
// from the user's other clients (znc.in/self-message); the server's history of a
// conversation (chathistory).
const QStringList Wanted{QStringLiteral("multi-prefix"),
                         QStringLiteral("userhost-in-names"),
                         QStringLiteral("away-notify"),
                         QStringLiteral("account-notify"),
                         QStringLiteral("extended-join"),
                         QStringLiteral("account-tag"),
                         QStringLiteral("chghost"),
                         QStringLiteral("setname"),
                         QStringLiteral("invite-notify"),
                         QStringLiteral("server-time"),
                         QStringLiteral("message-tags"),
                         QStringLiteral("batch"),
                         QStringLiteral("standard-replies"),
                         QStringLiteral("echo-message"),
                         QStringLiteral("labeled-response"),
                         QStringLiteral("znc.in/self-message"),
                         QStringLiteral("chathistory"),
                         QStringLiteral("draft/chathistory"),
                         QStringLiteral("cap-notify"),
                         QStringLiteral("draft/read-marker"),
                         QStringLiteral("sasl"),
                         QStringLiteral("sts")};

// Offered but never requested: the server announces it in its offer alone.
bool isAnnouncedOnly(QStringView name) {
    return name == QLatin1String("sts");
}

void endNegotiation(Network& network) {
    CapabilityNegotiation& caps = network.server.caps;
    if (!caps.active) return;
    caps.active = false;
    caps.authenticating = false;
    SendLine(network, QStringLiteral("CAP END"));
}

struct CapabilityItem {
    QString name; // lower case, without "-" or value
    QString value;
    bool removed = false; // "-name" of an ACK: switched off
};

// The items of a CAP reply's list ("sasl=PLAIN" is sasl with the value PLAIN).
QList<CapabilityItem> capabilityItems(QStringView list) {
    QList<CapabilityItem> items;
    for (QStringView item : list.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        CapabilityItem parsed;
        parsed.removed = item.startsWith(QLatin1Char('-'));
        if (parsed.removed) item = item.sliced(1);
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        parsed.name = (equals < 0 ? item : item.first(equals)).toString().toLower();
        if (equals >= 0) parsed.value = item.sliced(equals + 1).toString();
        if (!parsed.name.isEmpty()) items << parsed;
    }
    return items;
}

// Keeps the wanted capabilities of an offer, each once; the rest are not kept, so an endless
// offer costs no memory.
void addOffered(CapabilityNegotiation& caps, QStringView list) {
    for (const CapabilityItem& item : capabilityItems(list))
        if (Wanted.contains(item.name)) caps.offered.insert(item.name, item.value);
}

// "<subcommand> [*] [:]<list>" of a CAP reply, with or without the server's prefix
// (":srv CAP <target> LS ..." or "CAP <target> LS ...").
QString capReplyText(const FieldList& message) {
    const bool prefixed =
        message.getField(0).compare(QLatin1String("CAP"), Qt::CaseInsensitive) != 0;
    if (prefixed) return message.getField(3);
    return message.getField(2) + QLatin1Char(' ') + message.getField(3);
}

// Asks for the wanted capabilities among names that are not in use or asked for yet.
// Returns whether a request went out.
bool requestCapabilities(Network& network, const QStringList& names) {
    CapabilityNegotiation& caps = network.server.caps;
    QStringList request;
    for (const QString& name : Wanted) {
        if (!names.contains(name) || isAnnouncedOnly(name) || caps.has(name) ||
            caps.pending.contains(name))
            continue;
        if (name == QLatin1String("sasl") && (!saslWanted(caps) || !caps.active)) continue;
        request << name;
    }
    if (request.isEmpty()) return false;
    caps.pending << request;
    SendLine(network, QStringLiteral("CAP REQ :") + request.join(QLatin1Char(' ')));
    return true;
}

void offerEnded(Network& network) {
    CapabilityNegotiation& caps = network.server.caps;
    caps.requested = true;
    if (saslWanted(caps) && !caps.offered.contains(QStringLiteral("sasl")))
        showInClass(
            network, QString(),
            QCoreApplication::translate("Capabilities", "*** The server does not offer SASL"),
            ClassInfo);
    if (!requestCapabilities(network, caps.offered.keys())) endNegotiation(network);
}

// The acknowledged items that were asked for come into use (or out of it, with "-").
void acknowledge(Network& network, QStringView list) {
    CapabilityNegotiation& caps = network.server.caps;
    for (const CapabilityItem& item : capabilityItems(list)) {
        if (!caps.pending.removeOne(item.name) && !item.removed) continue; // never asked for
        if (item.removed)
            caps.enabled.removeAll(item.name);
        else if (!caps.enabled.contains(item.name))
            caps.enabled << item.name;
    }
    if (!caps.active) return;
    caps.pending.clear(); // a server answers a request whole: nothing else to wait for
    if (caps.has(QStringLiteral("sasl")) && saslWanted(caps) && !caps.authenticating) {
        caps.authenticating = true;
        startSasl(network);
    } else if (!caps.authenticating) {
        endNegotiation(network);
    }
}

void refuse(Network& network, QStringView list) {
    CapabilityNegotiation& caps = network.server.caps;
    for (const CapabilityItem& item : capabilityItems(list))
        caps.pending.removeOne(item.name);
    showInClass(
        network, QString(),
        QCoreApplication::translate("Capabilities", "*** The server refused the capabilities %1")
            .arg(list.toString()),
        ClassInfo);
    if (caps.active && caps.pending.isEmpty() && !caps.authenticating) endNegotiation(network);
}

// CAP DEL: the server withdrew capabilities; sasl withdrawn mid-authentication ends it.
void withdraw(Network& network, QStringView list) {
    CapabilityNegotiation& caps = network.server.caps;
    for (const CapabilityItem& item : capabilityItems(list)) {
        caps.enabled.removeAll(item.name);
        caps.pending.removeAll(item.name);
        caps.offered.remove(item.name);
        if (item.name == QLatin1String("sasl") && caps.authenticating) {
            showInClass(network, QString(),
                        QCoreApplication::translate(
                            "Capabilities", "*** The server withdrew SASL during the sign-in"),
                        ClassInfo);
            caps.authenticating = false;
            endNegotiation(network);
        }
    }
}

} // namespace

const QStringList& wantedCapabilities() {
    return Wanted;
}

void beginCapabilityNegotiation(Network& network, Transport& transport) {
    const CapabilityNegotiation& before = network.server.caps;
    network.server.caps = CapabilityNegotiation{.account = before.account,
                                                .password = before.password,
                                                .certificate = before.certificate,
                                                .sts = before.sts,
                                                .active = true};
    transport.send(QStringLiteral("CAP LS 302"));
}

int onCap(Network& network, const FieldList& message) {
    CapabilityNegotiation& caps = network.server.caps;
    const QString rest = capReplyText(message);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const QString subcommand = (space < 0 ? rest : rest.first(space)).toUpper();
    QStringView list = space < 0 ? QStringView() : QStringView(rest).sliced(space + 1);
    const bool more = list.startsWith(QLatin1String("* "));
    if (more) list = list.sliced(2);
    if (list.startsWith(QLatin1Char(':'))) list = list.sliced(1);
    if (subcommand == QLatin1String("LS")) {
        if (!caps.active || caps.requested) return 1; // unasked, or counted as ended already
        addOffered(caps, list);
        noteOfferedMechanisms(caps.sasl, list);
        if (!readStsOffer(network, list)) return 1; // leaving for a TLS connection
        if (!more || ++caps.offerLines >= CapabilityNegotiation::MaxOfferLines) offerEnded(network);
    } else if (subcommand == QLatin1String("ACK")) {
        acknowledge(network, list);
    } else if (subcommand == QLatin1String("NAK")) {
        refuse(network, list);
    } else if (subcommand == QLatin1String("NEW")) {
        addOffered(caps, list);
        noteOfferedMechanisms(caps.sasl, list);
        QStringList names;
        for (const CapabilityItem& item : capabilityItems(list))
            names << item.name;
        requestCapabilities(network, names);
    } else if (subcommand == QLatin1String("DEL")) {
        withdraw(network, list);
    }
    return 1;
}

bool capUnknownToServer(Network& network, const FieldList& message) {
    CapabilityNegotiation& caps = network.server.caps;
    if (!caps.active || !protocol::sameName(protocol::firstWord(message.getField(3)), u"CAP"))
        return false;
    caps.active = false; // nothing to end: the server signs on without it
    caps.authenticating = false;
    return true;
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
                QCoreApplication::translate(
                    "Capabilities", "*** The server did not finish capability negotiation in time"),
                ClassInfo);
    endNegotiation(network);
}
