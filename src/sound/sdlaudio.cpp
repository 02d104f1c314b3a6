// SDL2 audio output. The drill's clock runs while a cue plays, so a cue must hold the program no
// longer than the sound itself: the device is opened once, in the format of the first sound,
// and kept open with small buffers; later sounds of another format are converted to it, so no
// cue waits for a device to open. A play returns once the queue has drained and the device has
// played the buffer that holds the last samples.
#include "sound/sdlaudio.h"

#include <QFile>
#include <memory>
#include <vector>

namespace {

enum AudioError { kNoAudio = 1, kLoadFailed = 2, kDeviceFailed = 3, kQueueFailed = 4 };

QString sdlError() {
    return QString::fromUtf8(SDL_GetError());
}

// About 10 ms of sound per device buffer (a power of two of sample frames, as SDL asks): the
// part of a sound still in the device when the queue has drained, and so the wait after it.
Uint16 smallBufferFrames(int frequency) {
    Uint16 frames = 64;
    while (frames < 4096 && frames * 100 < frequency)
        frames *= 2;
    return frames;
}

} // namespace

SdlAudioOut::SdlAudioOut() {
    // SDL would otherwise take SIGINT and SIGTERM for an event queue this program never reads,
    // and the program would no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        initialised_ = true;
    else
        initError_ = sdlError();
}

SdlAudioOut::~SdlAudioOut() {
    closeDevice();
    if (initialised_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::openDevice(const SDL_AudioSpec& wanted) {
    SDL_AudioSpec spec = wanted;
    spec.samples = smallBufferFrames(spec.freq);
    spec.callback = nullptr; // sounds are queued
    // No changes allowed: SDL converts to whatever the hardware takes, and deviceSpec_ is then
    // exactly the format the queue expects.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, &deviceSpec_, 0);
    if (device_ == 0)
        return false;
    SDL_PauseAudioDevice(device_, 0); // plays silence while the queue is empty
    return true;
}

void SdlAudioOut::closeDevice() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
}

int SdlAudioOut::play(const QString& wavPath, QString* errorText) {
    auto fail = [&](int code, const QString& why) {
        if (errorText)
            *errorText = why;
        return code;
    };
    if (!initialised_)
        return fail(kNoAudio, QStringLiteral("音声装置を初期化できません: %1").arg(initError_));
    if (!QFile::exists(wavPath))
        return fail(kLoadFailed, QStringLiteral("音声ファイルがありません: %1").arg(wavPath));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(QFile::encodeName(wavPath).constData(), &spec, &buffer, &length))
        return fail(kLoadFailed,
                    QStringLiteral("音声ファイルを読めません: %1 (%2)").arg(wavPath, sdlError()));
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(buffer, &SDL_FreeWAV);
    if (device_ == 0 && !openDevice(spec))
        return fail(kDeviceFailed, QStringLiteral("音声装置を開けません: %1").arg(sdlError()));

    // The sound in the device's format: as it is, or converted into a buffer large enough for
    // the conversion's steps.
    SDL_AudioCVT cvt;
    const int needed =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, deviceSpec_.format,
                          deviceSpec_.channels, deviceSpec_.freq);
    if (needed < 0)
        return fail(
            kLoadFailed,
            QStringLiteral("音声ファイルを変換できません: %1 (%2)").arg(wavPath, sdlError()));
    std::vector<Uint8> converted;
    const Uint8* samples = buffer;
    Uint32 bytes = length;
    if (needed == 1) {
        converted.resize(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::copy(buffer, buffer + length, converted.begin());
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0)
            return fail(
                kLoadFailed,
                QStringLiteral("音声ファイルを変換できません: %1 (%2)").arg(wavPath, sdlError()));
        samples = converted.data();
        bytes = static_cast<Uint32>(cvt.len_cvt);
    }

    if (SDL_QueueAudio(device_, samples, bytes) != 0) {
        const QString why = sdlError();
        SDL_ClearQueuedAudio(device_);
        return fail(kQueueFailed, QStringLiteral("音声を再生できません: %1").arg(why));
    }
    while (SDL_GetQueuedAudioSize(device_) > 0 &&
           SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING)
        SDL_Delay(1);
    // A device that has stopped (unplugged, or its output failed) drops what it is given: report
    // it, and open a new one for the next sound.
    if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING) {
        const QString why = sdlError();
        closeDevice();
        return fail(kDeviceFailed, QStringLiteral("音声装置が止まりました: %1").arg(why));
    }
    // The queue is empty once the device has taken its last buffer; that buffer still plays.
    SDL_Delay(static_cast<Uint32>((deviceSpec_.samples * 1000 + deviceSpec_.freq - 1) /
                                  deviceSpec_.freq));
    return 0;
}
