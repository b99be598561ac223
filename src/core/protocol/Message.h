#pragma once
// The current server message: at most four fields of one received line.
#include <QString>
#include <array>

struct FieldList {
    std::array<QString, 4> fields;
    int count = 0;
    // The line's message tags ("time=...;msgid=..."), without the leading "@"; empty when it
    // has none. They never count as a field.
    QString tags;

    // Field n, or the empty text for a field the line does not have.
    const QString& getField(int n) const {
        static const QString empty;
        return (n >= 0 && n < count) ? fields[size_t(n)] : empty;
    }
};

// Splits one line (no CR or LF) into at most four fields; returns the field count.
// Each field loses one leading colon; the fourth field holds the rest of the line.
int splitFields(QStringView line, FieldList& message);

// The value of one message tag, unescaped; empty when the tags do not hold it.
QString tagValue(QStringView tags, QStringView key);
// The tags the handling of every line looks at, unescaped, read in one pass.
struct LineTags {
    QString time;  // when the server saw the line (server-time)
    QString msgid; // the server's id of the line
    QString batch; // the reference of the batch it belongs to
};
LineTags readLineTags(QStringView tags);
// Cuts the tags off a line that starts with "@": the rest of the line is returned.
QStringView takeTags(QStringView line, QString& tags);

// Removes trailing spaces (U+0020 only).
QStringView trimRight(QStringView text);
void trimRight(QString& text);

// Copies the text before the first separator (or all of it) into destination and
// returns the position just after the separator, or the source's length when there is none.
qsizetype splitAtChar(QString& destination, QStringView source, QChar separator);
inline qsizetype splitAtExclam(QString& destination, QStringView source) {
    return splitAtChar(destination, source, QLatin1Char('!'));
}
inline qsizetype splitAtAt(QString& destination, QStringView source) {
    return splitAtChar(destination, source, QLatin1Char('@'));
}

// Receives each complete line's fields.
class LineDispatcher {
  public:
    virtual ~LineDispatcher() = default;
    virtual void dispatchServerLine(const FieldList& message, int count) = 0;
};

// The receive assembly buffer: received text is appended, complete lines are cut out
// and dispatched, and an unfinished tail waits for the next block.
class LineAssembler {
  public:
    // Longest line kept, in UTF-16 units, not counting its message tags: a 2048-unit buffer
    // less its terminator. A longer line is cut to this length; the rest up to its LF is
    // dropped.
    static constexpr qsizetype MaxLine = 2047;
    // Room for a line's message tags ("@" to the space after them) on top of MaxLine: servers
    // may send up to 8191 bytes of them.
    static constexpr qsizetype MaxTags = 8191;
    // Longest received line kept, tags included; what follows the tags is then cut to MaxLine.
    static constexpr qsizetype MaxTaggedLine = MaxTags + MaxLine;

    // Appends received text. While an over-long line is being dropped, text up to its LF is
    // skipped.
    void append(QStringView text);
    // Cuts and dispatches every complete line. Returns 1 when nothing is left over,
    // 0 when an unfinished tail was kept.
    int dispatchLines(LineDispatcher& dispatcher);
    void clear();
    const QString& pending() const { return pending_; }

  private:
    void dispatchLine(LineDispatcher& dispatcher, QStringView line);

    QString pending_;
    bool dropping_ = false; // the unfinished line was cut at MaxTaggedLine; skip to its LF
    FieldList message_;
};
