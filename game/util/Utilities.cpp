/*
 * Runs small shared operations through the engine and the sound manager, keeping nothing between
 * calls. The wait is a coroutine that looks at the real-time clock once a frame. StoreTime and
 * GetTime are a pair joined by the preference store: a time goes out as the decimal text of its
 * binary form and comes back only if the whole text parses as a 64-bit number.
 */
#include "game/util/Utilities.h"

#include <cassert>
#include <charconv>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {
// Real time adds up frame by frame, so a second of frames may fall a hair short of 1.0.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Utilities::ButtonClickSound() {
    SoundManager* sound = SoundManager::Instance.get();
    if (sound == nullptr) {
        return;  // a scene without a sound manager is silent by design
    }
    sound->PlaySound(sound->button);
}

engine::Routine Utilities::CRWaitForRealSeconds(engine::Engine& engine, float time) {
    const double end = engine.time().realtimeSinceStartup + static_cast<double>(time);
    // With `end` at 1.0 and the clock at 0.99999995, the sum passes 1.0 and the wait ends now
    // instead of a frame later.
    while (engine.time().realtimeSinceStartup + kTimeEpsilon < end) {
        co_await engine::NextFrame{};
    }
}

void Utilities::GoToScene(engine::Engine& engine, std::string_view sceneName) {
    engine.LoadScene(sceneName);
}

std::vector<std::int32_t> Utilities::GenerateShuffleIndices(engine::Engine& engine,
                                                            std::int32_t length) {
    assert(length >= 0 && "a shuffle of a negative number of indices");
    std::vector<std::int32_t> indices(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) {
        indices[static_cast<std::size_t>(i)] = i;
    }
    // Each pass settles position i by drawing from the places not yet settled, i itself included.
    // For length 3 that gives 3 * 2 * 1 = 6 ways, one for each order.
    for (std::int32_t i = 0; i < length; ++i) {
        const int j = engine.random().Range(i, length);
        std::swap(indices[static_cast<std::size_t>(i)], indices[static_cast<std::size_t>(j)]);
    }
    return indices;
}

void Utilities::StoreTime(engine::Engine& engine, std::string_view ppkey, const DateTime& time) {
    engine.prefs().SetString(ppkey, std::to_string(time.ToBinary()));
    engine.prefs().Save();
}

DateTime Utilities::GetTime(engine::Engine& engine, std::string_view ppkey,
                            const DateTime& defaultTime) {
    const std::string text = engine.prefs().GetString(ppkey, "");
    if (text.empty()) {
        return defaultTime;
    }
    std::int64_t data = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, data);
    // from_chars stops at the first character that does not fit, so "12x" gives 12 without an
    // error; comparing `end` with `last` catches that. A number too big for 64 bits comes back as
    // an error.
    if (error != std::errc() || end != last) {
        engine.log().Error("The time stored under '" + std::string(ppkey) + "' is not a time ('" +
                           text + "'); using the default");
        return defaultTime;
    }
    return DateTime::FromBinary(data);
}

}  // namespace game
