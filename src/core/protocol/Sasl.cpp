/*
 * Signs in with SASL during capability negotiation. EXTERNAL is used when a certificate is set,
 * and SCRAM-SHA-256 then PLAIN when an account is set, each only if the server offers it. Each
 * failure numeric moves on to the next untried mechanism. onAuthenticate reassembles the server's
 * base64 pieces into one payload, and answer replies according to the mechanism and sasl.step, the
 * count of payloads answered. All state lives in network.server.caps.sasl. Every way out, whether
 * success, giving up or no mechanism left, ends in endSasl.
 */
#include "Sasl.h"

#include "Network.h"
#include "protocol/HandlerSupport.h"
#include "protocol/NumericReplies.h"

#include <QCoreApplication>

using protocol::showInClass;

namespace {

const QString External = QStringLiteral("EXTERNAL");
const QString ScramSha256Name = QStringLiteral("SCRAM-SHA-256");
const QString Plain = QStringLiteral("PLAIN");

void show(Network& network, const QString& text) {
    showInClass(network, QString(), text, ClassInfo);
}

void send(Network& network, const QStringList& lines) {
    for (const QString& line : lines)
        SendLine(network, line);
}

// EXTERNAL needs a certificate; the password mechanisms are enabled by a non-empty account.
QStringList usableHere(const CapabilityNegotiation& caps) {
    return usableMechanisms(!caps.certificate.isEmpty(), !caps.account.isEmpty());
}

// Starts mechanism, or ends the negotiation when there is none left.
void beginMechanism(Network& network, const QString& mechanism) {
    // The per-mechanism state is reset so that a fallback after a failure starts fresh, with step
    // 0 meaning that no payload has been answered yet.
    SaslExchange& sasl = network.server.caps.sasl;
    sasl.mechanism = mechanism;
    sasl.pieces.clear();
    sasl.step = 0;
    sasl.scram.reset();
    if (mechanism.isEmpty()) {
        endSasl(network);
        return;
    }
    // Recording the mechanism in tried keeps nextMechanism from choosing it again on this
    // connection.
    sasl.tried << mechanism;
    SendLine(network, QStringLiteral("AUTHENTICATE ") + mechanism);
}

// Gives up the sign-in on this connection: the server hears so, and registration goes on
// without an account.
void abandon(Network& network, const QString& why) {
    show(network,
         QCoreApplication::translate("Sasl", "*** SASL %1: %2; signing on without an account")
             .arg(network.server.caps.sasl.mechanism, why));
    // "AUTHENTICATE *" aborts the exchange on the server. Clearing the mechanism makes
    // onAuthenticate ignore later payloads and keeps onSaslReply from falling back to another
    // mechanism.
    SendLine(network, QStringLiteral("AUTHENTICATE *"));
    network.server.caps.sasl.mechanism.clear();
    endSasl(network);
}

void answerScram(Network& network, const QByteArray& payload) {
    CapabilityNegotiation& caps = network.server.caps;
    SaslExchange& sasl = caps.sasl;
    // Step 0 answers the server's empty "+" with the client-first message. Step 1 answers
    // server-first with client-final. Step 2 checks server-final and sends "+". Anything later, or
    // a failed check, ends up in the last branch.
    if (sasl.step == 0) {
        sasl.scram.emplace(caps.account, caps.password, ScramSha256::randomNonce());
        send(network, authenticateLines(sasl.scram->clientFirst()));
    } else if (sasl.step == 1) {
        const std::optional<QByteArray> final = sasl.scram->clientFinal(payload);
        if (!final) return abandon(network, sasl.scram->problem());
        send(network, authenticateLines(*final));
    } else if (sasl.step == 2 && sasl.scram->verifyServerFinal(payload)) {
        SendLine(network, QStringLiteral("AUTHENTICATE +"));
    } else {
        // The server could not prove it knows the password: whatever it says next, this
        // connection is not treated as signed in, and no other mechanism is offered to it.
        sasl.refused = true;
        abandon(
            network,
            sasl.scram->problem().isEmpty()
                ? QCoreApplication::translate("Sasl", "the server sent more than the exchange has")
                : QCoreApplication::translate("Sasl", "%1 (the server may not know your password): "
                                                      "sign-in refused")
                      .arg(sasl.scram->problem()));
    }
}

// The server's payload, whole and decoded, answered as the mechanism goes.
void answer(Network& network, const QByteArray& payload) {
    CapabilityNegotiation& caps = network.server.caps;
    const QString& mechanism = caps.sasl.mechanism;
    if (mechanism == ScramSha256Name) {
        answerScram(network, payload);
    } else if (caps.sasl.step > 0) {
        abandon(network,
                QCoreApplication::translate("Sasl", "the server sent more than the exchange has"));
    } else if (mechanism == External) {
        SendLine(network, QStringLiteral("AUTHENTICATE +")); // the certificate names the account
    } else {
        send(network, plainAuthenticateLines(caps.account, caps.password));
    }
    ++caps.sasl.step;
}

} // namespace

QStringList usableMechanisms(bool certificate, bool password) {
    QStringList usable;
    if (certificate) usable << External;
    if (password) usable << ScramSha256Name << Plain;
    return usable;
}

// The order of usable sets the preference. An empty server list means the server named none, so
// any untried usable mechanism qualifies. Example: usable is EXTERNAL, SCRAM-SHA-256, PLAIN; the
// server offers PLAIN,EXTERNAL; EXTERNAL is tried; the result is PLAIN.
QString nextMechanism(const QStringList& usable, const SaslExchange& sasl) {
    for (const QString& mechanism : usable)
        if (!sasl.tried.contains(mechanism) &&
            (sasl.serverMechanisms.isEmpty() || sasl.serverMechanisms.contains(mechanism)))
            return mechanism;
    return {};
}

void noteOfferedMechanisms(SaslExchange& sasl, QStringView capabilityList) {
    for (QStringView item : capabilityList.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "sasl=plain,external" becomes PLAIN and EXTERNAL, uppercased to match the names here; a
        // later sasl= item replaces an earlier one.
        if (!item.startsWith(QLatin1String("sasl="), Qt::CaseInsensitive)) continue;
        sasl.serverMechanisms =
            item.sliced(5).toString().toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
}

void startSasl(Network& network) {
    CapabilityNegotiation& caps = network.server.caps;
    const QString first = nextMechanism(usableHere(caps), caps.sasl);
    // The message is only shown: beginMechanism with the empty name still ends the negotiation.
    if (first.isEmpty())
        show(network, QCoreApplication::translate(
                          "Sasl", "*** SASL not used: the server offers %1, none of which "
                                  "this server entry can use")
                          .arg(caps.sasl.serverMechanisms.join(QStringLiteral(", "))));
    beginMechanism(network, first);
}

int onAuthenticate(Network& network, const FieldList& message) {
    SaslExchange& sasl = network.server.caps.sasl;
    // "AUTHENTICATE <payload>", with or without the server's prefix.
    const bool prefixed =
        message.getField(0).compare(QLatin1String("AUTHENTICATE"), Qt::CaseInsensitive) != 0;
    QString piece = message.getField(prefixed ? 2 : 1);
    if (piece.startsWith(QLatin1Char(':'))) piece.remove(0, 1);
    // The payload is ignored outside an active exchange, including after abandon.
    if (!network.server.caps.authenticating || sasl.mechanism.isEmpty()) return 1;
    // "+" alone means an empty payload or the end of a payload whose length is a multiple of
    // ChunkSize. A piece of exactly ChunkSize means more pieces follow.
    if (piece != QLatin1String("+")) {
        sasl.pieces += piece.toLatin1();
        if (sasl.pieces.size() > SaslExchange::MaxPayload) {
            abandon(network,
                    QCoreApplication::translate("Sasl", "the server's message is too long"));
            return 1;
        }
        if (piece.size() == CapabilityNegotiation::ChunkSize) return 1; // more to come
    }
    // Decoding happens only once the payload is whole; a lone "+" leaves pieces empty, which
    // decodes to an empty payload.
    const auto decoded =
        QByteArray::fromBase64Encoding(sasl.pieces, QByteArray::AbortOnBase64DecodingErrors);
    sasl.pieces.clear();
    if (!decoded) {
        abandon(network, QCoreApplication::translate(
                             "Sasl", "the server sent a message that is not base64"));
        return 1;
    }
    answer(network, decoded.decoded);
    return 1;
}

int onSaslReply(Network& network, int numeric, const FieldList& message) {
    CapabilityNegotiation& caps = network.server.caps;
    SaslExchange& sasl = caps.sasl;
    // Every SASL numeric's text is shown in the status tab.
    showInClass(network, QString(), readableParameters(message.getField(3)), ClassNormal);
    if (numeric == RPL_SASLMECHS) {
        // Only the first word of the reply is taken as the comma-separated list.
        sasl.serverMechanisms = message.getField(3)
                                    .section(QLatin1Char(' '), 0, 0)
                                    .toUpper()
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
        return 1;
    }
    const bool failed = numeric == ERR_SASLFAIL || numeric == ERR_SASLTOOLONG;
    // Only a failure during a live exchange that the server has not proven false falls back to
    // another mechanism; any other numeric ends SASL.
    if (failed && caps.authenticating && !sasl.refused && !sasl.mechanism.isEmpty()) {
        const QString next = nextMechanism(usableHere(caps), sasl);
        if (next.isEmpty())
            show(network, QCoreApplication::translate(
                              "Sasl", "*** SASL sign-in failed (tried %1); signing on "
                                      "without an account")
                              .arg(sasl.tried.join(QStringLiteral(", "))));
        else
            show(network, QCoreApplication::translate("Sasl", "*** SASL %1 failed; trying %2")
                              .arg(sasl.mechanism, next));
        beginMechanism(network, next);
        return 1;
    }
    sasl.mechanism.clear();
    endSasl(network);
    return 1;
}

QStringList authenticateLines(const QByteArray& payload) {
    const QByteArray text = payload.toBase64();
    QStringList lines;
    for (qsizetype at = 0; at < text.size(); at += CapabilityNegotiation::ChunkSize)
        lines << QStringLiteral("AUTHENTICATE ") +
                     QString::fromLatin1(text.mid(at, CapabilityNegotiation::ChunkSize));
    // Example: an empty payload gives no chunk lines, and 0 % ChunkSize is 0, so the result is the
    // single line "AUTHENTICATE +".
    if (text.size() % CapabilityNegotiation::ChunkSize == 0)
        lines << QStringLiteral("AUTHENTICATE +");
    return lines;
}

QStringList plainAuthenticateLines(const QString& account, const QString& password) {
    const QByteArray user = account.toUtf8();
    // The account serves as both identities in PLAIN's "authzid NUL authcid NUL password".
    return authenticateLines(user + '\0' + user + '\0' + password.toUtf8());
}
