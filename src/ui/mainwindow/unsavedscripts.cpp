/*
 * Decides whether the application may quit by flushing the store and, if that fails, asking the
 * user until an answer settles it. mayQuit() holds the loop and reaches the user only through the
 * three functions in Prompts, so other functions can take the place of the real dialogs. dialogs()
 * fills them with message boxes and a file chooser. A cancelled file choice or a failed copy leads
 * back to the question.
 */
#include "ui/mainwindow/unsavedscripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "core/scriptstore.h"

namespace UnsavedScripts {

// The functions keep the bare parent pointer, so a parent that is not null must outlive their use.
Prompts dialogs(QWidget *parent)
{
    Prompts p;
    p.ask = [parent](const QString &message) {
        QMessageBox box(
            QMessageBox::Warning, QCoreApplication::translate("UnsavedScripts", "Quit Solvane"),
            QCoreApplication::translate("UnsavedScripts", "Your scripts could not be saved."),
            QMessageBox::NoButton, parent);
        box.setInformativeText(
            message + u'\n' + u'\n' +
            QCoreApplication::translate(
                "UnsavedScripts",
                "If you quit now, the changes since the last successful save are lost. You can "
                "save a copy of all your scripts somewhere else first."));
        QPushButton *copy = box.addButton(
            QCoreApplication::translate("UnsavedScripts", "Save a Copy…"), QMessageBox::AcceptRole);
        QPushButton *quit =
            box.addButton(QCoreApplication::translate("UnsavedScripts", "Quit Without Saving"),
                          QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(copy);
        box.exec();
        if (box.clickedButton() == copy)
            return Choice::SaveCopy;
        if (box.clickedButton() == quit)
            return Choice::QuitWithoutSaving;
        // Reached by the Cancel button and also by Escape or closing the box, so leaving without a
        // choice does not quit.
        return Choice::Cancel;
    };
    p.chooseCopyPath = [parent] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(
            parent, QCoreApplication::translate("UnsavedScripts", "Save a copy of your scripts"),
            QDir(folder).filePath(QStringLiteral("scripts.json")),
            QCoreApplication::translate("UnsavedScripts", "Scripts (*.json)"));
    };
    p.tell = [parent](const QString &message) {
        QMessageBox::warning(
            parent, QCoreApplication::translate("UnsavedScripts", "Save a copy of your scripts"),
            message);
    };
    return p;
}

bool mayQuit(ScriptStore &store, const Prompts &prompts)
{
    if (store.flush())
        return true;
    // Only a return ends this loop: continue inside the switch starts the next round, which reads
    // the store's error again before asking.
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
            // Both values go into one arg() call, which replaces them in a single pass; with
            // chained calls, a path that contains %2 would have the error text put into it.
            prompts.tell(QCoreApplication::translate("UnsavedScripts",
                                                     "The copy could not be saved to %1 (%2).")
                             .arg(QDir::toNativeSeparators(path), error));
            continue;
        }
        }
    }
}

} // namespace UnsavedScripts
