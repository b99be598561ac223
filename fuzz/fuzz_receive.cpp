// The whole receive path under arbitrary input: bytes cut into blocks of varying sizes,
// decoded, assembled into lines, dispatched to every handler and into the conversations,
// with sends, sounds and prompts answered by fakes.
//
// Input: one control byte (which settings, whether signed on, which ban flow is waiting,
// whether a SASL sign-in is being negotiated, the block-size seed), then the bytes as
// received.
#include "FuzzSupport.h"
#include "Network.h"
#include "protocol/Dispatch.h"
#include "protocol/Handlers.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <array>
#include <memory>

namespace {
struct CountingTransport : Transport {
    qsizetype sent = 0;
    int send(const QString& text) override {
        sent += text.size();
        return 1;
    }
};

struct SilentSound : SoundOutput {
    bool play(const QString&) override { return true; }
};

// Answers every prompt, alternating between choices, answers and cancels.
struct AnsweringDialogs : Dialogs {
    int turn = 0;
    void messageBox(const QString&, const QString&) override {}
    int chooseToRemove(const QString&, const QString&, const QStringList& items) override {
        ++turn;
        return items.isEmpty() || turn % 4 == 0 ? -1 : turn % int(items.size());
    }
    bool promptText(const QString&, const QString&, QString& answer) override {
        answer = QStringLiteral("fuzz") + QString::number(++turn);
        return turn % 3 != 0;
    }
};

// Two settings files that differ in every switch the handlers read. Logging stays off: the
// run must not write files named by its input.
struct SettingsFiles {
    QTemporaryDir dir;
    std::array<std::unique_ptr<Settings>, 2> settings;

    SettingsFiles() {
        fuzz::FixedRandom random;
        for (int i = 0; i < 2; ++i) {
            settings[size_t(i)] =
                std::make_unique<Settings>(dir.filePath(QStringLiteral("kelpy%1.ini").arg(i)));
            Settings& s = *settings[size_t(i)];
            s.writeDefaults(random);
            s.writeValue(Settings::InstallerKey, QStringLiteral("InstallDir"),
                         dir.path() + QLatin1Char('/'), QStringLiteral("RegSetValueEx"),
                         QStringLiteral("fuzz"));
            const bool on = i == 0;
            for (const char* name :
                 {"show_adr", "rejoin", "en_ignore", "en_hlights", "hideping", "tstamps"})
                s.writeNumber(QString::fromLatin1(name), on ? 1 : 0);
            for (const char* name : {"short_jp", "skipmotd"})
                s.writeNumber(QString::fromLatin1(name), on ? 0 : 1);
            for (const char* name : {"logchan", "logpriv", "logstat", "debug"})
                s.writeNumber(QString::fromLatin1(name), 0);
            s.writeString(QStringLiteral("ignore"),
                          on ? QStringLiteral("evil  bob ") : QStringLiteral("x "), 2002);
            s.writeString(QStringLiteral("hlights"),
                          on ? QStringLiteral("cat fish ") : QStringLiteral("cat  fish "), 2002);
            s.writeString(QStringLiteral("alternick"), on ? QStringLiteral("alt") : QString(), 60);
        }
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SettingsFiles files;
    if (size == 0) return 0;
    const uint8_t control = data[0];
    ++data;
    --size;

    Settings& settings = *files.settings[control & 1];
    fuzz::FixedClock clock;
    fuzz::FixedRandom random;
    CountingTransport transport;
    SilentSound sound;
    AnsweringDialogs dialogs;
    {
        Environment environment(settings, clock, random);
        environment.sound = &sound;
        environment.dialogs = &dialogs;
        Network network(environment);
        network.transport = &transport;
        network.startConnecting();
        network.linkOpened();
        network.server.requestedNick = QStringLiteral("me");
        if (control & 2) {
            network.server.ownNick = QStringLiteral("me");
            network.signedOn();
        }
        if (control & 16) {
            // Capability negotiation under way, with an account to sign in with.
            network.server.caps.account = QStringLiteral("acct");
            network.server.caps.password = QStringLiteral("pw");
            network.server.caps.active = true;
        }
        if (control & 4) {
            // A ban waits: the automatic one (for bob) or the channel's ban list.
            AutomaticBan& ban = network.exchanges.ban;
            ban.channel = QStringLiteral("#x");
            ban.nick = (control & 8) ? QStringLiteral("bob") : QString();
            ban.kickAfterBan = true;
            ban.pendingKick = QStringLiteral("KICK #x bob :bye");
        }

        quint32 state = quint32(control >> 4) * 2654435761u + 1;
        for (size_t pos = 0; pos < size;) {
            state = state * 1103515245u + 12345u;
            const size_t block = qMin<size_t>(size - pos, 1 + (state >> 16) % 1024);
            network.receiveBytes(QByteArrayView(data + pos, qsizetype(block)));
            pos += block;
        }
        promptBanRemoval(network);   // what the ban-list timer would do
        markLinkLost(network, true); // the link drops: tabs kept, channels to rejoin
        rejoinChannels(network);
    }
    settings.setErrorLog(nullptr); // the environment's log is gone
    return 0;
}
