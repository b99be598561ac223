#pragma once
// A client engine wired to fakes that record what it does: every line sent, every sound
// played, every prompt asked (with scripted answers), plus helpers to feed server bytes
// through the real receive path and to read what a conversation or nick list shows.
// Settings, install directory and clock come from HeadlessClient.
#include "HeadlessClient.h"
#include "conversations/NickList.h"
#include "textview/TextView.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QTest>
#include <optional>

struct CapturingTransport : Transport {
    QStringList sent; // each line as handed over, without its LF
    int send(const QString& text) override {
        sent << text;
        return int(text.size()) + 1;
    }
};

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

// Records every line that reaches a conversation, in order, as "name|text" (the status tab
// as "|text"), with its colour.
struct LineRecorder : ConversationObserver {
    const ConversationSet* set = nullptr;
    QStringList shown;
    QList<quint32> colours;
    void lineAppended(int index) override {
        const TextView* view = set->textViewAt(index);
        const int last = view->lineCount() - 1;
        shown << (index == 0 ? QString() : set->nameAt(index)) + QLatin1Char('|') +
                     view->lineText(last).toString();
        colours << view->lineColour(last);
    }
};

struct FakeClient : HeadlessClient {
    CapturingTransport transport;
    CapturingSound sound;
    ScriptedDialogs prompts;
    LineRecorder recorder;
    QStringDecoder decoder{QStringDecoder::Utf8};

    // Signed on as ownNick with a live connection (pass an empty nick for "signing on").
    explicit FakeClient(const QString& ownNick = QStringLiteral("me")) {
        client->transport = &transport;
        client->sound = &sound;
        client->dialogs = &prompts;
        for (const auto& event : SettingsDefaults::soundEvents)
            settings->writeSound(QString::fromLatin1(event.name),
                                 QString::fromLatin1(event.name) + ".wav");
        set("tstamps", 0);
        client->conn.ownNick = ownNick;
        client->conn.connected = true;
        client->conn.socket = 1;
        recorder.set = &client->conversations;
        client->conversations.addObserver(&recorder);
    }
    ~FakeClient() { client->conversations.removeObserver(&recorder); }

    // Forgets what was shown, sent, played and asked so far.
    void clearRecords() {
        recorder.shown.clear();
        recorder.colours.clear();
        transport.sent.clear();
        sound.events.clear();
        sound.paths.clear();
        prompts.asked.clear();
    }
    const QStringList& shown() const { return recorder.shown; }

    // "name=value;...": numbers are stored as numbers, other values as text; "@own=nick"
    // sets the confirmed nick (empty: still signing on).
    void configure(const QString& values) {
        for (const QString& pair : values.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            const QString value = pair.section(QLatin1Char('='), 1);
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            if (name == QLatin1String("@own"))
                client->conn.ownNick = value;
            else
                set(name.toLatin1().constData(), isNumber ? QVariant(number) : QVariant(value));
        }
    }
    // Our own join of a channel with its names reply ("@op +voice user ...").
    void joinChannel(const QByteArray& channel, const QByteArray& names) {
        const QByteArray nick = client->conn.ownNick.toUtf8();
        line(":" + nick + "!u@h JOIN :" + channel);
        line(":srv 353 " + nick + " = " + channel + " :" + names);
        line(":srv 366 " + nick + " " + channel + " :End of /NAMES list.");
    }

    // Settings (as for configure) and earlier lines, then a clean record for what follows.
    void prepare(const QString& values, const QStringList& earlierLines) {
        configure(values);
        for (const QString& earlier : earlierLines)
            line(earlier.toUtf8());
        clearRecords();
    }

    // Bytes as received from the server, through line assembly and dispatch.
    void receive(QByteArrayView bytes) {
        client->conn.pending.append(QString(decoder.decode(bytes)));
        client->conn.pending.dispatchLines(client->dispatcher);
    }
    // One line; the CR LF is added.
    void line(const QByteArray& text) { receive(text + "\r\n"); }

    int indexOf(const QString& conversation) const {
        return client->conversations.findConversation(conversation);
    }
    // The lines of a conversation ("" is the status tab); empty when there is no such tab.
    QStringList lines(const QString& conversation = QString()) const {
        QStringList out;
        const int index = indexOf(conversation);
        if (index < 0) return out;
        const TextView* view = client->conversations.textViewAt(index);
        for (int i = 0; i < view->lineCount(); ++i)
            out << view->lineText(i).toString();
        return out;
    }
    QString lastLine(const QString& conversation = QString()) const {
        const QStringList all = lines(conversation);
        return all.isEmpty() ? QString() : all.last();
    }
    quint32 lastColour(const QString& conversation = QString()) const {
        const int index = indexOf(conversation);
        const TextView* view = index < 0 ? nullptr : client->conversations.textViewAt(index);
        return view && view->lineCount() ? view->lineColour(view->lineCount() - 1) : 0;
    }
    // Every line of every conversation, as "name|text" (the status tab as "|text").
    QStringList allLines() const {
        QStringList out;
        const ConversationSet& set = client->conversations;
        for (int i = 0; i < set.count(); ++i) {
            const QString name = i == 0 ? QString() : set.nameAt(i);
            for (const QString& text : lines(name))
                out << name + QLatin1Char('|') + text;
        }
        return out;
    }
    // The rows of a channel's nick list as displayed, in order.
    QStringList nicks(const QString& channel) const {
        QStringList out;
        if (const NickList* list = client->conversations.nickListByName(channel))
            for (int i = 0; i < list->count(); ++i)
                out << list->row(i).text;
        return out;
    }
    quint32 colourOf(int colourClass) const { return client->colour(colourClass); }
};

// A table of server lines: the settings and earlier lines that set the scene, the line, and
// what it must show ("name|text"), send and play, and the colour class of its last line
// shown (-1 when nothing is shown).
inline void addServerLineColumns() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("colourClass");
}

// Runs the current row of such a table on the given client.
inline void checkServerLineRow(FakeClient& fake) {
    QFETCH(QString, settings);
    QFETCH(QStringList, before);
    QFETCH(QString, line);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, sounds);
    QFETCH(int, colourClass);

    fake.prepare(settings, before);
    fake.line(line.toUtf8());
    QCOMPARE(fake.shown(), shown);
    QCOMPARE(fake.transport.sent, sent);
    QCOMPARE(fake.sound.events, sounds);
    if (colourClass >= 0) QCOMPARE(fake.recorder.colours.last(), fake.colourOf(colourClass));
}
