#pragma once

#include <QLoggingCategory>

// Hot keys and window hints; debug output only, silent unless enabled.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
