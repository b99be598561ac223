#pragma once
// One IRC client engine: the connection state, the conversations and everything the
// handlers and commands work on. It builds and runs without any widget; tests create as
// many independent clients as they like.
#include "Platform.h"
#include "colours/ColourClasses.h"
#include "commands/NotifyList.h"
#include "conversations/ConversationSet.h"
#include "conversations/ErrorLog.h"
#include "protocol/Capabilities.h"
#include "protocol/ChannelModes.h"
#include "protocol/Dispatch.h"
#include "protocol/Message.h"
#include "protocol/ReplyLimiter.h"
#include "settings/Settings.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// What the one connection knows about itself and the exchanges under way with the server.
struct ConnectionState {
    int socket = -1; // the connection's socket; -1 when there is none
    // The nick the server confirmed; empty until its first numeric reply to requestedNick.
    QString ownNick;
    // Sign-on: the nick asked for, until confirmed. Later: the target of the automatic ban.
    QString requestedNick;
    QString banChannel; // the channel of the automatic ban, until its WHOIS reply ends
    // The channel just joined, whose names reply fills its nick list until the reply's end.
    QString namesChannel;
    bool kickAfterBan = false;          // send pendingKick once the automatic ban is set
    std::optional<QString> pendingKick; // the KICK line of a ban and kick, until sent or given up
    bool connected = false;             // false while a socket is open: drop it on the next tick
    // No reconnect after the next loss (Disconnect, a typed /quit, a refused nick); then cleared.
    bool suppressReconnect = false;
    ChannelModes channelModes; // the server's parameter and rank letters (its 005 reply)
    ReplyLimiter ctcpReplies;  // the automatic answers to CTCP requests sent lately
    int tickCount = 20;    // poll ticks toward the next notify query; 20: the first goes at once
    LineAssembler pending; // the receive buffer: text waiting to be cut into lines
    CapabilityNegotiation caps; // capability negotiation and SASL while signing on
    // The server's time of the line being handled (its server-time tag), in local time;
    // invalid when the line has none and lines are stamped with the clock.
    QDateTime lineTime;
};

// One IRC client: its settings, its conversations and its connection's state.
struct Network {
    Network(Settings& settings, Clock& clock, RandomSource& random);

    Settings& settings;            // every persistent setting
    Clock& clock;                  // time stamps, log file days, PING round trips
    RandomSource& random;          // draws the port when a server lists several
    ErrorLog errorLog;             // failed calls, written when the setting "debug" is 1
    ConversationSet conversations; // the tabs, with their text views and nick lists
    ConnectionState conn;          // the one connection
    ColourTable colours;           // read at start-up and when the options dialog closes

    // Outside world; tests plug fakes in. Null means "not there" (nothing sent or shown).
    Transport* transport = nullptr; // where lines are sent; set while a connection is open
    Dialogs* dialogs = nullptr;     // message boxes and prompts; none: a prompt is cancelled
    SoundOutput* sound = nullptr;   // plays the event sounds

    bool optionsOpen = false;   // the options dialog is showing; the notify poll waits
    bool isonRequested = false; // a typed ISON awaits its reply: shown, not checked as notify
    NotifyList notifyList;      // the friends watched with ISON, with their online flags

    ServerLineDispatcher dispatcher{*this}; // runs the handlers on each line conn.pending cuts
    BanListRequest banListRequest;          // the ban list asked for with "Remove ban"
    // Starts the 100-ms ban-list timer whose tick calls promptBanRemoval; unset, it runs at once.
    std::function<void()> requestBanListTimer;
    // Leads the user to the options when connecting found no nick, e-mail or server; unset,
    // the message alone is shown.
    std::function<void()> offerUserOptions;
    // Opens the new-nick prompt (promptNewNick) once the received lines are handled, so the
    // poll goes on while it is up; unset, the prompt opens at once.
    std::function<void()> requestNickPrompt;

    quint32 colour(int slot) const { return colours[size_t(slot)]; }
};

// Forgets what belonged to the previous connection: the confirmed nick, the server's modes,
// a typed ISON still waiting, a requested or collected ban list, an automatic ban under way,
// a names reply being collected, the count of automatic replies. Called at every connect.
void startSession(Network& network);
// Sends a line (unless empty) on the connection; the transport adds the LF.
int SendLine(Network& network, const QString& text);
// Plays the sound of an event ("join", "query", ...) when sounds are enabled.
void playEventSound(Network& network, const QString& event);
