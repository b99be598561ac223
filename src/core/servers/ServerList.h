#pragma once
// The servers file "servers.txt" in the install directory: one server a line, four fields
// (network, server, ports, password) separated by TABs, every line ending in CR LF.
// Passwords are stored protected (PasswordProtection.h); everything else is kept as typed.
// A port written with a leading "+" ("+6697") is reached over TLS. The SASL account and
// password, an accepted certificate fingerprint, the choice to allow SASL without TLS and the
// client certificate file travel sealed in the password field, and so does the proxy the
// server is reached through (its kind, host, port, user name and password).
#include "connection/ProxyHandshake.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ErrorLog;
class PasswordProtection;
class RandomSource;
class Settings;

struct ServerEntry {
    // Room of each field, terminator included: longer text read from the file is cut.
    static constexpr int NetworkWidth = 64;
    static constexpr int ServerWidth = 128;
    static constexpr int PortsWidth = 64;
    static constexpr int PasswordWidth = 64;
    static constexpr int FingerprintWidth = 96; // 32 bytes as colon-separated hex pairs
    static constexpr int CertificateWidth = 1024;

    QString network;
    QString server;
    QString ports;
    QString password;       // in the clear in memory only
    QString saslAccount{};  // empty: sign on without SASL
    QString saslPassword{}; // in the clear in memory only
    // The SHA-256 fingerprint of a certificate the user accepted for this server although it
    // did not verify ("AB:CD:..."); empty when none.
    QString fingerprint{};
    // SASL credentials may go over a connection without TLS (the user chose so for this
    // server); otherwise they are sent over TLS only.
    bool allowPlainSasl = false;
    // A PEM file holding the client certificate and its key, presented on TLS connections
    // (SASL EXTERNAL signs in with it); empty when none.
    QString certificateFile{};
    ProxySettings proxy{}; // kind None: the server is reached directly
    // The secrets field as the file held it: written again in place of secrets that cannot
    // be sealed, so a save never loses a password.
    QByteArray storedPassword{};
    // The stored field is sealed and this key cannot open it: while the secrets stay empty
    // the field is written back exactly as it was.
    bool passwordUnreadable = false;

    // Entries are the same when they say the same to the user, whatever field they were read
    // from.
    bool operator==(const ServerEntry& other) const {
        return network == other.network && server == other.server && ports == other.ports &&
               password == other.password && saslAccount == other.saslAccount &&
               saslPassword == other.saslPassword && fingerprint == other.fingerprint &&
               allowPlainSasl == other.allowPlainSasl && certificateFile == other.certificateFile &&
               proxy == other.proxy && passwordUnreadable == other.passwordUnreadable;
    }
};

// File order; the setting "server" is a position in it.
using ServerList = std::vector<ServerEntry>;

QString serversFilePath(const Settings& settings);

// Reads the file (created empty when missing). No list when it cannot be opened or read.
std::optional<ServerList> readServersFile(const Settings& settings, ErrorLog& log);
// Parses the file's bytes. Lines without three TABs, empty lines and a last line without
// its line end are skipped.
ServerList parseServerList(QByteArrayView bytes, const PasswordProtection& protection);
// Replaces the file with the list (written to a temporary file and renamed, so a failed
// write keeps the old file). Returns the servers whose password could not be sealed (the key
// file is damaged or cannot be created): their earlier field was written instead.
QStringList writeServersFile(const Settings& settings, ErrorLog& log, const ServerList& list);
// The line of one entry as written, line end included; sealed is false when the password
// could not be sealed and the stored field was written instead.
QByteArray serverLine(const ServerEntry& entry, const PasswordProtection& protection, bool& sealed);
// The one status-tab line that tells the user which passwords were not saved.
QString unsealedPasswordsText(const Settings& settings, const QStringList& servers);

// Where and how to connect: the chosen server's host and port and what goes with them.
struct ServerTarget {
    int position = -1; // the entry's place in the servers file
    QString network;   // the entry's network name
    QByteArray host;   // in the locale's encoding
    int port = -1;
    bool tls = false; // the port drawn was written with a leading "+"
    QString password; // the server's (or bouncer's) password, sent with PASS; may be empty
    QString saslAccount;
    QString saslPassword;
    QString fingerprint;
    bool allowPlainSasl = false;
    QString certificateFile;
    ProxySettings proxy;
};

// True when the target's SASL credentials must not be sent: the connection is not encrypted
// and the server entry does not allow SASL without TLS.
bool saslWithheld(const ServerTarget& target);

// A name from the servers file as captions, menus and titles show it: without the control
// characters a hand-edited file may hold.
QString visibleName(const QString& name);
// The entry a connection to the network named so uses: the server the setting "server"
// names when it belongs to that network, else the network's first server; with no name, the
// server the setting names, whatever its network. -1 when there is none.
int serverPositionFor(const ServerList& list, const Settings& settings, const QString& network);
// The server chosen as serverPositionFor says, with a random port of it; false when there is
// none.
bool serverConnectionData(const Settings& settings, ErrorLog& log, RandomSource& random,
                          ServerTarget& target, const QString& network = QString());
// Stores an accepted certificate fingerprint with the entry at position; false when there is
// no such entry or the file cannot be written.
bool storeFingerprint(const Settings& settings, ErrorLog& log, int position,
                      const QString& fingerprint);
// A fingerprint as stored: upper-case hex pairs joined by ":", whatever separators or case
// it was typed with; empty when it is not 32 bytes of hex.
QString normalFingerprint(const QString& typed);

// The ports a port field lists. Ranges are kept as runs, so a huge range costs no memory.
struct PortList {
    struct Run {
        qint64 first;
        qint64 last;
        bool tls = false; // written with a leading "+"
    };
    std::vector<Run> runs;
    qint64 at(qint64 index, bool* tls = nullptr) const; // index below the count
};
// Builds the list for a field like "6667,6668,7000-7002"; returns the number of ports.
qint64 buildPortList(QStringView field, PortList& ports);
qint64 addPort(PortList& ports, qint64 port, qint64 count);
// Adds first..last of "first-last" (dash is the position of the "-") when first < last.
qint64 addPortRange(PortList& ports, QStringView item, qsizetype dash, qint64 count);
// One port of the field, drawn at random over its ports; -1 when it lists none. A field that
// lists TLS ports ("+6697") draws among those alone, so a list mixing both never falls back
// to a plain connection. tls, when given, tells whether the port was written with a "+".
int choosePort(QStringView field, RandomSource& random, bool* tls = nullptr);
// A number as the field reads it: leading spaces, one sign, digits up to the first other
// character; 0 when there are none. Clamped to the 32-bit range.
qint64 readPortNumber(QStringView text);
