#pragma once
// Spell checking in a one-line field: each change of its text underlines the misspelt words
// (see spellableWords), and the field's context menu offers the suggestions for the word
// under the pointer and "Add to dictionary". Nicks of the conversation and words of the
// learning dictionary are never marked. The dictionary's language is the "spelllang"
// setting, else the user's locale; "nospell" at 1 switches checking off.
#include "spelling/SpellDictionary.h"
#include "spelling/SpellWords.h"

#include <QObject>
#include <functional>

struct Network;
class QLineEdit;
class QMenu;

class FieldSpellCheck : public QObject {
    Q_OBJECT
  public:
    // network: whose settings and learning dictionary are used; nicks: the conversation's.
    FieldSpellCheck(QLineEdit& field, Network& network, std::function<QStringList()> nicks);

    // The words underlined now.
    const QList<WordSpan>& misspelt() const { return misspelt_; }
    // Puts the suggestions for a misspelt word at the text position, and "Add to
    // dictionary", above the menu's items. False when the position is on no misspelt word.
    bool addSuggestions(QMenu& menu, int position);
    // Checks the text again (the settings or the dictionaries changed).
    void recheck();
    // The file of the user's own words, one a line, in the install directory.
    QString wordListPath() const;

  private:
    bool wantsChecking();
    bool isMisspelt(const QString& word, const QStringList& nicks);
    void underline();
    void replaceWord(const WordSpan& word, const QString& replacement);
    void addToDictionary(const QString& word);
    void loadWordList();

    QLineEdit& field_;
    Network& network_;
    std::function<QStringList()> nicks_;
    SpellDictionary dictionary_;
    QStringList installed_; // the dictionaries found at start
    QList<WordSpan> misspelt_;
};
