#include "unsavedscripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "scriptstore.h"

namespace UnsavedScripts {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("UnsavedScripts", text);
}
} // namespace

Prompts dialogs(QWidget *parent)
{
    Prompts p;
    p.ask = [parent](const QString &message) {
        QMessageBox box(QMessageBox::Warning, tr("Quit Solvane"),
                        tr("Your scripts could not be saved."), QMessageBox::NoButton, parent);
        box.setInformativeText(
            message + u'\n' + u'\n' +
            tr("If you quit now, the changes since the last successful save are lost. You can "
               "save a copy of all your scripts somewhere else first."));
        QPushButton *copy = box.addButton(tr("Save a Copy…"), QMessageBox::AcceptRole);
        QPushButton *quit = box.addButton(tr("Quit Without Saving"), QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(copy);
        box.exec();
        if (box.clickedButton() == copy)
            return Choice::SaveCopy;
        if (box.clickedButton() == quit)
            return Choice::QuitWithoutSaving;
        return Choice::Cancel;
    };
    p.chooseCopyPath = [parent] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(parent, tr("Save a copy of your scripts"),
                                            QDir(folder).filePath(QStringLiteral("scripts.json")),
                                            tr("Scripts (*.json)"));
    };
    p.tell = [parent](const QString &message) {
        QMessageBox::warning(parent, tr("Save a copy of your scripts"), message);
    };
    return p;
}

bool mayQuit(ScriptStore &store, const Prompts &prompts)
{
    if (store.saveError().isEmpty() || store.save())
        return true;
    for (;;) {
        switch (prompts.ask(store.saveError())) {
        case Choice::Cancel:
            return false;
        case Choice::QuitWithoutSaving:
            return true;
        case Choice::SaveCopy: {
            const QString path = prompts.chooseCopyPath();
            if (path.isEmpty())
                continue;
            QString error;
            if (store.saveCopy(path, &error))
                return true;
            prompts.tell(tr("The copy could not be saved to %1 (%2).")
                             .arg(QDir::toNativeSeparators(path), error));
            continue;
        }
        }
    }
}

} // namespace UnsavedScripts
