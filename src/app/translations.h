#pragma once

#include <QStringList>

class QCoreApplication;

// The interface in the user's language: Solvane's own texts and Qt's standard ones
// (dialog buttons), chosen from the system locale (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG). English, the language of the source, needs no file.
namespace Translations {

// Loads and installs the translations for the first of the user's languages that
// is English or has one; the translators live as long as the application.
void install(QCoreApplication &app, const QStringList &uiLanguages);

} // namespace Translations
