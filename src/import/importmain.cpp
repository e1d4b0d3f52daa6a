// solvane-import: reads one file for the application, in a process of its own,
// so that the document readers never run inside the application.
#include <cstdio>
#include <unistd.h>

#include "import/importrequest.h"
#include "import/importserver.h"

int main(int argc, char **argv)
{
    const std::optional<ImportRequest> request = ImportRequest::parse(argc, argv);
    if (!request) {
        std::fputs("solvane-import reads one file for Solvane, which starts it.\n", stderr);
        return 2;
    }
    return ImportServer::run(*request, STDIN_FILENO, STDOUT_FILENO);
}
