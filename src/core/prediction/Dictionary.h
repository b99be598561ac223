#pragma once
// The dictionary as the client uses it: in the "dictpath" directory, failures in the
// client's error log, a damaged file announced in the status tab.
#include "prediction/DictionaryFile.h"

struct Network;

DictionaryPlace dictionaryPlaceOf(Network& network);

// Start-up: copies dict.dat to dict_old.dat unless "whspback" is 0, then creates the
// dictionary when it is missing or empty and makes sure the seed words are in it.
void openDictionaryAtStartUp(Network& network);

// Teaches the words of a text the user sent, when "whspteach" is not 0.
void teachSentText(Network& network, QStringView text);
