#include "Dictionary.h"

#include "Client.h"
#include "conversations/OutputPipeline.h"

DictionaryPlace DictionaryPlaceOf(Client& client) {
    DictionaryPlace place;
    place.directory = client.settings.GetDictDir();
    place.errorLog = &client.errorLog;
    place.damagedFileSetAside = [&client] {
        RIDodajLinie(client, QString(),
                     QStringLiteral("*** The dictionary file was damaged; it is kept as %1 and a "
                                    "new dictionary was started")
                         .arg(DictFormat::DamagedName),
                     client.colour(ClassInfo));
    };
    return place;
}

void OpenDictionaryAtStartUp(Client& client) {
    const DictionaryPlace place = DictionaryPlaceOf(client);
    if (client.settings.RegCzytajLONG(QStringLiteral("whspback")) != 0)
        DbBackup(place);
    DbTworzSlownik(place, false);
}

void TeachSentText(Client& client, QStringView text) {
    if (client.settings.RegCzytajLONG(QStringLiteral("whspteach")) != 0)
        DbUczTekst(DictionaryPlaceOf(client), text);
}
