#pragma once
// A Hunspell dictionary of one language ("en_US": en_US.aff and en_US.dic in a "hunspell"
// folder of the system's data folders), with the user's own words added.
#include <QHash>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class Hunspell;

class SpellDictionary {
  public:
    SpellDictionary();
    ~SpellDictionary();

    // The languages whose dictionaries are installed, sorted.
    static QStringList installedLanguages();
    // The dictionary for a language chosen in the options, or else the user's locale: the
    // exact one ("de_DE"), else one of the same language ("de_AT" for "de"), else none.
    static QString pickLanguage(const QString& chosen, const QStringList& localeNames,
                                const QStringList& installed);

    // Loads the language's dictionary (nothing when it is loaded already); false when it
    // is not installed or cannot be read, and nothing is checked then.
    bool load(const QString& language);
    QString language() const { return language_; }
    bool isLoaded() const { return hunspell_ != nullptr; }

    bool isCorrect(const QString& word);
    QStringList suggestions(const QString& word) const;
    // Taken as correct from now on (not stored: the caller keeps the user's word list).
    void addWord(const QString& word);

  private:
    std::optional<std::string> encoded(const QString& word) const;

    std::unique_ptr<Hunspell> hunspell_;
    QString language_;
    QString encoding_;
    QHash<QString, bool> known_; // words checked already, and the answer
};
