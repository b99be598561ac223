#pragma once
// The test stand-ins for the seams of Platform.h, shared by every test: a fixed clock, a
// scripted random source, dialogs that record and answer from a script, a transport that
// records what is sent, a sound output that records what is played and a network host that
// counts what the network asked of the window.
#include "NetworkHost.h"
#include "Platform.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <deque>
#include <optional>

struct FixedClock : Clock {
    QDateTime time = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    QDateTime now() const override { return time; }
};

// Returns the queued numbers in turn, then 0.
struct ScriptedRandom : RandomSource {
    std::deque<int> numbers;
    int rand() override {
        if (numbers.empty()) return 0;
        const int n = numbers.front();
        numbers.pop_front();
        return n;
    }
};

struct RecordingDialogs : Dialogs {
    QStringList boxes;     // "caption|text"
    QStringList questions; // "caption|text" of each yes/no question
    bool confirmAnswer = false;
    void messageBox(const QString& text, const QString& caption) override {
        boxes << caption + QLatin1Char('|') + text;
    }
    bool confirm(const QString& text, const QString& caption) override {
        questions << caption + QLatin1Char('|') + text;
        return confirmAnswer;
    }
};

// Records the prompts too, and answers them as scripted.
struct ScriptedDialogs : RecordingDialogs {
    QStringList asked;                 // "caption|label|rows joined by ','" or "caption|label"
    int removeChoice = -1;             // answer of the removal list (-1: cancelled)
    std::optional<QString> textAnswer; // answer of the text prompt (none: cancelled)

    int chooseToRemove(const QString& caption, const QString& label,
                       const QStringList& items) override {
        asked << caption + QLatin1Char('|') + label + QLatin1Char('|') +
                     items.join(QLatin1Char(','));
        return removeChoice;
    }
    bool promptText(const QString& caption, const QString& label, QString& answer) override {
        asked << caption + QLatin1Char('|') + label;
        if (!textAnswer) return false;
        answer = *textAnswer;
        return true;
    }
};

struct CapturingTransport : Transport {
    QStringList sent; // each line as handed over, without its LF
    int send(const QString& text) override {
        sent << text;
        return int(text.size()) + 1;
    }
};
// The name the window tests know it by.
using RecordingTransport = CapturingTransport;

// Records the event whose file was played: the fixture gives every event the file
// "<event>.wav", so "join.wav" records "join".
struct CapturingSound : SoundOutput {
    QStringList events;
    QStringList paths;
    bool play(const QString& path) override {
        events << QFileInfo(path).completeBaseName();
        paths << path;
        return true;
    }
};

// Counts each request a network makes of its window.
struct CountingHost : NetworkHost {
    int banListTimers = 0;
    int userOptionsOffers = 0;
    int nickPrompts = 0;
    int channelListsShown = 0;
    void requestBanListTimer() override { ++banListTimers; }
    void offerUserOptions() override { ++userOptionsOffers; }
    void requestNickPrompt() override { ++nickPrompts; }
    void showChannelList() override { ++channelListsShown; }
};
