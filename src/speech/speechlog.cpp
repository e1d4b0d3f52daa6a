/*
 * Defines the speech logging category, quiet below warnings by default.
 */
#include "speech/speechlog.h"

Q_LOGGING_CATEGORY(lcSpeech, "solvane.speech", QtWarningMsg)
