/*
 * Defines the category with only warnings and above enabled by default.
 */
#include "platform/platformlog.h"

Q_LOGGING_CATEGORY(lcPlatform, "solvane.platform", QtWarningMsg)
