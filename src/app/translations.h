#pragma once

#include <QList>
#include <QStringList>

class QCoreApplication;
class QTranslator;

// The interface in the user's language: Solvane's own texts and Qt's standard ones
// (dialog buttons), chosen from the system locale (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG). English is the language of the code; its file holds only the plural forms.
namespace Translations {

// Installs the translation from folder for the first of the user's languages that
// is English or has one, English when none has. Returns the translators installed,
// owned by app (deleting one uninstalls it).
QList<QTranslator *> install(QCoreApplication &app, const QStringList &uiLanguages,
                             const QString &folder);

} // namespace Translations
