// The sign-on of a server entry with a SASL account, with the fuzzer playing the server:
// its replies to the capability request and the SASL exchange arrive in any order and shape,
// with poll ticks in between. Whatever it sends, the credentials go out only over TLS or when
// the entry allows SASL without it, and only while the sign-in is under
// way; "CAP END" goes out at most once; the negotiation never outlasts its tick limit.
//
// Input: one control byte (bit 0: TLS; bit 1: SASL allowed without TLS; bit 2: a poll tick
// after every line), then the bytes as received, one line per LF.
#include "FuzzSupport.h"
#include "Network.h"
#include "connection/SignOn.h"
#include "servers/ServerList.h"

using fuzz::check;

namespace {
const QString Account = QStringLiteral("acct");
const QString Password = QStringLiteral("s3cret-pw");

struct RecordingTransport : Transport {
    QStringList sent;
    int send(const QString& text) override {
        sent << text;
        return 1;
    }
};

// The user's details the sign-on needs, written once; logging stays off.
Settings& settings() {
    static Settings stored = [] {
        Settings s(fuzz::pathIn("kelpy.ini"));
        fuzz::FixedRandom random;
        s.writeDefaults(random);
        s.writeValue(Settings::InstallerKey, QStringLiteral("InstallDir"), fuzz::pathIn("install/"),
                     QStringLiteral("RegSetValueEx"), QStringLiteral("fuzz"));
        s.writeString(QStringLiteral("nick"), QStringLiteral("me"), 120);
        s.writeString(QStringLiteral("email"), QStringLiteral("me@example.org"), 240);
        for (const char* name : {"logchan", "logpriv", "logstat", "debug"})
            s.writeNumber(QString::fromLatin1(name), 0);
        return s;
    }();
    return stored;
}

// What was sent must keep the exchange's order whatever the server did: each mechanism is
// started at most once, a payload only after a mechanism started.
void checkSent(const QStringList& sent, bool withheld) {
    const QStringList mechanisms{QStringLiteral("EXTERNAL"), QStringLiteral("SCRAM-SHA-256"),
                                 QStringLiteral("PLAIN")};
    QStringList started;
    bool ended = false;
    for (const QString& line : sent) {
        const bool authenticate = line.startsWith(QLatin1String("AUTHENTICATE "));
        // Capabilities are negotiated on every connection; withheld credentials mean no sasl
        // asked for and no sign-in.
        const bool asksForSasl =
            line.startsWith(QLatin1String("CAP REQ :")) &&
            line.mid(9).split(QLatin1Char(' ')).contains(QLatin1String("sasl"));
        check(!(withheld && (authenticate || asksForSasl)));
        check(!(authenticate && ended)); // nothing of the sign-in after CAP END
        const QString word = line.mid(13);
        if (authenticate && mechanisms.contains(word)) {
            check(!started.contains(word));
            started << word;
        } else if (authenticate) {
            check(!started.isEmpty());
        }
        if (line == QLatin1String("CAP END")) {
            check(!ended);
            ended = true;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const quint8 control = input.byte();
    ServerTarget target;
    target.tls = control & 1;
    target.allowPlainSasl = control & 2;
    target.saslAccount = Account;
    target.saslPassword = Password;
    const bool withheld = saslWithheld(target);
    check(withheld == (!target.tls && !target.allowPlainSasl));

    fuzz::FixedClock clock;
    fuzz::FixedRandom random;
    RecordingTransport transport;
    {
        Environment environment(settings(), clock, random);
        Network network(environment);
        network.transport = &transport;
        network.startConnecting();
        network.linkOpened();
        // What the connection does once the socket is open.
        network.server.caps.account = withheld ? QString() : target.saslAccount;
        network.server.caps.password = withheld ? QString() : target.saslPassword;
        check(signOn(network, transport, QStringLiteral("irc.example.org"), 6697) == 1);

        const QByteArrayView received = input.rest();
        for (qsizetype pos = 0; pos < received.size();) {
            qsizetype lf = received.indexOf('\n', pos);
            lf = lf < 0 ? received.size() : lf + 1;
            network.receiveBytes(received.sliced(pos, lf - pos));
            if (control & 4) capabilityTick(network);
            pos = lf;
        }
        for (int tick = 0; tick < CapabilityNegotiation::LimitTicks; ++tick)
            capabilityTick(network);
        check(!network.server.caps.active);
    }
    checkSent(transport.sent, withheld);
    return 0;
}
