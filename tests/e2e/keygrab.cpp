// Grabs Control+Alt and an XKB key position on the root window and holds it
// until killed: another application that already owns a combination.
#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

#include "x11testclient.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    X11TestClient client;
    if (!client.isValid() || !client.grabControlAlt(QString::fromLatin1(argv[1])))
        return 1;
    std::puts("grabbed");
    std::fflush(stdout);
    pause();
    return 0;
}
