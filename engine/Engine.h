#pragma once
// The engine context: the clocks, input, the random source, the log, the preference store,
// the audio device, the scenes and the frame loop. The app (or a test) owns one and drives it
// with RunFrame; there are no hidden globals.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AppState.h"
#include "engine/Audio.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Vec2.h"

namespace engine {

class PreferenceStore;
class Scene;
class Platform;

class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine(Log& log, PreferenceStore& prefs, AudioDevice& audio, InputSource& input);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scenes, known by name and by build index (the order they were added).
    void AddScene(std::string name, SceneBuilder builder);
    // The load happens at the start of the next frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    Scene* activeScene() const { return scene_.get(); }

    // One frame, in the order written in Engine.cpp. `realTime` is the backend's clock in
    // seconds since start-up.
    void RunFrame(double realTime);
    // Drawing (step 7 of a frame); the headless backend sets none.
    void SetRenderHook(std::function<void(Scene&)> hook) { render_ = std::move(hook); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    const InputState& input() const { return input_; }
    Log& log() const { return log_; }
    PreferenceStore& prefs() const { return prefs_; }
    AudioDevice& audio() const { return audio_; }
    Random& random() { return random_; }
    // The bundled files; none until the app names the assets folder.
    Resources& resources() { return resources_; }
    void SetAssetsFolder(std::filesystem::path folder) {
        resources_ = Resources(std::move(folder));
    }
    Scheduler& scheduler() { return scheduler_; }

    // The canvas the pointer positions are given in (the reference canvas by default).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // The services the app (or a test) installed for the components: the game's own kinds,
    // looked up by type (engine/Services.h).
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    void SetPlatform(Platform* platform) { platform_ = platform; }
    Platform* platform() const { return platform_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Raised by the backend when the window gains or loses the focus, or is minimised or
    // restored (between frames, on the main thread).
    Event<AppState>& appStateChanged() { return appStateChanged_; }
    // The last state raised (in front until the window first goes away).
    AppState appState() const { return appState_; }

    // When the next frame has work to do, on the clock RunFrame is given: the last frame's time
    // when the next one should come as soon as the frame rate allows (a routine waits for a
    // frame, a scene load or a start is due, the last frame had input or changed the picture,
    // a component asked), a later time for the earliest wait or wake-up, infinity when only an
    // event can change anything. A window sleeps until then or the next event.
    double NextDeadline() const;
    // Asked by a component during a frame: the frame after this one must run by `realTime`.
    void WakeAt(double realTime) { wakeAt_ = std::min(wakeAt_, realTime); }
    void WakeNextFrame() { WakeAt(time_.realtimeSinceStartup); }
    // The same after `seconds` of game time (never, while the time scale is 0).
    void WakeAfter(double seconds);

    // Bumped by every change a player could see; the window redraws only when it moved.
    std::uint64_t visualVersion() const { return visualVersion_; }
    void MarkVisualChange() { ++visualVersion_; }

  private:
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    void LoadPendingScene();
    void AdvanceTime(double realTime);
    void NoteAppState(AppState state) { appState_ = state; }

    Log& log_;
    PreferenceStore& prefs_;
    AudioDevice& audio_;
    InputSource& inputSource_;
    Time time_;
    InputState input_;
    Random random_;
    Resources resources_;
    Scheduler scheduler_;
    Services services_;
    std::vector<SceneEntry> scenes_;
    std::optional<int> pendingLoad_;
    std::unique_ptr<Scene> scene_;
    std::function<void(Scene&)> render_;
    Vec2 screenSize_{1080, 1920};
    Platform* platform_ = nullptr;
    bool quitRequested_ = false;
    bool haveLastReal_ = false;
    double lastReal_ = 0;
    std::uint64_t visualVersion_ = 1;
    double wakeAt_ = 0;
    bool lively_ = true;  // the last frame had input or changed the picture
    Event<AppState> appStateChanged_;
    AppState appState_ = AppState::Foreground;
};

}  // namespace engine
