/*
 * Connects the on-disk dictionary to one network. A DictionaryPlace is built from the network's
 * settings and error log, and start-up preparation and learning of sent text go through it. Each
 * call builds a fresh place, so the directory setting is read again every time.
 */
#include "Dictionary.h"

#include "Network.h"
#include "conversations/OutputPipeline.h"

#include <QCoreApplication>

DictionaryPlace dictionaryPlaceOf(Network& network) {
    DictionaryPlace place;
    place.directory = network.env.settings.dictDir();
    place.errorLog = &network.env.errorLog;
    // Captures the network by reference, so the place must not outlive the network.
    place.damagedFileSetAside = [&network] {
        showLine(network, QString(),
                 QCoreApplication::translate(
                     "Dictionary", "*** The dictionary file was damaged; it is kept as %1 and a "
                                   "new dictionary was started")
                     .arg(DictFormat::DamagedName),
                 inClass(ClassInfo));
    };
    return place;
}

void openDictionaryAtStartUp(Network& network) {
    const DictionaryPlace place = dictionaryPlaceOf(network);
    // The backup runs first, so dict_old.dat keeps the file as it was before the seed words are
    // learned or a damaged file is set aside.
    if (network.env.settings.readNumber(QStringLiteral("whspback")) != 0) backupDictionary(place);
    prepareDictionary(place, false);
}

void teachSentText(Network& network, QStringView text) {
    if (network.env.settings.readNumber(QStringLiteral("whspteach")) != 0)
        learnWords(dictionaryPlaceOf(network), text);
}
