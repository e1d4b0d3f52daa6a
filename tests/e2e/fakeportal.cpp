// A desktop portal whose GlobalShortcuts asks the user before it binds, as
// GNOME's does: BindShortcuts stays unanswered until a line on standard input
// says "approve" or "refuse" (the user cancelled the dialog). Prints "ready"
// once it owns the portal's name and "asked" whenever a binding waits for its
// answer; ends at the end of its input.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

#include "fakeportal.h"

namespace {
void say(const char *line)
{
    std::puts(line);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakePortal portal;
    if (!portal.isRegistered())
        return 1;
    portal.holdBinding = true;
    say("ready");

    bool held = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        if (portal.bindingHeld() && !held)
            say("asked");
        held = portal.bindingHeld();
    });
    watch.start(20);

    QByteArray input;
    QSocketNotifier stdinReady(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdinReady, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        input.append(buffer, n);
        for (qsizetype end; (end = input.indexOf('\n')) >= 0; input.remove(0, end + 1)) {
            const QByteArray line = input.left(end).trimmed();
            if (line == "approve" || line == "refuse")
                portal.answerBinding(line == "approve" ? 0 : 1);
        }
    });
    return app.exec();
}
