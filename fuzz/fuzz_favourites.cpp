// The favourites file under arbitrary bytes: loading never crashes, and what the menu shows
// is what the file keeps, through an added and a removed sentence: loading the file again
// gives the same sentences.
//
// Input: the position of the sentence to remove, the sentence to add (a length byte and its
// bytes, without line ends as the prompt gives it), then the bytes of favorites.txt.
#include "FuzzSupport.h"
#include "commands/Favourites.h"

using fuzz::check;

namespace {
void checkReloads(const Favourites& favourites, const QString& path) {
    Favourites again;
    again.load(path);
    check(again.sentences() == favourites.sentences());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const int removeAt = input.byte();
    QString sentence = input.text().left(FavouriteSentenceLimit - 1);
    sentence.removeIf([](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
    const QString path = fuzz::pathIn("favorites.txt");
    fuzz::writeFile(path, input.rest());

    Favourites favourites;
    const int count = favourites.load(path);
    check(count == favourites.count());
    for (int i = 0; i < qMin(count, 120); ++i) // the menu's ids, past the first overflow
        check(favouriteIndex(favouriteId(i), count) == i);

    const int added = favourites.add(sentence);
    check(added == count + (sentence.isEmpty() ? 0 : 1));
    if (!sentence.isEmpty()) checkReloads(favourites, path);
    check(favourites.remove(removeAt) == added - (removeAt < added ? 1 : 0));
    if (removeAt < added) checkReloads(favourites, path);
    return 0;
}
