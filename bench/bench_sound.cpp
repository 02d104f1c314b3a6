// Sound output: how long the correct-answer cue holds the drill, against the length of the sound.
// The drill's clock runs while a cue plays, so every moment beyond the sound itself is added to
// the child's recorded time.
#include "sound/sdlaudio.h"
#include "sound/wavfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

constexpr int kRate = 22050;
constexpr int kFrames = 13892; // 0.63 s
constexpr double kSeconds = static_cast<double>(kFrames) / kRate;

// A 0.63 s 880 Hz tone, 16-bit mono at 22,050 Hz: the length of a typical correct-answer chime.
QByteArray correctCueWav() {
    QByteArray samples;
    for (int i = 0; i < kFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto v = qToLittleEndian(
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 880 * t)));
        samples.append(reinterpret_cast<const char*>(&v), 2);
    }
    return pcm16MonoWav(samples, kRate);
}

// The cue played through the program's own output on SDL's "disk" driver, which takes each buffer
// at the pace a sound card would (and here throws it away). over_duration is the wall time of a
// play divided by the sound's length: 1.0 would be a device without any delay. The driver waits
// whole milliseconds per buffer (11 ms for the 11.6 ms of a 256-frame buffer at 22,050 Hz), so it
// plays about 5% fast and a figure a little under 1 is the driver's, not the program's.
void BM_CorrectCue(benchmark::State& state) {
    // Before SDL starts: the driver is chosen when the audio subsystem initialises.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seikai.wav"));
    QFile wav(path);
    if (!wav.open(QIODevice::WriteOnly) || wav.write(correctCueWav()) < 0 || !wav.flush()) {
        state.SkipWithError("cannot write the WAV file");
        return;
    }
    wav.close();
    SdlAudioOut audio;
    double wall = 0;
    for (auto _ : state) {
        QString why;
        const auto start = std::chrono::steady_clock::now();
        const int code = audio.play(path, &why);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) {
            state.SkipWithError(qPrintable(why));
            return;
        }
    }
    state.counters["over_duration"] = wall / static_cast<double>(state.iterations()) / kSeconds;
}
BENCHMARK(BM_CorrectCue)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
