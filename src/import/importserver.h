#pragma once

#include "import/importrequest.h"

// The import process's side: reads the file on `input` in the sandbox and
// writes one frame (ImportFrame) with the outcome to `output`.
namespace ImportServer {

// The exit status: 0 once the frame is written.
int run(const ImportRequest &request, int input, int output);

} // namespace ImportServer
