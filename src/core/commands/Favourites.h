#pragma once
// The favourite sentences: "favorites.txt" in the install folder, one sentence a line, each
// line ending in CR LF, in the locale's encoding. The Favorites menu shows them after its
// fixed items; every change is saved at once, so file and menu always agree.
#include <QString>
#include <QStringList>

class ErrorLog;

constexpr int FavouriteAddId = 40298;
constexpr int FavouriteRemoveId = 40299;
constexpr int FavouriteSentenceLimit = 64; // the Add prompt's limit

// The command id of the sentence at index: 40200 upward for the first 98; further ones
// continue from 41000, clear of every fixed command id.
int favouriteId(int index);
// The index of the sentence with that command id, or -1.
int favouriteIndex(int id, int count);

class Favourites {
  public:
    explicit Favourites(ErrorLog* log = nullptr) : log_(log) {}

    // Reads the file, creating it empty when absent. Every line is kept as it is: a last
    // line without a line end too, and lines ending in LF alone. No file: no sentences.
    int load(const QString& path);
    // Replaces the file with the sentences, each followed by CR LF; never half written.
    bool save() const;

    const QStringList& sentences() const { return sentences_; }
    int count() const { return int(sentences_.size()); }
    // Appends a sentence (an empty one is not added) and saves. Returns the new count.
    int add(const QString& sentence);
    // Removes the sentence at index and saves; the ones behind it move up by one id.
    int remove(int index);

  private:
    ErrorLog* log_;
    QString path_;
    QStringList sentences_;
};
