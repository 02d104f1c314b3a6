// Sound synthesis for new schools: decaying sine tones with a few overtones.
#include "schoolkit/wavsynth.h"

#include "sound/wavfile.h"

#include <QSaveFile>
#include <QtEndian>
#include <cmath>

namespace {

// Samples per second of every sound; each time in seconds becomes a sample index by multiplying by
// it, and writeWav hands the same rate to the file.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Mixes a tone into `out` by adding to what is already there, so overlapping tones sum; `out`
// grows with silence when the tone runs past its end, e.g. start 0.15 s, 0.375 s long gives first
// 3307, count 8268 and at least 11575 samples.
void addTone(Samples& out, double start, double freq, double seconds, double gain) {
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(seconds * kRate);
    if (out.size() < static_cast<size_t>(first + count))
        out.resize(first + count, 0.0f);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The attack ramps up over the first 5 ms (110 samples) so the tone starts without a
        // click; the decay reaches e^-3.5, about 0.03, at the tone's end whatever its length.
        const double attack = std::min(1.0, t / 0.005);
        const double decay = std::exp(-3.5 * t / seconds);
        // A fundamental with its second and third harmonics at 0.3 and 0.1; their sum never
        // exceeds 1.4, which the division below removes, so a lone tone peaks at no more than
        // `gain`.
        const double wave = std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t) +
                            0.1 * std::sin(6 * kPi * freq * t);
        out[first + i] += static_cast<float>(gain * attack * decay * wave / 1.4);
    }
}

} // namespace

// Notes start `noteSeconds` apart but each rings 2.5 times as long, so each note is still sounding
// when the next begins; mixed peaks above 1 are clipped by writeWav.
Samples chime(std::initializer_list<double> notes, double noteSeconds) {
    Samples out;
    double start = 0;
    for (double f : notes) {
        addTone(out, start, f, noteSeconds * 2.5, 0.5);
        start += noteSeconds;
    }
    return out;
}

// A 140 Hz square wave at 0.3, rising over 10 ms and fading over the last 50 ms; the gate is open
// for the first 80% of each half, so 0.5 s gives two 0.2 s pulses.
Samples buzz(double seconds) {
    Samples out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double square = std::sin(2 * kPi * 140 * t) > 0 ? 1.0 : -1.0;
        const double envelope = std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.05);
        // Two short "bu" pulses.
        const double gate = std::fmod(t, seconds / 2) < seconds * 0.4 ? 1.0 : 0.0;
        out[i] = static_cast<float>(0.3 * square * envelope * gate);
    }
    return out;
}

// The short version plays the first four notes, whose starts span 0.8 s; each note is doubled an
// octave below at lower gain and rings 1.8 times its step, so notes overlap.
Samples fanfare(bool longVersion) {
    Samples out;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5};
    const double lengths[] = {0.15, 0.15, 0.15, 0.35, 0.15, 0.6};
    const int count = longVersion ? 6 : 4;
    double start = 0;
    for (int i = 0; i < count; ++i) {
        addTone(out, start, notes[i], lengths[i] * 1.8, 0.45);
        addTone(out, start, notes[i] / 2, lengths[i] * 1.8, 0.2);
        start += lengths[i];
    }
    return out;
}

// Each sample is clipped to -1..1, scaled by 32000 and stored as a little-endian 16-bit value,
// then given with kRate to pcm16MonoWav; false when opening, writing or the commit fails.
bool writeWav(const QString& path, const Samples& samples) {
    QByteArray data;
    data.reserve(static_cast<qsizetype>(samples.size() * 2));
    for (float s : samples) {
        const float clipped = std::max(-1.0f, std::min(1.0f, s));
        const qint16 v = static_cast<qint16>(std::lround(clipped * 32000.0f));
        char le[2];
        qToLittleEndian(v, le);
        data.append(le, 2);
    }
    // Beside its place, then renamed into it: never half a file under the cue's name.
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(pcm16MonoWav(data, kRate)) >= 0 && f.commit();
}
