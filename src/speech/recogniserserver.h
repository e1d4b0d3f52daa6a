#pragma once

#include "speech/pocketsphinxservice.h"

class RecognitionEngine;

// The recogniser process: decodes what the application sends on standard input
// with one RecognitionWorker and answers on standard output (RecogniserProtocol).
// Whatever goes wrong inside the decoder ends this process, not the application,
// which starts another. It exits when its input closes.
namespace RecogniserServer {

// The command-line option that turns a program into the recogniser process.
inline constexpr char option[] = "--recogniser";
// How often the process says that its decoder is getting on with its work.
inline constexpr int aliveEveryMs = 250;

// Serves on the file descriptors until `in` reaches its end; the exit status.
int run(int in, int out, const SpeechModelFiles &files, const QString &cepstralFile);
// Keeps `out` for the answers (the descriptor returned) and sends whatever the
// process prints to standard output to standard error instead. Call it before
// loading anything that might print.
int takeOutput(int out);
// The same with an engine of the caller's, on an `out` that takeOutput() returned.
int run(int in, int out, RecognitionEngine &engine);

} // namespace RecogniserServer
