#pragma once
// The main window's title: where the user is, most particular first, then the program's
// name ("#chat - Kelpy", later "#chat - Libera.Chat - Kelpy").
#include <QStringList>

// The non-empty parts joined by " - ", followed by the program's name.
QString windowTitleOf(const QStringList& parts);
