#include "backends/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "backends/sdl/WavReader.h"

namespace sdl {

namespace {

// The clips' own rate: the mix is made at it and SDL converts the mixed stream to whatever the
// hardware wants a small buffer at a time, so no clip is ever resampled whole in memory (the
// 24-second music would take 4.5 MB to convert and 2.3 MB to keep at 48 kHz; it keeps 1 MB here).
constexpr int kWantedRate = 22050;
constexpr Uint16 kBufferFrames = 512;  // about 23 ms: small enough that effects feel immediate

// Holds the sound callback off while the game changes the mixer. A device that is not open has
// no callback to hold off.
class AudioLock {
  public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) {
            SDL_LockAudioDevice(device_);
        }
    }
    ~AudioLock() {
        if (device_ != 0) {
            SDL_UnlockAudioDevice(device_);
        }
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

void ReportNoDevice(engine::Log& log) {
    log.Info(std::string("no sound device: ") + SDL_GetError() + ", the game runs silent");
}

}  // namespace

// A channel of the device. Its state lives in the device's mixer; every change and every look at
// it is made with the sound callback held off.
class SdlAudioChannel : public engine::AudioChannel {
  public:
    explicit SdlAudioChannel(SdlAudioDevice& device) : device_(device) {
        id_ = WithMixer([](Mixer& mixer) { return mixer.AddChannel(); });
    }
    ~SdlAudioChannel() override {
        WithMixer([this](Mixer& mixer) { mixer.RemoveChannel(id_); });
        device_.Forget(this);
    }
    SdlAudioChannel(const SdlAudioChannel&) = delete;
    SdlAudioChannel& operator=(const SdlAudioChannel&) = delete;

    void SetClip(const engine::AudioClip* clip) override {
        clip_ = clip;
        // Loaded before taking the lock, so reading a file never holds the sound up.
        Mixer::Clip samples = device_.SamplesFor(clip);
        WithMixer([&](Mixer& mixer) { mixer.SetClip(id_, std::move(samples)); });
    }
    const engine::AudioClip* clip() const override { return clip_; }
    void SetLoop(bool loop) override {
        WithMixer([&](Mixer& mixer) { mixer.SetLoop(id_, loop); });
    }
    void SetMute(bool mute) override {
        WithMixer([&](Mixer& mixer) { mixer.SetMute(id_, mute); });
    }
    bool mute() const override {
        return WithMixer([&](Mixer& mixer) { return mixer.mute(id_); });
    }
    void SetVolume(float volume) override {
        WithMixer([&](Mixer& mixer) { mixer.SetVolume(id_, volume); });
    }
    void Play() override {
        WithMixer([&](Mixer& mixer) { mixer.Play(id_); });
    }
    void Pause() override {
        WithMixer([&](Mixer& mixer) { mixer.Pause(id_); });
    }
    void UnPause() override {
        WithMixer([&](Mixer& mixer) { mixer.UnPause(id_); });
    }
    void Stop() override {
        WithMixer([&](Mixer& mixer) { mixer.Stop(id_); });
    }
    bool isPlaying() const override {
        return WithMixer([&](Mixer& mixer) { return mixer.state(id_) == Mixer::State::Playing; });
    }
    void PlayOneShot(const engine::AudioClip& clip, float volumeScale) override {
        Mixer::Clip samples = device_.SamplesFor(&clip);
        if (!samples) {
            // Before the device is open (or without one) there is nothing to hear, and an effect
            // belongs to its moment: it is not kept for later.
            return;
        }
        WithMixer([&](Mixer& mixer) { mixer.PlayOneShot(id_, std::move(samples), volumeScale); });
    }

    // The device has just opened: the clip set before now gets its samples.
    void AttachSamples() { SetClip(clip_); }

  private:
    template <typename Change>
    auto WithMixer(Change&& change) const -> std::invoke_result_t<Change&, Mixer&> {
        device_.CatchUp();
        struct Restart {
            SdlAudioDevice& device;
            ~Restart() { device.StartIfAudible(); }
        } restart{device_};
        const AudioLock lock(device_.device_);
        return change(device_.mixer_);
    }

    SdlAudioDevice& device_;
    Mixer::ChannelId id_ = 0;
    const engine::AudioClip* clip_ = nullptr;
};

SdlAudioDevice::SdlAudioDevice(engine::Log& log, std::filesystem::path soundFolder)
    : log_(log), soundFolder_(std::move(soundFolder)) {}

SdlAudioDevice::~SdlAudioDevice() {
    assert(channels_.empty() && "audio channels must close before their device");
    Close();
}

bool SdlAudioDevice::Open() {
    if (isOpen()) {
        return true;
    }
    if (!StartSubsystem()) {
        return false;
    }
    if (!OpenOutput()) {
        ReportNoDevice(log_);
        Close();
        return false;
    }
    // The device starts paused, so the callback cannot run while the channels catch up.
    for (SdlAudioChannel* channel : channels_) {
        channel->AttachSamples();
    }
    SDL_PauseAudioDevice(device_, 0);
    log_.Info(std::string("sound through ") + SDL_GetCurrentAudioDriver() + " at " +
              std::to_string(rate_) + " Hz");
    return true;
}

// The output, paused. The mix is made at our own rate whatever the hardware's (SDL converts),
// so the clips already loaded stay right when it is opened again.
bool SdlAudioDevice::OpenOutput() {
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        return false;
    }
    rate_ = have.freq;
    return true;
}

double SdlAudioDevice::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Silence of kQuietSeconds stops the output (a game's effects come closer together than that).
double SdlAudioDevice::StopWhenSilent(double now) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (device_ == 0) {
        return kInfinity;  // not open, or already stopped: a change starts it
    }
    std::size_t frames = 0;
    {
        const AudioLock lock(device_);
        frames = mixer_.AudibleFrames();
    }
    if (frames > 0) {
        silentSince_ = -1;
        // Asked again just after the last sound ends; music that loops never ends.
        return frames == Mixer::kForever ? kInfinity : static_cast<double>(frames) / rate_ + 0.05;
    }
    if (silentSince_ < 0) {
        silentSince_ = now;
    }
    if (now - silentSince_ < kQuietSeconds) {
        return silentSince_ + kQuietSeconds - now;
    }
    SDL_CloseAudioDevice(device_);  // the sound thread ends with it
    device_ = 0;
    stopped_ = true;
    stoppedAt_ = Now();
    return kInfinity;
}

void SdlAudioDevice::CatchUp() {
    if (!stopped_) {
        return;
    }
    const double now = Now();
    mixer_.Skip(static_cast<std::size_t>(std::max(0.0, now - stoppedAt_) * rate_));
    stoppedAt_ = now;
}

void SdlAudioDevice::StartIfAudible() {
    if (!stopped_ || mixer_.AudibleFrames() == 0) {
        return;
    }
    stopped_ = false;
    silentSince_ = -1;
    if (!OpenOutput()) {
        log_.Error(std::string("the sound device cannot be opened again: ") + SDL_GetError() +
                   "; the game goes on silent");
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

std::unique_ptr<engine::AudioChannel> SdlAudioDevice::CreateChannel(std::string_view /*name*/) {
    auto channel = std::make_unique<SdlAudioChannel>(*this);
    channels_.push_back(channel.get());
    return channel;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    static_cast<SdlAudioDevice*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioDevice::StartSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportNoDevice(log_);
        return false;
    }
    subsystemStarted_ = true;
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

Mixer::Clip SdlAudioDevice::SamplesFor(const engine::AudioClip* clip) {
    if (clip == nullptr || !isOpen()) {
        return nullptr;
    }
    auto known = clips_.find(clip->name);
    if (known != clips_.end()) {
        return known->second;
    }
    Mixer::Clip samples = Load(*clip);
    clips_.emplace(clip->name, samples);
    return samples;
}

Mixer::Clip SdlAudioDevice::Load(const engine::AudioClip& clip) {
    const std::filesystem::path path = soundFolder_ / (clip.name + ".wav");
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) >= kStreamedFromBytes && !ec) {
        if (Mixer::Clip streamed = OpenWavStream(path, rate_)) {
            return streamed;
        }
    }
    std::string problem;
    std::optional<std::vector<Mixer::Sample>> samples = ReadWavMono(path, rate_, problem);
    if (samples) {
        return Mixer::Hold(std::move(*samples));
    }
    log_.Error("sound \"" + clip.name + "\": cannot load " + path.string() + " (" + problem +
               "), it plays silent");
    const auto frames = static_cast<std::size_t>(std::lround(clip.length * rate_));
    return Mixer::Hold(std::vector<Mixer::Sample>(frames, Mixer::Sample{0}));
}

void SdlAudioDevice::Forget(SdlAudioChannel* channel) {
    std::erase(channels_, channel);
}

}  // namespace sdl
