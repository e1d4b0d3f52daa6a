#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "installpaths.h"

namespace Translations {

void install(QCoreApplication &app, const QStringList &uiLanguages)
{
    for (const QString &language : uiLanguages) {
        // Someone who lists English before another language wants English, even
        // though there is no file for it.
        const QLocale locale(language);
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return;
        auto *own = new QTranslator(&app);
        if (!own->load(QStringLiteral("solvane_") + locale.name(), InstallPaths::translations())) {
            delete own;
            continue;
        }
        app.installTranslator(own);
        auto *qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_") + locale.name(),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(qt);
        else
            delete qt;
        return;
    }
}

} // namespace Translations
