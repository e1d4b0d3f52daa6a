// Grabs Control+Alt and an XKB key position on the root window and holds it
// until killed: another application that already owns a combination. With
// "plain" after the position it grabs the key without modifiers. Prints
// "grabbed" once it holds the key; exits 1 when the server refuses it.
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
    const QString position = QString::fromLatin1(argv[1]);
    const bool plain = argc > 2 && qstrcmp(argv[2], "plain") == 0;
    if (!client.isValid() ||
        !(plain ? client.grabKey(position, 0) : client.grabControlAlt(position)))
        return 1;
    std::puts("grabbed");
    std::fflush(stdout);
    pause();
    return 0;
}
