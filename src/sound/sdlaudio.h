// WAV playback through SDL2 audio on one device kept open for the whole run, returning when the
// sound has been played.
#pragma once
#include "platform/services.h"

#include <SDL.h>

class SdlAudioOut : public AudioOut {
public:
    SdlAudioOut();
    ~SdlAudioOut() override;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;
    int play(const QString& wavPath, QString* errorText) override;

private:
    bool openDevice(const SDL_AudioSpec& wanted);
    void closeDevice();

    bool initialised_ = false;
    QString initError_;
    SDL_AudioDeviceID device_ = 0; // 0 until the first sound opens it
    SDL_AudioSpec deviceSpec_{};   // the open device's format; later sounds are converted to it
};
