#pragma once
// The program's texts in the user's language: the desktop's LANGUAGE list, else its locale.
// Kelpy's own translation comes from the first folder that has one for that language, and
// Qt's (its standard buttons) from Qt's folder. A missing or unreadable file leaves the
// English texts.
#include <QStringList>

class QCoreApplication;

// Installs the translators into the application; returns the language used ("de"), empty
// for English.
QString installTranslations(QCoreApplication& app, const QStringList& folders);
