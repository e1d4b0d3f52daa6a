/*
 * Picks one interface language by walking the user's list in order and installs its translators on
 * the application. The first language with its own file wins and brings Qt's texts along; English
 * ends the search early and is also the fallback.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

namespace {
QTranslator *load(QCoreApplication &app, const QString &name, const QString &folder)
{
    // Parented to the application, which therefore deletes it at exit.
    auto *translator = new QTranslator(&app);
    // load() falls back from solvane_de_AT to solvane_de by itself.
    if (!translator->load(name, folder)) {
        // Deleted at once, or each language without a file would leave an unused translator on the
        // application.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
} // namespace

QList<QTranslator *> install(QCoreApplication &app, const QStringList &uiLanguages,
                             const QString &folder)
{
    QList<QTranslator *> installed;
    for (const QString &language : uiLanguages) {
        // Someone who lists English before another language wants English.
        const QLocale locale(language);
        // QLocale also gives C for a name it does not recognise, so such an entry ends the search
        // too.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            break;
        if (QTranslator *own = load(app, QStringLiteral("solvane_") + locale.name(), folder)) {
            installed << own;
            // Qt's file is optional: without it the language still counts as found.
            if (QTranslator *qt = load(app, QStringLiteral("qtbase_") + locale.name(),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                installed << qt;
            return installed;
        }
    }
    if (QTranslator *english = load(app, QStringLiteral("solvane_en"), folder))
        installed << english;
    return installed;
}

} // namespace Translations
