#pragma once

#include <QLoggingCategory>

// Microphone capture; debug output only, silent unless enabled.
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
