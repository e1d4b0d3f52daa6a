/*
 * Turns text into samples and word times by running espeak-ng in a second process of the same
 * program, with temporary files between the two. The parent writes the text, waits for the child
 * and reads its output; the child gathers what the callback delivers in file-level lists and
 * writes them once synthesis is over. Both sides must agree on the order and width of the fields
 * in that file, and the program's `main` must pass the flag's arguments on to the child's side.
 */
#include "synthesis.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <espeak-ng/speak_lib.h>

namespace {
std::vector<short> childSamples;
QList<Synthesis::WordStart> childWords;
constexpr double msPerSecond = 1000.0;
// Maps -32768 to -1.0 and 32767 to just below 1.0.
constexpr float fullScale = 32768.0F;

int collect(short *wav, int count, espeak_EVENT *events)
{
    if (wav && count > 0)
        childSamples.insert(childSamples.end(), wav, wav + count);
    for (espeak_EVENT *e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        // espeak-ng counts text positions from 1 and audio positions in milliseconds; both are
        // converted here.
        if (e->type == espeakEVENT_WORD)
            childWords.append({e->text_position - 1, e->audio_position / msPerSecond});
    }
    // Zero tells espeak-ng to go on; 1 would stop the synthesis.
    return 0;
}
} // namespace

int Synthesis::childMain(const QStringList &arguments)
{
    if (arguments.size() != 4)
        return 2;
    QFile in(arguments[2]);
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray text = in.readAll();
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    // By language ("en-gb", "en-us"): the voices' own names are descriptive.
    const QByteArray language = arguments[0].toUtf8();
    // The other fields stay zero, so the language alone selects the voice.
    espeak_VOICE wanted{};
    wanted.languages = language.constData();
    if (rate <= 0 || espeak_SetVoiceByProperties(&wanted) != EE_OK)
        return 3;
    espeak_SetParameter(espeakRATE, arguments[1].toInt(), 0);
    espeak_SetSynthCallback(collect);
    // The size includes the terminating zero that QByteArray keeps after its data.
    espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    espeak_Synchronize();
    QFile out(arguments[3]);
    if (!out.open(QIODevice::WriteOnly))
        return 2;
    QDataStream s(&out);
    s << double(rate) << qint64(childSamples.size());
    for (short v : childSamples)
        s << qint16(v);
    s << qint64(childWords.size());
    for (const WordStart &w : childWords)
        s << qint32(w.textPosition) << w.seconds;
    espeak_Terminate();
    return 0;
}

Synthesis Synthesis::speak(const QString &voice, int wordsPerMinute, const QString &text)
{
    Synthesis result;
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("text")));
    if (!in.open(QIODevice::WriteOnly))
        return result;
    in.write(text.toUtf8());
    in.close();
    const QString outPath = dir.filePath(QStringLiteral("speech"));
    // Blocks until the child has ended, so the output is complete when it is opened.
    const int code = QProcess::execute(QCoreApplication::applicationFilePath(),
                                       {QString::fromLatin1(synthesisFlag), voice,
                                        QString::number(wordsPerMinute), in.fileName(), outPath});
    QFile out(outPath);
    if (code != 0 || !out.open(QIODevice::ReadOnly))
        return result;
    QDataStream s(&out);
    qint64 count = 0;
    s >> result.rate >> count;
    result.samples.resize(std::size_t(count));
    for (float &v : result.samples) {
        qint16 x = 0;
        s >> x;
        v = float(x) / fullScale;
    }
    // The same variable now takes the number of word starts, which follow the samples.
    s >> count;
    for (qint64 i = 0; i < count; ++i) {
        WordStart w;
        qint32 pos = 0;
        s >> pos >> w.seconds;
        w.textPosition = pos;
        result.wordStarts.append(w);
    }
    return result;
}
