#pragma once
// What every network of the program shares: the settings, the clock, the random source, the
// error log, the colour table and the outside world's seams (dialogs, sound). The program
// has one; each Network refers to it.
#include "Platform.h"
#include "colours/ColourClasses.h"
#include "conversations/ErrorLog.h"
#include "conversations/Mentions.h"
#include "dcc/Transfers.h"
#include "settings/Settings.h"

#include <QString>
#include <vector>

struct Network;

class HistoryStore;

struct Environment {
    Environment(Settings& settings, Clock& clock, RandomSource& random);
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    Settings& settings;   // every persistent setting
    Clock& clock;         // time stamps, log file days, PING round trips
    RandomSource& random; // draws the port when a server lists several
    ErrorLog errorLog;    // failed calls, written when the setting "debug" is 1
    ColourTable colours;  // read at start-up and when the options dialog closes

    // Outside world; tests plug fakes in. Null means "not there" (nothing shown or played).
    Dialogs* dialogs = nullptr;   // message boxes and prompts; none: a prompt is cancelled
    SoundOutput* sound = nullptr; // plays the event sounds
    // Every conversation's lines; null: the views keep all their lines in memory.
    HistoryStore* history = nullptr;

    // Every network of the program, in the order they were made; each adds itself.
    std::vector<Network*> networks;

    // The highlights and private messages of every network.
    MentionList mentions;

    // Every direct transfer and chat (DCC), whichever network it came from.
    Transfers transfers{*this};

    bool optionsOpen = false; // the options dialog is showing; the notify poll waits
    // A replayed line is being handled: what was said earlier plays no sound now.
    bool soundsHeld = false;

    quint32 colour(int slot) const { return colours[size_t(slot)]; }
};

// The network other than `except` that goes by this name (ignoring case) and is connecting
// or connected; null if none.
Network* connectedNetworkNamed(const Environment& env, const QString& name,
                               const Network* except = nullptr);

// Plays the sound of an event ("join", "query", ...) when sounds are enabled.
void playEventSound(Environment& env, const QString& event);
