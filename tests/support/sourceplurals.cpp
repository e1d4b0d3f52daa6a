/*
 * Loads the built solvane_en translation and installs it; if loading fails, nothing is installed.
 */
#include "sourceplurals.h"

#include <QCoreApplication>
#include <QTranslator>

bool installSourcePlurals()
{
    // Static, because the application keeps only a pointer to it.
    static QTranslator translator;
    return translator.load(QStringLiteral("solvane_en"),
                           QStringLiteral(SOLVANE_BUILD_TRANSLATIONS)) &&
           QCoreApplication::installTranslator(&translator);
}
