#pragma once
// A network wired to fakes that record what it does: every line sent, every sound played,
// every prompt asked (with scripted answers), plus helpers to feed server bytes through the
// network's receiveBytes and to read what a conversation or nick list shows.
// Settings, install directory and clock come from HeadlessClient.
#include "HeadlessClient.h"
#include "colours/ColourClasses.h"
#include "commands/InputBox.h"
#include "commands/InputLine.h"
#include "conversations/NickList.h"
#include "textview/TextView.h"

#include <QTest>
#include <optional>
#include <utility>

// An input box holding one typed line, filing what is entered in its history.
struct FakeInputBox : InputBox {
    QString text;
    QStringList history;
    QString takeText() override { return std::exchange(text, QString()); }
    void addHistory(const QString& line) override { history << line; }
};

// Records every line that reaches a conversation, in order, as "name|text" (the status tab
// as "|text"), with its colour; lines keeps the same three apart.
struct LineRecorder : ConversationObserver {
    struct Line {
        QString conversation; // empty: the status tab
        QString text;
        quint32 colour;
    };
    const ConversationSet* set = nullptr;
    QStringList shown;
    QList<quint32> colours;
    QList<Line> lines;
    void lineAppended(int index) override {
        const TextView* view = set->textViewAt(index);
        const int last = view->lineCount() - 1;
        const Line line{index == 0 ? QString() : set->nameAt(index),
                        view->lineText(last).toString(), view->lineColour(last)};
        shown << line.conversation + QLatin1Char('|') + line.text;
        colours << line.colour;
        lines << line;
    }
};

struct FakeClient : HeadlessClient {
    CapturingTransport transport;
    CapturingSound sound;
    ScriptedDialogs prompts;
    LineRecorder recorder;

    // Signed on as ownNick with a live connection (pass an empty nick for "signing on").
    explicit FakeClient(const QString& ownNick = QStringLiteral("me")) {
        network->transport = &transport;
        environment->sound = &sound;
        environment->dialogs = &prompts;
        for (const auto& event : SettingsDefaults::soundEvents)
            settings->writeSound(QString::fromLatin1(event.name),
                                 QString::fromLatin1(event.name) + ".wav");
        set("tstamps", 0);
        // A colour of its own for every slot (the defaults share some), so that a line shown
        // in the wrong class is seen.
        for (size_t slot = 0; slot < environment->colours.size(); ++slot)
            environment->colours[slot] = rgbColour(int(slot) + 1, 0x5a, 0xa5);
        // A white text background keeps fixed colours (client notices) as they are.
        environment->colours[SlotTextBackground] = rgbColour(255, 255, 255);
        goOnline(ownNick);
        recorder.set = &network->conversations;
        network->conversations.addObserver(&recorder);
    }
    ~FakeClient() { network->conversations.removeObserver(&recorder); }

    // A live link, signed on as ownNick (empty: still signing on).
    void goOnline(const QString& ownNick = QStringLiteral("me")) {
        network->startConnecting();
        network->linkOpened();
        network->server.ownNick = ownNick;
        if (!ownNick.isEmpty()) network->signedOn();
    }
    // No link: the socket is closed.
    void goOffline() { network->linkClosed(); }

    // Forgets what was shown, sent, played and asked so far.
    void clearRecords() {
        recorder.shown.clear();
        recorder.colours.clear();
        recorder.lines.clear();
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
                network->server.ownNick = value;
            else
                set(name.toLatin1().constData(), isNumber ? QVariant(number) : QVariant(value));
        }
    }
    // Our own join of a channel with its names reply ("@op +voice user ...").
    void joinChannel(const QByteArray& channel, const QByteArray& names) {
        const QByteArray nick = network->server.ownNick.toUtf8();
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
    void receive(QByteArrayView bytes) { network->receiveBytes(bytes); }
    // One line; the CR LF is added.
    void line(const QByteArray& text) { receive(text + "\r\n"); }

    // The user selects a tab ("" is the status tab) and enters a line in it.
    void type(const QString& conversation, const QString& text) {
        network->conversations.setCurrentIndex(qMax(0, indexOf(conversation)));
        FakeInputBox box;
        box.text = text;
        submitInput(*network, box);
    }

    int indexOf(const QString& conversation) const {
        return network->conversations.findConversation(conversation);
    }
    // The lines of a conversation ("" is the status tab); empty when there is no such tab.
    QStringList lines(const QString& conversation = QString()) const {
        const int index = indexOf(conversation);
        return index < 0 ? QStringList() : HeadlessClient::lines(index);
    }
    QString lastLine(const QString& conversation = QString()) const {
        const QStringList all = lines(conversation);
        return all.isEmpty() ? QString() : all.last();
    }
    quint32 lastColour(const QString& conversation = QString()) const {
        const int index = indexOf(conversation);
        const TextView* view = index < 0 ? nullptr : network->conversations.textViewAt(index);
        return view && view->lineCount() ? view->lineColour(view->lineCount() - 1) : 0;
    }
    // Every line of every conversation, as "name|text" (the status tab as "|text").
    QStringList allLines() const {
        QStringList out;
        const ConversationSet& set = network->conversations;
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
        if (const NickList* list = network->conversations.nickListByName(channel))
            for (int i = 0; i < list->count(); ++i)
                out << list->row(i).text;
        return out;
    }
    quint32 colourOf(int colourClass) const { return network->env.colour(colourClass); }
};

// One setting as stored: a number or a text.
struct Setting {
    const char* name{};
    QVariant value{};
};

// A line a case expects to be shown.
struct ShownLine {
    QString in{};                // the conversation; left unset: the status tab
    QString text{};              // as shown, without the time stamp (the fixture turns it off)
    std::optional<int> colour{}; // the colour class; left unset: the colour is not checked
};

// The rows of a channel's nick list as displayed, in order.
struct NickRows {
    QString channel{};
    QStringList rows{};
};

// One server line and everything it must do, for a table of such cases: fill it with
// designated initialisers, naming only what matters. What happens is compared in full, so
// a list left unset means "nothing": no line shown, nothing sent, no sound. The scene
// (ownNick, settings, earlier lines) left unset is the fixture's as it stands, and a model
// effect left unset (nicks) is not checked.
struct ServerLineCase {
    const char* name = "";            // the row's name
    std::optional<QString> ownNick{}; // the confirmed nick beforehand; "" while signing on
    QList<Setting> settings{};        // written before the earlier lines
    QList<QByteArray> before{};       // earlier lines; what they show, send and play is forgotten
    QString typedIn{};                // the tab .typed is entered in ("": the status tab)
    QString typed{};                 // a line the user enters after them; its effects forgotten too
    QByteArray line{};               // the line under test, without its CR LF
    QList<ShownLine> shown{};        // every line shown, in order
    QStringList sent{};              // every line sent, in order, without the LF
    QStringList sounds{};            // every event sound played, in order ("join", "query", ...)
    std::optional<NickRows> nicks{}; // a nick list afterwards
};
Q_DECLARE_METATYPE(ServerLineCase)

// The rows of a data function: one column, "testCase", each row named as its case is.
inline void addServerLineCases(std::initializer_list<ServerLineCase> cases) {
    QTest::addColumn<ServerLineCase>("testCase");
    for (const ServerLineCase& c : cases)
        QTest::newRow(c.name) << c;
}

// How a failure message names a conversation and a colour.
inline QString conversationLabel(const QString& name) {
    return name.isEmpty() ? QStringLiteral("(status)") : name;
}
inline QString colourLabel(quint32 colour) {
    return QStringLiteral("0x%1").arg(colour, 6, 16, QLatin1Char('0'));
}

// Everything the last line did, for a failure message: each line shown (conversation, colour,
// text), each line sent, each sound played.
inline QString describeRecords(const FakeClient& fake) {
    QString out = QStringLiteral("shown (conversation | colour | text):\n");
    for (const LineRecorder::Line& line : fake.recorder.lines)
        out += QStringLiteral("  %1 | %2 | %3\n")
                   .arg(conversationLabel(line.conversation), colourLabel(line.colour), line.text);
    out += QStringLiteral("sent:\n");
    for (const QString& line : fake.transport.sent)
        out += QStringLiteral("  ") + line + QLatin1Char('\n');
    out += QStringLiteral("sounds: ") + fake.sound.events.join(QLatin1Char(' '));
    return out;
}

// Runs the current row of a table of ServerLineCase on the given client; on a mismatch the
// row fails naming the first difference and listing all it did.
inline void checkServerLineCase(FakeClient& fake) {
    QFETCH(ServerLineCase, testCase);
    const ServerLineCase& c = testCase;
    if (c.ownNick) fake.network->server.ownNick = *c.ownNick;
    for (const Setting& setting : c.settings)
        fake.set(setting.name, setting.value);
    for (const QByteArray& earlier : c.before)
        fake.line(earlier);
    if (!c.typed.isEmpty()) fake.type(c.typedIn, c.typed);
    fake.clearRecords();
    fake.line(c.line);

    QStringList differences;
    const QList<LineRecorder::Line>& shown = fake.recorder.lines;
    for (qsizetype i = 0; i < qMax(shown.size(), c.shown.size()); ++i) {
        const QString number = QString::number(i + 1);
        if (i >= shown.size()) {
            differences << QStringLiteral("line %1 not shown: %2").arg(number, c.shown[i].text);
            break;
        }
        if (i >= c.shown.size()) {
            differences << QStringLiteral("line %1 not expected: %2").arg(number, shown[i].text);
            break;
        }
        const ShownLine& expected = c.shown[i];
        if (shown[i].conversation != expected.in || shown[i].text != expected.text)
            differences << QStringLiteral("line %1: expected \"%2\" in %3")
                               .arg(number, expected.text, conversationLabel(expected.in));
        else if (expected.colour && shown[i].colour != fake.colourOf(*expected.colour))
            differences << QStringLiteral("line %1: expected the colour of class %2 (%3)")
                               .arg(number, QString::number(*expected.colour),
                                    colourLabel(fake.colourOf(*expected.colour)));
    }
    if (fake.transport.sent != c.sent)
        differences << QStringLiteral("sent: expected ") + c.sent.join(QStringLiteral(" / "));
    if (fake.sound.events != c.sounds)
        differences << QStringLiteral("sounds: expected ") + c.sounds.join(QLatin1Char(' '));
    if (c.nicks && fake.nicks(c.nicks->channel) != c.nicks->rows)
        differences << QStringLiteral("nick list of %1: expected %2, got %3")
                           .arg(c.nicks->channel, c.nicks->rows.join(QLatin1Char(' ')),
                                fake.nicks(c.nicks->channel).join(QLatin1Char(' ')));
    if (!differences.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1\nafter %2\n%3")
                             .arg(differences.join(QLatin1Char('\n')), QString::fromUtf8(c.line),
                                  describeRecords(fake))));
}
