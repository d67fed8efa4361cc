#pragma once
// The desktop's sound: SDL's own audio output, fed by our Mixer from SDL's callback.
//
// The app opens it after the first frame is on screen, so start-up is not slowed by the sound
// system. Channels made before that already remember everything they are told, and the music
// that was playing starts sounding once the device is open. Without a sound device the game runs
// silent: the channels still keep their state.
//
// While nothing can be heard (sound and music off, or nothing playing) the output is stopped after
// a short while, so no sound thread wakes dozens of times a second to mix silence; it starts
// again with the first change that can be heard, and the muted music has moved on meanwhile.
//
// A clip's samples come from `<sound folder>/<clip name>.wav`, loaded the first time the open
// device needs them and converted to its format. A long clip already in that format (the music)
// is not loaded but read from its file a piece at a time as it plays. A missing or broken file
// is reported once and that clip plays as silence of the length the game gives it.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Mixer.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace sdl {

class SdlAudioChannel;

class SdlAudioDevice : public engine::AudioDevice {
  public:
    SdlAudioDevice(engine::Log& log, std::filesystem::path soundFolder);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts SDL's audio and opens the default output; false (with one line logged) when there
    // is none. Calling it again once open does nothing.
    bool Open();
    bool isOpen() const { return device_ != 0 || stopped_; }
    // Once a pass of the window's loop, with the loop's clock in seconds: stops the output once
    // nothing has been audible for kQuietSeconds. Returns the seconds after which it wants to be
    // asked again (infinity: not before the next change).
    static constexpr double kQuietSeconds = 3.0;
    double StopWhenSilent(double now);
    bool outputRunning() const { return device_ != 0; }
    int rate() const { return rate_; }  // frames a second once open, else 0
    // Files at least this long are played from the file when they can be (every effect of ours
    // is far shorter, the music far longer).
    static constexpr std::uintmax_t kStreamedFromBytes = 256u << 10;

    std::unique_ptr<engine::AudioChannel> CreateChannel(std::string_view name) override;

  private:
    friend class SdlAudioChannel;

    static void Callback(void* self, Uint8* stream, int bytes);
    bool StartSubsystem();
    void Close();
    // The samples of `clip` in the device's format; null before the device is open.
    Mixer::Clip SamplesFor(const engine::AudioClip* clip);
    Mixer::Clip Load(const engine::AudioClip& clip);
    void Forget(SdlAudioChannel* channel);
    bool OpenOutput();
    static double Now();
    // Around every look at or change of the mixer by a channel: the stopped time passes first,
    // and the output starts again if the change can be heard.
    void CatchUp();
    void StartIfAudible();

    engine::Log& log_;
    std::filesystem::path soundFolder_;
    Mixer mixer_;
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool stopped_ = false;     // open, but the output stopped for silence
    double stoppedAt_ = 0;     // when it stopped, or when the stopped time was last counted
    double silentSince_ = -1;  // -1: something is audible
    int rate_ = 0;
    std::unordered_map<std::string, Mixer::Clip> clips_;  // kept for the device's whole life
    std::vector<SdlAudioChannel*> channels_;
};

}  // namespace sdl
