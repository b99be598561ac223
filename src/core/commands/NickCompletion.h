#pragma once
// Tab completion of nicks in the input box. The word before the caret is completed from the
// current conversation's nicks (a channel's nick list, a private conversation's partner),
// matched ignoring case, those who spoke most recently first; Tab again replaces the
// completion by the next match, round and round. A completed nick at the start of the line
// is followed by ": ", elsewhere by " ".
#include <QString>
#include <QStringList>

struct Network;

// The nicks Tab offers in conversation index, in the order it offers them: the channel's
// recent speakers (newest first) who are still in its list, then the rest of the list in its
// own order; never our own nick. A private conversation offers its partner.
QStringList completionNicks(const Network& network, int index);

// Files nick as the newest speaker in conversation (a channel); a short list is kept.
void noteSpeaker(Network& network, const QString& conversation, const QString& nick);

class NickCompletion {
  public:
    // Completes or cycles in text with the caret at caret; both are updated. nicks is asked
    // for only when a new completion starts. False when there is nothing to complete (no word
    // before the caret, or no nick starts with it): text and caret are left alone.
    template <typename Nicks> bool complete(QString& text, int& caret, Nicks nicks) {
        if (!continues(text, caret) && !start(text, caret, nicks())) return false;
        apply(text, caret);
        return true;
    }
    // True when text and caret are as the last completion left them: Tab cycles on.
    bool continues(const QString& text, int caret) const;
    // True when the word before the caret starts one of the nicks (in any case).
    static bool canStart(const QString& text, int caret, const QStringList& nicks);

  private:
    bool start(const QString& text, int caret, const QStringList& nicks);
    void apply(QString& text, int& caret);

    QStringList matches_;
    int index_ = 0;
    int wordStart_ = 0;
    int replacedEnd_ = 0; // the end of what the last completion put in
    QString lastText_;
};
