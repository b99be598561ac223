#pragma once
// Where a text view's older lines live once they leave its window of recent lines: the view
// keeps only the newest lines in memory and asks its archive for the others when they are
// scrolled to or searched. Line numbers are the view's own: lines the archive held before
// the view opened come first (0 .. earlierLines() - 1), then the view's lines in order.
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

struct TextMatch;

struct ArchivedLine {
    QString text; // with its formatting codes
    quint32 colour = 0;
};

class LineArchive {
  public:
    virtual ~LineArchive() = default;
    // Lines stored before the view opened.
    virtual int earlierLines() const = 0;
    // How many of the view's lines, from line 0, are safely stored: only those may leave
    // its memory.
    virtual int storedLines() const = 0;
    // Asks for lines [first, first + count); they come later through the receiver, on the
    // view's thread.
    virtual void requestLines(int first, int count) = 0;
    // The nearest match of needle, ignoring case, in lines [0, end): forward from
    // character index of line, or backwards from it; line -1 when none.
    virtual TextMatch find(QStringView needle, int line, int index, bool backwards,
                           int end) const = 0;

    using Receiver = std::function<void(int first, std::vector<ArchivedLine> lines)>;
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

  protected:
    void deliver(int first, std::vector<ArchivedLine> lines) const {
        if (receiver_) receiver_(first, std::move(lines));
    }

  private:
    Receiver receiver_;
};
