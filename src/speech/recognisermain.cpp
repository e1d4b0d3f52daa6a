// solvane-recogniser: decodes the reader's speech for the application, in a
// process of its own, so that the decoder and its libraries never load into
// the application and a fault in them costs a moment of listening only.
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "speech/pocketsphinxservice.h"
#include "speech/recogniserserver.h"

int main(int argc, char **argv)
{
    if (argc != 2 || std::strcmp(argv[1], RecogniserServer::option) != 0) {
        std::fputs("solvane-recogniser decodes speech for Solvane, which starts it.\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    return RecogniserServer::run(STDIN_FILENO, STDOUT_FILENO, SpeechModelFiles::installed(),
                                 PocketSphinxService::defaultCepstralFile());
}
