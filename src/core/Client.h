#pragma once
// One IRC client engine: the connection state, the conversations and everything the
// handlers and commands work on. It builds and runs without any widget; tests create as
// many independent clients as they like.
#include "Platform.h"
#include "colours/ColourClasses.h"
#include "commands/NotifyList.h"
#include "conversations/ConversationSet.h"
#include "conversations/ErrorLog.h"
#include "protocol/Dispatch.h"
#include "protocol/Message.h"
#include "settings/Settings.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct ConnectionState {
    int socket = -1;
    QString ownNick;
    QString requestedNick;
    QString banChannel;
    bool kickAfterBan = false;
    std::optional<QString> pendingKick;
    bool connected = false;
    bool suppressReconnect = false;
    int tickCount = 20;
    LineAssembler pending;
};

struct Client {
    Client(Settings& settings, Clock& clock, RandomSource& random);

    Settings& settings;
    Clock& clock;
    RandomSource& random;
    ErrorLog errorLog;
    ConversationSet conversations;
    ConnectionState conn;
    ColourTable colours; // read at start-up and when the options dialog closes

    // Outside world; tests plug fakes in. Null means "not there" (nothing sent or shown).
    Transport* transport = nullptr;
    Dialogs* dialogs = nullptr;
    SoundOutput* sound = nullptr;

    bool optionsOpen = false;  // the options dialog is showing
    bool isonRequested = false; // a typed ISON waits for its reply
    NotifyList notifyList;      // the friends watched with ISON, with their online flags

    // Received lines: client.conn.pending.dispatchLines(client.dispatcher) runs the handlers.
    ServerLineDispatcher dispatcher{*this};
    std::vector<BanEntry> banList; // the requested ban list, until its removal prompt is done
    // Starts the 100-ms ban-list timer whose tick calls promptBanRemoval; unset, it runs at once.
    std::function<void()> requestBanListTimer;

    quint32 colour(int slot) const { return colours[size_t(slot)]; }
};

// Sends a line (unless empty) on the connection; the transport adds the LF.
int SendLine(Client& client, const QString& text);
// Plays the sound of an event ("join", "query", ...) when sounds are enabled.
void playEventSound(Client& client, const QString& event);
