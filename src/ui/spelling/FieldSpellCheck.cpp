/*
 * Underlines misspelt words of a QLineEdit and adds spelling items to its context menu. Each
 * textChanged runs recheck. It asks wantsChecking to load the dictionary for the picked language
 * plus the user's word file, keeps in misspelt_ the spans that neither Hunspell, the nicks nor the
 * prediction dictionary accept, and hands them to the field as input-method formats.
 * addSuggestions relies on misspelt_ from the last recheck. Its actions call replaceWord, whose
 * edit causes a new recheck, or addToDictionary, which stores the word and rechecks.
 */
#include "spelling/FieldSpellCheck.h"

#include "Network.h"
#include "prediction/Dictionary.h"

#include <QCoreApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTextCharFormat>

namespace {
const QString WordListName = QStringLiteral("spelling.txt");
// Caps on one word of the user's file and on the file's size; longer lines are skipped and a
// larger file is ignored.
constexpr qsizetype LongestWord = 100;
constexpr qint64 LongestWordList = 1 << 20;
} // namespace

FieldSpellCheck::FieldSpellCheck(QLineEdit& field, Network& network,
                                 std::function<QStringList()> nicks)
    : QObject(&field), field_(field), network_(network), nicks_(std::move(nicks)),
      installed_(SpellDictionary::installedLanguages()) {
    connect(&field_, &QLineEdit::textChanged, this, &FieldSpellCheck::recheck);
}

QString FieldSpellCheck::wordListPath() const {
    return network_.env.settings.installDir() + WordListName;
}

bool FieldSpellCheck::wantsChecking() {
    const Settings& settings = network_.env.settings;
    if (settings.readNumber(QStringLiteral("nospell")) == 1) return false;
    // An explicit spelllang that is not installed gives an empty language; load then fails and
    // nothing is underlined.
    const QString language = SpellDictionary::pickLanguage(
        settings.readAddedString(QStringLiteral("spelllang"), 40),
        QLocale::system().uiLanguages() << QLocale::system().name(), installed_);
    // The dictionary loads only when the language changed or the last load failed. The word list
    // is reread after each successful load, because load drops the words added before.
    if (language != dictionary_.language() || !dictionary_.isLoaded()) {
        if (!dictionary_.load(language)) return false;
        loadWordList();
    }
    return true;
}

void FieldSpellCheck::loadWordList() {
    QFile file(wordListPath());
    // An unreadable or oversized file is ignored entirely, not read in part.
    if (!file.open(QIODevice::ReadOnly) || file.size() > LongestWordList) return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // trimmed also drops the carriage return of a file with CRLF line ends.
        const QString word = line.trimmed();
        if (!word.isEmpty() && word.size() <= LongestWord) dictionary_.addWord(word);
    }
}

bool FieldSpellCheck::isMisspelt(const QString& word, const QStringList& nicks) {
    // Cheapest first: the cached Hunspell answer, then a case-insensitive nick match, then the
    // network's prediction dictionary.
    if (dictionary_.isCorrect(word) || nicks.contains(word, Qt::CaseInsensitive)) return false;
    return !containsWord(dictionaryPlaceOf(network_), word);
}

void FieldSpellCheck::recheck() {
    // Cleared before the checks so that empty text or switched-off checking removes the old
    // underlines too.
    misspelt_.clear();
    const QString text = field_.text();
    if (!text.isEmpty() && wantsChecking()) {
        // With no nicks function, no nick is exempted.
        const QStringList nicks = nicks_ ? nicks_() : QStringList();
        for (const WordSpan& span : spellableWords(text))
            if (isMisspelt(text.mid(span.start, span.length), nicks)) misspelt_ << span;
    }
    underline();
}

// A line edit takes formats for its text only from the input method; an event with no text
// sets them and changes nothing else.
void FieldSpellCheck::underline() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    QList<QInputMethodEvent::Attribute> formats;
    // Starts are given relative to the caret, as the code subtracts it: a word at 4 with the caret
    // at 10 goes in at -6.
    const int caret = field_.cursorPosition();
    for (const WordSpan& span : misspelt_)
        formats << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                int(span.start) - caret, int(span.length), format);
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(&field_, &event);
}

bool FieldSpellCheck::addSuggestions(QMenu& menu, int position) {
    const QString text = field_.text();
    const WordSpan word = spellableWordAt(text, position);
    // Only spans marked by the last recheck get entries, and the clicked span must equal a stored
    // one.
    if (word.length == 0 || !misspelt_.contains(word)) return false;
    const QString misspelt = text.mid(word.start, word.length);
    // Null for an empty menu; insertActions then appends at the end.
    QAction* first = menu.actions().value(0);
    QList<QAction*> added;
    for (const QString& suggestion : dictionary_.suggestions(misspelt)) {
        QString shown = suggestion;
        // Doubling & keeps it from becoming a mnemonic; the lambda keeps the unescaped suggestion.
        auto* item = new QAction(shown.replace(QLatin1Char('&'), QStringLiteral("&&")), &menu);
        connect(item, &QAction::triggered, this,
                [this, word, suggestion] { replaceWord(word, suggestion); });
        added << item;
    }
    if (added.isEmpty()) {
        auto* none = new QAction(tr("(No suggestions)"), &menu);
        none->setEnabled(false);
        added << none;
    }
    auto* add = new QAction(tr("&Add to dictionary"), &menu);
    connect(add, &QAction::triggered, this, [this, misspelt] { addToDictionary(misspelt); });
    added << add;
    menu.insertActions(first, added);
    menu.insertSeparator(first);
    return true;
}

void FieldSpellCheck::replaceWord(const WordSpan& word, const QString& replacement) {
    // Selecting and then inserting replaces the word; the resulting textChanged runs recheck.
    field_.setSelection(int(word.start), int(word.length));
    field_.insert(replacement); // one step to undo
}

void FieldSpellCheck::addToDictionary(const QString& word) {
    dictionary_.addWord(word);
    QFile file(wordListPath());
    // A failed append is only logged; the word stays accepted for this session, having been added
    // above.
    if (!file.open(QIODevice::Append) || file.write((word + QLatin1Char('\n')).toUtf8()) < 0)
        network_.env.errorLog.logApiError(QStringLiteral("WriteFile"),
                                          QStringLiteral("AddToDictionary"));
    // The prediction dictionary learns it too.
    learnWord(dictionaryPlaceOf(network_), storableWord(word));
    // Drops the underline of the word just added, wherever it occurs in the field.
    recheck();
}
