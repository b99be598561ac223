#pragma once
// The narrow interfaces through which the engine reaches the outside world.
// The program backs them with widgets, sockets and the system clock; tests use fakes.
// A method added here later gets a default body, so existing fakes keep compiling.

#include <QDateTime>
#include <QString>
#include <QStringList>

// What a text prompt shows and accepts: its caption and labels (a second label makes it a
// two-field prompt), the longest answer and whether an empty answer may be confirmed.
struct Prompt {
    int type = 0; // the command the prompt serves
    QString caption;
    QString label;
    QString secondLabel;
    int maxLength = 250;
    bool emptyAllowed = false;
    bool twoFields() const { return !secondLabel.isEmpty(); }
};

// Message boxes and prompts. The engine never opens a window itself.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A message box with only an OK button.
    virtual void messageBox(const QString& text, const QString& caption) = 0;
    // A pick-one list (the removal prompt): the index chosen, or -1 when cancelled.
    virtual int chooseFromList(const QString& caption, const QStringList& items) {
        Q_UNUSED(caption);
        Q_UNUSED(items);
        return -1;
    }
    // The pick-one removal list with a label above the rows: the index chosen, or -1.
    virtual int chooseToRemove(const QString& caption, const QString& label,
                               const QStringList& items) {
        Q_UNUSED(label);
        return chooseFromList(caption, items);
    }
    // A one-line text prompt: true with the answer, false when cancelled.
    virtual bool promptText(const QString& caption, const QString& label, QString& answer) {
        Q_UNUSED(caption);
        Q_UNUSED(label);
        Q_UNUSED(answer);
        return false;
    }
    // A yes/no question: true for yes. Without a way to ask, the answer is no.
    virtual bool confirm(const QString& text, const QString& caption) {
        Q_UNUSED(text);
        Q_UNUSED(caption);
        return false;
    }
    // A file to open (for sending): true with its path, false when cancelled.
    virtual bool chooseFileToOpen(const QString& caption, QString& path) {
        Q_UNUSED(caption);
        Q_UNUSED(path);
        return false;
    }
    // The one-field prompt: true with the answer on OK, false when cancelled.
    virtual bool askText(const Prompt& prompt, QString& answer) {
        return promptText(prompt.caption, prompt.label, answer);
    }
    // The two-field prompt: true with both answers on OK, false when cancelled.
    virtual bool askTwo(const Prompt& prompt, QString& first, QString& second) {
        Q_UNUSED(prompt);
        Q_UNUSED(first);
        Q_UNUSED(second);
        return false;
    }
};

// Plays a wave file asynchronously. The decision which file an event plays is the engine's.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Returns false when the file could not be played.
    virtual bool play(const QString& path) = 0;
};

// Local time and UTC seconds.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
    virtual qint64 unixTimeNow() const { return now().toSecsSinceEpoch(); }
    // The local time at an instant, in milliseconds since the epoch.
    virtual QDateTime localTimeAt(qint64 msSinceEpoch) const {
        return QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
    }
};

// The system's local time. Converting to local time asks the C library, which looks at the
// time zone file each time; lines are stamped many thousands of times a second in a burst,
// now or at the times a server's history names. So the clock's own offset from UTC is worked
// out once a second, and the offset at other instants is kept for a quarter of an hour at a
// time when both ends of it have the same offset: offsets change at most once in such a span,
// and a span holding a change (daylight saving) is worked out a second at a time. Every stamp
// still shows the local time, and a new time zone is seen within a second.
class SystemClock : public Clock {
  public:
    QDateTime now() const override;
    qint64 unixTimeNow() const override;
    QDateTime localTimeAt(qint64 msSinceEpoch) const override;

  private:
    // Seconds [from, to) that share one offset from UTC.
    struct OffsetSpan {
        qint64 from = 0;
        qint64 to = 0; // exclusive: empty until first used
        int offset = 0;
    };
    mutable OffsetSpan nowSpan_;   // one second of the clock's own readings
    mutable OffsetSpan otherSpan_; // the instants others name (a server's times)
};

// Non-negative pseudo-random numbers, like the C library's rand().
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int rand() = 0;
};

class SystemRandom : public RandomSource {
  public:
    int rand() override;
};

// The send side of the one connection: text (without line end) goes out followed by LF.
// Returns the last send result, -1 on failure.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual int send(const QString& text) = 0;
    // The local address of the connection (numeric text), as the server sees us; empty
    // when there is none. Direct transfers offer it to peers.
    virtual QString localAddress() const { return {}; }
};
