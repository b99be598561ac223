#pragma once
// The ignore, highlight and notify lists: texts of items, each followed by one space, at
// most 1000 characters. An item is the run before a space (two spaces make an empty item;
// text after the last space is no item) and matches a name of the same length, ignoring case.
#include <QString>
#include <QStringView>

class Settings;

constexpr int SpecialListRoomBytes = 2002;
constexpr qsizetype SpecialListMaxChars = 1000;

// Position of the first item matching the name, counting every item from 0; -1 when none.
int findInList(QStringView name, QStringView list);
// Position of the name in the stored list, or -1. With a flag named, a flag that reads
// exactly 0 switches the list off (-1 for every name); an absent flag counts as on.
int findInSpecialList(const Settings& settings, const QString& name, const QString& flagName,
                      const QString& listName);
// Switches the list on and appends the name unless it is there or the list would exceed
// 1000 characters.
int addToSpecialList(Settings& settings, const QString& name, const QString& listName);
// Removes the first item matching the name, with its space.
int removeFromSpecialList(Settings& settings, const QString& name, const QString& listName);
