// The PC speaker on the host's audio device (see window_audio.h).
#include "frontends/window/window_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "frontends/window/clock_pacing.h"
#include "frontends/window/session_bus.h"

namespace {

constexpr int SampleRate = 48000;
constexpr int16_t ToneAmplitude = 2500;
// The audio device is opened at the first tone and closed again after a
// while of silence: even a paused device keeps a host thread busy.
constexpr uint64_t AudioCloseAfterMs = 2000;

struct AudioState {
    bool tried = false;                     // the audio subsystem was brought up (or failed to)
    bool available = false;                 // the audio subsystem came up
    SDL_AudioDeviceID device = 0;           // open only around tones
    uint64_t toneOffMs = 0;
    std::atomic<uint32_t> toneHz{0};
    double tonePhase = 0;                   // audio thread only
};

AudioState A;

// Audio thread: a square wave at the tone's frequency.
void AudioCallback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    int n = len / static_cast<int>(sizeof(int16_t));
    uint32_t hz = A.toneHz.load(std::memory_order_relaxed);
    if (hz == 0 || hz >= SampleRate / 2) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    double step = static_cast<double>(hz) / SampleRate;
    for (int i = 0; i < n; ++i) {
        out[i] = A.tonePhase < 0.5 ? ToneAmplitude : static_cast<int16_t>(-ToneAmplitude);
        A.tonePhase += step;
        if (A.tonePhase >= 1.0) A.tonePhase -= 1.0;
    }
}

// The audio subsystem comes up at the first tone, not at start: the first
// frame does not wait for the sound server.
void OpenAudioDevice() {
    if (!A.tried) {
        A.tried = true;
        A.available = InitSdlSubsystem(SDL_INIT_AUDIO);
    }
    if (!A.available || A.device != 0) return;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    SDL_AudioSpec have{};
    A.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (A.device == 0) A.available = false;  // no device: the speaker stays silent
}

}  // namespace

void CloseAudio() {
    if (A.device != 0) SDL_CloseAudioDevice(A.device);
    A.device = 0;
}

void WindowTone(uint32_t hz) {
    if (hz != 0) MarkClockPaced();
    if (hz != 0) OpenAudioDevice();
    A.toneHz.store(hz, std::memory_order_relaxed);
    if (hz == 0) A.toneOffMs = SDL_GetTicks64();
    if (A.device != 0) SDL_PauseAudioDevice(A.device, hz == 0 ? 1 : 0);
}

void CloseIdleAudio() {
    if (A.device == 0 || A.toneHz.load(std::memory_order_relaxed) != 0) return;
    if (SDL_GetTicks64() - A.toneOffMs < AudioCloseAfterMs) return;
    SDL_CloseAudioDevice(A.device);
    A.device = 0;
}
