// What a change of the panel's width or of the letter size costs with a long script
// shown in the panel, followed by the follow target and mirrored on a phone: the
// time from the change to the panel, the follow target and the phone's lines being
// up to date, and how many layouts of the script it took. The same change with a
// second layout of the script on the side (what a consumer with a layout of its
// own would add) is timed alongside. Runs offscreen:
//
//   QT_QPA_PLATFORM=offscreen bench_relayout [WORDS] [CHANGES]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bridgerig.h"
#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "layout/promptlayout.h"
#include "modelrig.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "webremote/webremotebridge.h"
#include "webremote/webremoteserver.h"

namespace {

QString script(int words)
{
    static const char *const vocabulary[] = {
        "river",  "valley", "morning", "engineers", "measure", "water",  "village", "spring",
        "people", "walls",  "numbers", "budget",    "voices",  "region", "camera",  "glass"};
    QString text;
    for (int i = 0; i < words; ++i) {
        text += QLatin1String(vocabulary[(i * 7 + i / 16) % 16]);
        text += (i % 60 == 59) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int words = args.size() > 1 ? args[1].toInt() : 10000;
    const int changes = args.size() > 2 ? args[2].toInt() : 10;

    QTemporaryDir dir;
    QSettingsStore settings(dir.filePath(QStringLiteral("Solvane.conf")));
    FakeSpeechService speech;
    AppModel::Services services;
    services.settings = &settings;
    services.scriptsFolder = dir.filePath(QStringLiteral("Solvane"));
    services.speech = &speech;
    services.audio = fakeAudioFactory(std::make_shared<FakeAudioState>());
    PromptLayout *madeLayout = nullptr;
    services.makeMeasurer = [&madeLayout](const TextMeasurer::Sources &sources) {
        auto made = std::make_unique<PromptLayout>(sources);
        madeLayout = made.get();
        return made;
    };
    AppModel model(services);
    PromptLayout &layout = *madeLayout;
    PrompterPanelController panel(model, layout);
    WebRemoteServer server;
    WebRemoteBridge bridge(bridgeSources(model), layout, server);
    const QString text = script(words);
    model.store().setCurrentId(model.store().add(QStringLiteral("Bench"), text).id);
    Prefs &prefs = model.prefs();
    prefs.setCountdown(false);
    model.togglePanel();
    QTest::qWait(200);
    (void)layout.completeLines();

    const auto upToDate = [&] {
        // The panel's box takes its new size from the window system.
        const double box = prefs.panelWidth() - 2 * 16;
        while (layout.width() != box)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        (void)bridge.scriptMessage();                   // the phone's lines
        (void)layout.heightUpTo(text, text.size() / 2); // the follow target
    };
    const auto run = [&](const char *what, const std::function<void(int)> &change, bool aside) {
        std::vector<double> ms;
        const int before = layout.layoutsMade();
        for (int i = 0; i < changes; ++i) {
            QElapsedTimer clock;
            clock.start();
            change(i);
            upToDate();
            if (aside) {
                PrompterLayout own;
                own.setContent(text, layout.laidOut().style());
            }
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("  %-52s %8.1f ms   %.1f layouts of the script each\n", what, median(ms),
                    double(layout.layoutsMade() - before) / changes + (aside ? 1 : 0));
    };
    std::printf("%d words, %lld characters, median of %d changes\n", words, qlonglong(text.size()),
                changes);
    const auto width = [&](int i) { prefs.setPanelWidth(i % 2 ? 420 : 520); };
    const auto letters = [&](int i) { prefs.setFontSize(i % 2 ? 20 : 22); };
    run("panel width change, one shared layout", width, false);
    run("panel width change, with a second layout aside", width, true);
    run("letter size change, one shared layout", letters, false);
    run("letter size change, with a second layout aside", letters, true);
    return 0;
}
