#include "Dictionary.h"

#include "Client.h"
#include "conversations/OutputPipeline.h"

DictionaryPlace dictionaryPlaceOf(Client& client) {
    DictionaryPlace place;
    place.directory = client.settings.dictDir();
    place.errorLog = &client.errorLog;
    place.damagedFileSetAside = [&client] {
        showLine(client, QString(),
                 QStringLiteral("*** The dictionary file was damaged; it is kept as %1 and a "
                                "new dictionary was started")
                     .arg(DictFormat::DamagedName),
                 client.colour(ClassInfo));
    };
    return place;
}

void openDictionaryAtStartUp(Client& client) {
    const DictionaryPlace place = dictionaryPlaceOf(client);
    if (client.settings.readNumber(QStringLiteral("whspback")) != 0) backupDictionary(place);
    prepareDictionary(place, false);
}

void teachSentText(Client& client, QStringView text) {
    if (client.settings.readNumber(QStringLiteral("whspteach")) != 0)
        learnWords(dictionaryPlaceOf(client), text);
}
