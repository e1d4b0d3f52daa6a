/*
 * Defines the audio logging category; messages below warning level stay off by default.
 */
#include "audio/audiolog.h"

Q_LOGGING_CATEGORY(lcAudio, "solvane.audio", QtWarningMsg)
