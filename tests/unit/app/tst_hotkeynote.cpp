#include <QTest>

#include "hotkeynote.h"

using Action = UserAction;
using Key = HotKeyNote::Key;

Q_DECLARE_METATYPE(HotKeyNote::State)

class TestHotKeyNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the first start says for what the system answered so far.
    void text_data()
    {
        QTest::addColumn<HotKeyNote::State>("state");
        QTest::addColumn<QString>("text");
        const Key play{QStringLiteral("Ctrl+Alt+P"), Action::PlayPause};
        const Key faster{QStringLiteral("Ctrl+Alt+PgUp"), Action::Faster};
        const Key back{QStringLiteral("Ctrl+Alt+R"), Action::BackToStart};
        const Key next{QStringLiteral("Ctrl+Alt+Right"), Action::NextParagraph};
        QTest::newRow("all working")
            << HotKeyNote::State{{play, faster}, {}, 0}
            << "Hot keys, from any program: Ctrl+Alt+P play or pause · Ctrl+Alt+PgUp faster.";
        QTest::newRow("some refused")
            << HotKeyNote::State{{play}, {back, next}, 0}
            << "Hot keys, from any program: Ctrl+Alt+P play or pause. Taken by another program, "
               "so not working here: Ctrl+Alt+R (back to the start), Ctrl+Alt+Right (next "
               "paragraph).";
        QTest::newRow("nothing answered yet")
            << HotKeyNote::State{{}, {}, 7} << "The desktop has yet to confirm the hot keys.";
        QTest::newRow("some answered")
            << HotKeyNote::State{{play}, {}, 6}
            << "Hot keys, from any program: Ctrl+Alt+P play or pause. The desktop has yet to "
               "confirm the others.";
        QTest::newRow("all refused")
            << HotKeyNote::State{{}, {play, back}, 0}
            << "This desktop does not let Solvane take hot keys: the settings below say how to "
               "get them.";
    }
    void text()
    {
        QFETCH(HotKeyNote::State, state);
        QFETCH(QString, text);
        QCOMPARE(HotKeyNote::text(state), text);
    }
};

QTEST_GUILESS_MAIN(TestHotKeyNote)
#include "tst_hotkeynote.moc"
