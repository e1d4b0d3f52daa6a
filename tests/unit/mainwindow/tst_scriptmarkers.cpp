#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "mainwindowfixture.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/markergutter.h"
#include "ui/mainwindow/markerlist.h"
#include "ui/mainwindow/scripteditor.h"

namespace {
// Words: Alpha 0, one 1, Bravo 2, Charlie 3, two 4.
const QString text = QStringLiteral("Alpha one\nBravo\n\nCharlie two");

struct EditorRig : MainWindowFixture {
    EditorRig()
    {
        store().setCurrentId(store().add(QStringLiteral("Talk"), text).id);
        window->resize(900, 600);
        window->show();
        window->activateWindow();
    }
    [[nodiscard]] ScriptEditor &editor() const { return *view().editorColumn()->editor(); }
    [[nodiscard]] QPlainTextEdit &edit() const { return *editor().edit(); }
    [[nodiscard]] QListWidget &list() const { return *view().editorColumn()->markerList()->list(); }
    [[nodiscard]] QString stored() const { return store().current()->text; }
    void caretTo(qsizetype position) const
    {
        QTextCursor c = edit().textCursor();
        c.setPosition(int(position));
        edit().setTextCursor(c);
        edit().setFocus();
    }
    // The middle of a paragraph's first line in the gutter.
    [[nodiscard]] QPoint besideBlock(int number) const
    {
        const QTextBlock block = edit().document()->findBlockByNumber(number);
        const QRect line = edit().cursorRect(QTextCursor(block));
        MarkerGutter &gutter = *editor().gutter();
        const QPoint at = gutter.mapFromGlobal(edit().viewport()->mapToGlobal(line.center()));
        return {gutter.width() / 2, at.y()};
    }
    [[nodiscard]] QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list().count(); ++i)
            out << list().item(i)->text();
        return out;
    }
};
} // namespace

class TestScriptMarkers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ctrl+M marks the caret's paragraph and takes the marker off again, each an
    // undoable step that reaches the store; the list beside the editor follows.
    void ctrlMMarksAndUnmarks()
    {
        EditorRig r;
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        MarkerList &column = *r.view().editorColumn()->markerList();
        QVERIFY(column.isHidden()); // no markers: the text has the whole width
        r.caretTo(text.indexOf(QStringLiteral("ravo")));
        QTest::keyClick(&r.edit(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(r.stored(), QStringLiteral("Alpha one\n## Bravo\n\nCharlie two"));
        QTRY_COMPARE(r.listed(), QStringList{QStringLiteral("Bravo")});
        QVERIFY(column.isVisible());
        QTest::keyClick(&r.edit(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(r.stored(), text);
        QTRY_VERIFY(column.isHidden());
        QTest::keyClick(&r.edit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(r.stored(), QStringLiteral("Alpha one\n## Bravo\n\nCharlie two"));
        // A blank line has nothing to mark.
        r.caretTo(r.stored().indexOf(QStringLiteral("\n\n")) + 1);
        QTest::keyClick(&r.edit(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(r.stored(), QStringLiteral("Alpha one\n## Bravo\n\nCharlie two"));
    }

    // A click in the strip beside a paragraph marks it, a second one unmarks it;
    // a click beside the blank line or below the text changes nothing.
    void gutterClickTogglesTheParagraphBesideIt()
    {
        EditorRig r;
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        MarkerGutter &gutter = *r.editor().gutter();
        QTest::mouseClick(&gutter, Qt::LeftButton, {}, r.besideBlock(3));
        QCOMPARE(r.stored(), QStringLiteral("Alpha one\nBravo\n\n## Charlie two"));
        QTest::mouseClick(&gutter, Qt::LeftButton, {}, r.besideBlock(2));
        QTest::mouseClick(&gutter, Qt::LeftButton, {}, QPoint(4, gutter.height() - 2));
        QCOMPARE(r.stored(), QStringLiteral("Alpha one\nBravo\n\n## Charlie two"));
        QTest::mouseClick(&gutter, Qt::LeftButton, {}, r.besideBlock(3));
        QCOMPARE(r.stored(), text);
    }

    // Ctrl+Enter and the context menu's first item prompt from the paragraph: the
    // caret's, or the one clicked; a click in the list goes to its marker.
    void promptFromHereAndFromTheList()
    {
        EditorRig r;
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        r.caretTo(text.indexOf(QStringLiteral("two")));
        QTest::keyClick(&r.edit(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(r.stored(), text); // no line break went in
        QVERIFY(r.model->panel().isVisible());
        QCOMPARE(r.model->tracker().spoken(), qsizetype(3));

        const QPoint onBravo =
            r.edit().cursorRect(QTextCursor(r.edit().document()->findBlockByNumber(1))).center();
        std::unique_ptr<QMenu> menu(r.editor().contextMenuAt(onBravo));
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Prompt from here"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Mark the paragraph"));
        menu->actions().at(0)->trigger();
        QCOMPARE(r.model->tracker().spoken(), qsizetype(2));
        menu->actions().at(1)->trigger();
        QCOMPARE(r.stored(), QStringLiteral("Alpha one\n## Bravo\n\nCharlie two"));
        std::unique_ptr<QMenu> again(r.editor().contextMenuAt(onBravo));
        QCOMPARE(again->actions().at(1)->text(), QStringLiteral("Take the marker off"));

        r.caretTo(0);
        QTRY_COMPARE(r.list().count(), 1);
        QTest::mouseClick(r.list().viewport(), Qt::LeftButton, {},
                          r.list().visualItemRect(r.list().item(0)).center());
        QCOMPARE(r.edit().textCursor().block().blockNumber(), 1);
        QCOMPARE(r.model->tracker().spoken(), qsizetype(2));
    }
};

QTEST_MAIN(TestScriptMarkers)
#include "tst_scriptmarkers.moc"
