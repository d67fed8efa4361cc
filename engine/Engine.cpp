#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>

#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

namespace engine {

namespace {
bool HasInput(const InputState& input) {
    return input.pointerPressed || input.pointerHeld || input.pointerReleased ||
           std::any_of(std::begin(input.keyPresses), std::end(input.keyPresses),
                       [](std::uint8_t n) { return n > 0; });
}
}  // namespace

Engine::Engine(Log& log, PreferenceStore& prefs, AudioDevice& audio, InputSource& input)
    : log_(log), prefs_(prefs), audio_(audio), inputSource_(input), scheduler_(time_) {
    // First on the list, so every other listener already reads the new state.
    appStateChanged_.Subscribe<&Engine::NoteAppState>(this);
}

Engine::~Engine() {
    scene_.reset();
}

void Engine::AddScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

void Engine::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            pendingLoad_ = static_cast<int>(i);
            return;
        }
    }
    log_.Error("There is no scene named '" + std::string(name) + "'");
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        log_.Error("There is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

void Engine::Quit() {
    quitRequested_ = true;
    if (platform_ != nullptr) {
        platform_->Quit();
    }
}

// One frame, exactly. The board's chains, the settles, pause and the delayed screens all lean
// on this order, so it lives here and nowhere else.
void Engine::RunFrame(double realTime) {
    ++time_.frameCount;
    wakeAt_ = std::numeric_limits<double>::infinity();
    const std::uint64_t visualBefore = visualVersion_;
    // 1. A scene load asked for during the last frame happens before anything else.
    LoadPendingScene();
    // 2. Input is sampled once.
    input_ = {};
    inputSource_.Sample(input_);
    lively_ = HasInput(input_);
    // 3. Time advances.
    AdvanceTime(realTime);
    if (scene_) {
        // 4. Start for every component that has not started, before any Update.
        scene_->RunStarts();
        // 5. Update, in creation order.
        scene_->RunUpdates();
    }
    // 6. Routines whose wait is over, first come, first served.
    scheduler_.RunWaits();
    // 7. Layout and drawing (the headless backend has no hook).
    if (render_ && scene_) {
        render_(*scene_);
    }
    // 8. Routines waiting for the end of the frame, then the late updates, which see the
    // frame as the window will draw it.
    scheduler_.RunEndOfFrame();
    if (scene_) {
        scene_->RunLateUpdates();
    }
    // 9. Objects destroyed during the frame go now.
    if (scene_) {
        scene_->FlushDestroyed();
    }
    // 10. Preference writes that found the file busy are tried again.
    prefs_.RetryPending();
    // Something the player sees changed, or the player did something: what reacts to that a
    // frame later gets its frame.
    lively_ = lively_ || visualVersion_ != visualBefore;
}

void Engine::WakeAfter(double seconds) {
    if (time_.running()) {
        WakeAt(time_.realtimeSinceStartup + seconds / static_cast<double>(time_.timeScale));
    }
}

double Engine::NextDeadline() const {
    const double now = time_.realtimeSinceStartup;
    if (lively_ || pendingLoad_ || (scene_ && scene_->HasWorkForNextFrame())) {
        return now;
    }
    double due = std::min(wakeAt_, scheduler_.NextDeadline());
    if (prefs_.PendingWrites() > 0) {
        due = std::min(due, now + PreferenceStore::kRetrySeconds);
    }
    return due;
}

void Engine::LoadPendingScene() {
    if (!pendingLoad_) {
        return;
    }
    const int index = *pendingLoad_;
    pendingLoad_.reset();
    scene_.reset();  // disables, then destroys every component of the old scene
    scene_ = std::make_unique<Scene>(*this, scenes_[static_cast<std::size_t>(index)].name, index);
    scenes_[static_cast<std::size_t>(index)].builder(*scene_);
    scene_->FinishBuilding();
    MarkVisualChange();
}

void Engine::AdvanceTime(double realTime) {
    const double real = haveLastReal_ ? std::max(0.0, realTime - lastReal_) : 0.0;
    haveLastReal_ = true;
    lastReal_ = realTime;
    const double capped = std::min(real, Time::kMaxDeltaTime);
    time_.realtimeSinceStartup = realTime;
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += capped;
    time_.deltaTime = time_.held() ? 0.0 : capped * static_cast<double>(time_.timeScale);
    time_.time += time_.deltaTime;
}

}  // namespace engine
