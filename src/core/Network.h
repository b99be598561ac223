#pragma once
// One IRC network as the engine sees it: the link to its server, what the server said about
// itself, the exchanges under way, its conversations and notify list, and the one entry for
// the bytes received from it. What all networks share is in the Environment it refers to.
// It builds and runs without any widget; tests create as many independent networks as they
// like.
#include "Environment.h"
#include "NetworkHost.h"
#include "commands/NotifyList.h"
#include "connection/ReceivedText.h"
#include "conversations/ConversationSet.h"
#include "listing/ChannelListing.h"
#include "protocol/Batch.h"
#include "protocol/Capabilities.h"
#include "protocol/ChannelModes.h"
#include "protocol/ChatHistory.h"
#include "protocol/Dispatch.h"
#include "protocol/Message.h"
#include "protocol/OwnMessages.h"
#include "protocol/Playback.h"
#include "protocol/ReplyLimiter.h"
#include "protocol/ServerSupport.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The life of the link to the server; only the Network changes it.
enum class LinkState {
    Disconnected, // no socket
    Connecting,   // name lookup, connect, TLS handshake and the sign-on lines under way
    Registering,  // signed on; the server has not confirmed a nick yet
    Connected,    // the server confirmed our nick
    Closing,      // lost: the socket is dropped on the next poll tick
};

// Why a link was marked lost. The user's own reasons also rule out reconnecting.
enum class LossReason {
    ServerClosedLink, // the server's "ERROR :Closing Link"
    SocketFailed,     // a receive or send failed
    UserDisconnect,   // the user's Disconnect
    NickGivenUp,      // the new-nick prompt was cancelled while signing on
    TlsUpgrade,       // the server's STS policy asks for TLS: reconnected at once
};

// What the server said about itself and about us on this connection.
struct ServerState {
    // The nick the server confirmed; empty until its first numeric reply to requestedNick.
    QString ownNick;
    QString requestedNick;      // while signing on: the nick asked for, until confirmed
    ChannelModes channelModes;  // the server's parameter and rank letters (its 005 reply)
    ServerSupport support;      // its case mapping and LIST extensions (its 005 reply)
    CapabilityNegotiation caps; // capability negotiation and SASL while signing on
    // The server's time of the line being handled (its server-time tag), in local time;
    // invalid when the line has none and lines are stamped with the clock.
    QDateTime lineTime;
    // The server's id of the line being handled (its msgid tag); empty when it has none.
    QString lineMsgid;
    // The line being handled is a bouncer's or the server's replay of what was said earlier
    // (Playback.h): shown with its own time and marked, but raising no sound, notification
    // or unread mark, and dropped when the conversation's history already holds it.
    bool lineReplayed = false;
    // The clock when this link opened: a line stamped well before it is a replay.
    QDateTime linkOpenedAt;
    // Lines one CHATHISTORY request may ask for (005 CHATHISTORY=n); 0: the server set none.
    int historyLimit = 0;
    bool away = false;       // the server said we are marked away (306) and not back (305)
    bool awayByIdle = false; // the idle watch sent the AWAY that marks us away
};

// A ban set from the nick list: WHOIS of the nick first, then a ban on its host when the
// reply names it, then the prepared kick.
struct AutomaticBan {
    QString channel;                    // empty: no ban under way
    QString nick;                       // whose WHOIS reply is awaited
    bool kickAfterBan = false;          // send pendingKick once the ban is set
    std::optional<QString> pendingKick; // the KICK line of a ban and kick, until sent or given up
};

// The notify list as the server watches it, where the server offers MONITOR.
struct MonitorList {
    // The most nicks handed to a server that names no limit, and the most it may name.
    static constexpr int LimitWhenUnstated = 1000;
    int limit = 0;         // nicks the server watches at most; 0: no MONITOR, ISON is polled
    QStringList watched;   // the nicks handed to the server
    QStringList online;    // those the server said are online, in lower case
    bool cutShown = false; // the user was told the list is longer than the limit
};

// The exchanges with the server under way; a new connection starts them all afresh.
struct Exchanges {
    // The channel just joined, whose names reply fills its nick list until the reply's end.
    QString namesChannel;
    AutomaticBan ban;
    BanListRequest banList;     // the ban list asked for with "Remove ban"
    bool isonRequested = false; // a typed ISON awaits its reply: shown, not checked as notify
    ReplyLimiter ctcpReplies;   // the automatic answers to CTCP requests sent lately
    int notifyTick = 20; // poll ticks toward the next notify query; 20: the first goes at once
    // Keys of the user's JOIN commands by case-folded channel, until the join is confirmed.
    std::map<QString, QString> joinKeys;
    // Case-folded channels joined again without the user (after a reconnect or a kick), whose
    // tabs are not selected when the join is confirmed.
    QStringList automaticJoins;
    MonitorList monitor;
    OpenBatches batches;     // netsplits and netjoins being collected
    PlaybackRuns playback;   // the conversations a replay is being shown in
    SentLabels sentLabels;   // own messages sent with a label, until the server answers
    HistoryRequests history; // requests of the server's history, and their answers
    // The tab the user last typed a line or picked a command in (empty: the status tab): the
    // server's answers (WHOIS, WHO, NAMES, errors) are shown there while it is open.
    QString askingConversation;
};

struct Network {
    explicit Network(Environment& env);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    Environment& env; // what every network shares
    // The server list's network this one connects to; empty: whichever network the server
    // the setting "server" names belongs to (File > Connect of the first network).
    QString chosenNetwork;
    // The name of the server list's network last connected to (at first the chosen one):
    // what the window calls this network.
    QString name;
    ServerState server; // reset at every connect
    // A nick typed into the new-nick prompt after the link it was asked for was lost: the
    // next sign-on asks for it first, once.
    QString nickForNextSignOn;
    // When the last link was lost (invalid before the first): the next sign-on asks the
    // server's history which private conversations had lines since.
    QDateTime linkLostAt;
    Exchanges exchanges;           // reset at every connect
    ConversationSet conversations; // the tabs, with their text views and nick lists
    NotifyList notifyList;         // the friends watched with ISON, with their online flags
    // The channels of the last LIST reply, for the channel browser; kept across reconnects.
    ChannelListing channelListing;
    // A reconnection with TLS the server's STS policy asked for; it outlives the connection.
    StsUpgrade stsUpgrade;

    // Where lines are sent (the transport adds the LF); null: nothing is sent.
    Transport* transport = nullptr;
    // The window's services; null: each happens at once, or not at all.
    NetworkHost* host = nullptr;

    LinkState link() const { return link_; }
    // A socket is open: signing on, connected or closing.
    bool isOpen() const;
    // Open and not marked lost: lines go back and forth.
    bool isUp() const { return link_ == LinkState::Registering || link_ == LinkState::Connected; }
    // Forgets the previous connection (server state, exchanges, the user's quit) and starts
    // connecting. Called at every connect.
    void startConnecting();
    // The socket is open and the sign-on lines are out; received bytes start afresh.
    void linkOpened();
    // The server confirmed our nick.
    void signedOn();
    // The link is unusable; it is dropped on the next poll tick. The user's own reasons
    // also turn reconnecting off until the user connects again.
    void markLost(LossReason reason);
    // The socket is closed.
    void linkClosed();
    // The user sent QUIT: the server ends the link, and no reconnect follows. A command that
    // sent no QUIT passes false, which allows reconnecting again.
    void setQuitByUser(bool quit) { quitByUser_ = quit; }
    // After the link is lost: false when the user ended it.
    bool reconnectAllowed() const { return !quitByUser_; }

    // Bytes as received from the server: decoded, cut into lines and each line dispatched to
    // its handler. Every receive path (socket, tests, benchmarks, fuzzing) comes through here.
    void receiveBytes(QByteArrayView bytes);
    // Drops text received but not yet handled (an unfinished line, a cut character).
    void clearReceived();
    // The handlers' dispatcher, for a watcher to pass lines on to.
    LineDispatcher& lineHandlers() { return dispatcher_; }
    // Every received line goes first to the watcher (the connection's lag check), which passes
    // on what is not its own; null: the lines go straight to the handlers.
    void setLineWatcher(LineDispatcher* watcher) { lineWatcher_ = watcher; }

  private:
    LinkState link_ = LinkState::Disconnected;
    bool quitByUser_ = false;         // no reconnect after the next loss
    ReceivedTextDecoder decoder_;     // keeps a character cut between blocks for the next
    LineAssembler assembler_;         // keeps an unfinished line for the next block
    ServerLineDispatcher dispatcher_; // runs the handlers on each line the assembler cuts
    LineDispatcher* lineWatcher_ = nullptr;
};

// Sends a line (unless empty) on the connection; the transport adds the LF.
int SendLine(Network& network, const QString& text);
