/*
 * Installs the translators for one list of preferred languages per data row, then compares eight
 * texts from the program and from Qt with what that language should give. The installation has to
 * come first, because the store, the tracker and the importer produce their texts at the moment
 * they are asked. The translators belong to the application object all rows share, so each row
 * ends by deleting its own before the next one starts.
 */
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "app/translations.h"
#include "core/script.h"
#include "core/scriptstore.h"
#include "core/wordtracker.h"
#include "import/scriptimport.h"

// The compiled translations from the build, and which one the user's languages pick,
// seen through a text with a count in each language's plural forms, and Qt's own
// texts (the standard buttons of its dialogs) in the same language. Core's texts are
// looked up as they are needed, so the welcome script a first run makes, the
// reading time and the voice problems come in the chosen language too.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs the two slots by the _data suffix: this one fills the table, then the other runs
    // once for each row.
    void languageAndPluralForms_data();
    void languageAndPluralForms();
};

void TestTranslations::languageAndPluralForms_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    // Zero has a column of its own because languages differ on it: French uses the singular, "0
    // mot", where German, Spanish and English use the plural.
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("readingTime");
    QTest::addColumn<QString>("welcome");
    QTest::addColumn<QString>("noMicrophone");
    QTest::addColumn<QString>("importProblem");
    QTest::newRow("German") << QStringList{"de-DE"} << "1 Wort"
                            << "2 Wörter"
                            << "0 Wörter"
                            << "Abbrechen"
                            << "etwa 2:36 zum Vorlesen"
                            << "Willkommen"
                            << "Es wurde kein Mikrofon gefunden."
                            << "Talk.pdf wurde nicht gefunden.";
    // A regional tag is enough to find the language: fr-CA here and fr-FR further down expect the
    // same texts.
    QTest::newRow("French") << QStringList{"fr-CA"} << "1 mot"
                            << "2 mots"
                            << "0 mot"
                            << "Annuler"
                            << "environ 2:36 de lecture à voix haute"
                            << "Bienvenue"
                            << "Aucun micro n’a été trouvé."
                            << "Talk.pdf est introuvable.";
    QTest::newRow("Spanish") << QStringList{"es"} << "1 palabra"
                             << "2 palabras"
                             << "0 palabras"
                             << "Cancelar"
                             << "unos 2:36 de lectura en voz alta"
                             << "Bienvenida"
                             << "No se encontró ningún micrófono."
                             << "No se encontró Talk.pdf.";
    QTest::newRow("English") << QStringList{"en-GB"} << "1 word"
                             << "2 words"
                             << "0 words"
                             << "Cancel"
                             << "about 2:36 to read aloud"
                             << "Welcome"
                             << "No microphone was found."
                             << "Talk.pdf was not found.";
    // English counts as a match in its own right. Were it treated as a language without a
    // translation, the search would go on to German.
    QTest::newRow("English before German") << QStringList{"en-US", "de-DE"} << "1 word"
                                           << "2 words"
                                           << "0 words"
                                           << "Cancel"
                                           << "about 2:36 to read aloud"
                                           << "Welcome"
                                           << "No microphone was found."
                                           << "Talk.pdf was not found.";
    // A language without a translation is passed over and the next in the list is used.
    QTest::newRow("no translation, then French") << QStringList{"ja-JP", "fr-FR"} << "1 mot"
                                                 << "2 mots"
                                                 << "0 mot"
                                                 << "Annuler"
                                                 << "environ 2:36 de lecture à voix haute"
                                                 << "Bienvenue"
                                                 << "Aucun micro n’a été trouvé."
                                                 << "Talk.pdf est introuvable.";
    // When nothing in the list matches, the texts are English, and a translator is still expected
    // to be installed.
    QTest::newRow("no translation at all") << QStringList{"ja-JP"} << "1 word"
                                           << "2 words"
                                           << "0 words"
                                           << "Cancel"
                                           << "about 2:36 to read aloud"
                                           << "Welcome"
                                           << "No microphone was found."
                                           << "Talk.pdf was not found.";
}

void TestTranslations::languageAndPluralForms()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, one);
    QFETCH(QString, two);
    QFETCH(QString, zero);
    QFETCH(QString, cancel);
    QFETCH(QString, readingTime);
    QFETCH(QString, welcome);
    QFETCH(QString, noMicrophone);
    QFETCH(QString, importProblem);
    // The build passes the directory of the compiled files in as a string literal, so the test
    // needs no installed program.
    const QList<QTranslator *> installed = Translations::install(
        *QCoreApplication::instance(), languages, QStringLiteral(SOLVANE_BUILD_TRANSLATIONS));
    QVERIFY(!installed.isEmpty());
    // The count picks the plural form and replaces %n. English needs a translator for this too:
    // the bare source text would give "1 words". The context has to be the one the text was
    // extracted under.
    auto words = [](int n) {
        return QCoreApplication::translate("ScriptListModel", "%n words", nullptr, n);
    };
    QCOMPARE(words(1), one);
    QCOMPARE(words(2), two);
    QCOMPARE(words(0), zero);
    // This context is Qt's own, so in the other languages the row passes only if Qt's translation
    // was installed beside the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    // 390 words at 150 a minute take 2.6 minutes, which is 2:36.
    QCOMPARE(Script::readingTime(390, 150.0), readingTime);
    // An empty directory makes the store behave as on a first run. It is declared before the store
    // so that it outlives it.
    const QTemporaryDir home;
    const ScriptStore firstRun(home.path());
    // value(0) gives a default script if the list is empty, so a missing welcome script fails the
    // comparison instead of reading past the end.
    QCOMPARE(firstRun.scripts().value(0).title, welcome);
    QCOMPARE(WordTracker::noMicrophone(), noMicrophone);
    ScriptImport::Outcome missing;
    // Only the kind of problem is set; the message takes the file's name from the path and leaves
    // "/nowhere/" out.
    missing.problem = ScriptImport::Problem::NotFound;
    QCOMPARE(ScriptImport::problemMessage(QStringLiteral("/nowhere/Talk.pdf"), missing),
             importProblem);
    // A translator's destructor removes it from the application, so the next row's languages are
    // not mixed with these.
    qDeleteAll(installed);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
