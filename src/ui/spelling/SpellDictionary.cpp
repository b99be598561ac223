/*
 * Finds Hunspell dictionaries as readable .dic/.aff pairs under each "hunspell" folder of the
 * generic data locations, picks a language, and checks words through one Hunspell instance. Words
 * are converted to the dictionary's declared encoding before every Hunspell call, and suggestions
 * are decoded back. A word that cannot be encoded counts as wrong and gets no suggestions.
 * isCorrect caches its answers in known_, which load clears and addWord overrides with true.
 */
#include "spelling/SpellDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <hunspell/hunspell.hxx>

namespace {
// Suggestions past this count are dropped.
constexpr int MaxSuggestions = 8;

QStringList dictionaryFolders() {
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                     QStringLiteral("hunspell"), QStandardPaths::LocateDirectory);
}

QString dictionaryPath(const QString& language) {
    // Folders are tried in QStandardPaths order; the first holding both readable files wins.
    for (const QString& folder : dictionaryFolders()) {
        const QString base = folder + QLatin1Char('/') + language;
        if (QFileInfo(base + QStringLiteral(".dic")).isReadable() &&
            QFileInfo(base + QStringLiteral(".aff")).isReadable())
            return base;
    }
    return {};
}
} // namespace

SpellDictionary::SpellDictionary() = default;
SpellDictionary::~SpellDictionary() = default;

QStringList SpellDictionary::installedLanguages() {
    QStringList languages;
    for (const QString& folder : dictionaryFolders()) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable)) {
            // completeBaseName strips only the last suffix, so "en_US.dic" gives "en_US".
            const QString language = file.completeBaseName();
            if (QFileInfo(file.path() + QLatin1Char('/') + language + QStringLiteral(".aff"))
                    .isReadable() &&
                !languages.contains(language))
                languages << language;
        }
    }
    languages.sort();
    return languages;
}

QString SpellDictionary::pickLanguage(const QString& chosen, const QStringList& localeNames,
                                      const QStringList& installed) {
    // An explicit choice is taken only when installed; it never falls back to the locale.
    if (!chosen.isEmpty()) return installed.contains(chosen) ? chosen : QString();
    for (QString name : localeNames) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (installed.contains(name)) return name;
        // E.g. "de-CH" becomes "de_CH"; when that is not installed, the prefix "de_" matches
        // "de_AT", and a bare "de" matches too, the first in installed's order winning.
        const QString prefix = name.section(QLatin1Char('_'), 0, 0) + QLatin1Char('_');
        for (const QString& language : installed)
            if (language.startsWith(prefix) || language == prefix.chopped(1)) return language;
    }
    return {};
}

bool SpellDictionary::load(const QString& language) {
    // Same language already loaded: hunspell_ and the added words are kept.
    if (language == language_ && hunspell_) return true;
    // All is reset before the lookup, so a failed load leaves no dictionary and isCorrect accepts
    // every word.
    hunspell_.reset();
    known_.clear();
    language_ = language;
    const QString base = language.isEmpty() ? QString() : dictionaryPath(language);
    if (base.isEmpty()) return false;
    auto hunspell =
        std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                   QFile::encodeName(base + QStringLiteral(".dic")).constData());
    // The encoding is the one declared in the .aff file.
    encoding_ = QString::fromStdString(hunspell->get_dict_encoding());
    // A dictionary in an encoding this build cannot convert would check garbage.
    if (!QStringEncoder(encoding_.toLatin1().constData()).isValid()) return false;
    // hunspell_ is set only after the encoding check; a rejected instance is destroyed with the
    // local pointer.
    hunspell_ = std::move(hunspell);
    return true;
}

std::optional<std::string> SpellDictionary::encoded(const QString& word) const {
    // A fresh encoder for each call, so no conversion state carries over between words.
    QStringEncoder encoder(encoding_.toLatin1().constData());
    const QByteArray bytes = encoder.encode(word);
    // A word the dictionary's encoding cannot hold is none of its words.
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

bool SpellDictionary::isCorrect(const QString& word) {
    if (!hunspell_) return true;
    // Cached answers, false ones included, are reused until load clears them or addWord overwrites
    // them.
    const auto known = known_.constFind(word);
    if (known != known_.cend()) return *known;
    const std::optional<std::string> bytes = encoded(word);
    // A word that cannot be encoded is false and is cached as such.
    const bool correct = bytes && hunspell_->spell(*bytes);
    known_.insert(word, correct);
    return correct;
}

QStringList SpellDictionary::suggestions(const QString& word) const {
    QStringList found;
    const std::optional<std::string> bytes = encoded(word);
    // No dictionary, or a word that cannot be encoded, gives an empty list.
    if (!hunspell_ || !bytes) return found;
    QStringDecoder decoder(encoding_.toLatin1().constData());
    for (const std::string& suggestion : hunspell_->suggest(*bytes)) {
        const QString text =
            decoder.decode(QByteArrayView(suggestion.data(), qsizetype(suggestion.size())));
        found << text;
        if (found.size() == MaxSuggestions) break;
    }
    return found;
}

void SpellDictionary::addWord(const QString& word) {
    // Set even with no dictionary loaded, but load clears known_, so words added before a load
    // must be added again.
    known_.insert(word, true);
    if (const std::optional<std::string> bytes = encoded(word); hunspell_ && bytes)
        hunspell_->add(*bytes);
}
