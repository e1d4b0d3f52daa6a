/*
 * Defines the import logging category; by default warnings pass and debug messages do not.
 */
#include "import/importlog.h"

Q_LOGGING_CATEGORY(lcImport, "solvane.import", QtWarningMsg)
