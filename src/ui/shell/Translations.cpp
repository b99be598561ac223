/*
 * Loads the program's translation for the default locale from the first folder holding one, and
 * only then Qt's base translation from Qt's own path. Both translators are children of the
 * application; a failed load deletes its translator, and without an own translation nothing is
 * installed and an empty string is returned.
 */
#include "shell/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString installTranslations(QCoreApplication& app, const QStringList& folders) {
    const QLocale locale;
    auto* own = new QTranslator(&app);
    bool loaded = false;
    for (const QString& folder : folders) {
        if (own->load(locale, QStringLiteral("kelpy"), QStringLiteral("_"), folder)) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return own->language();
}
