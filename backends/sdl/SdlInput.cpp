#include "backends/sdl/SdlInput.h"

#include <optional>

namespace sdl {

namespace {

// The game's keys: Escape (or a phone's back key) is back, the arrows and A and D steer, Space
// and P pause, either Enter presses the main button, 1 to 3 answer a quiz card, Up and Down
// walk the settings' controls.
std::optional<engine::Key> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Back;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        case SDLK_a:
            return engine::Key::A;
        case SDLK_d:
            return engine::Key::D;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_p:
            return engine::Key::P;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_1:
        case SDLK_KP_1:
            return engine::Key::One;
        case SDLK_2:
        case SDLK_KP_2:
            return engine::Key::Two;
        case SDLK_3:
        case SDLK_KP_3:
            return engine::Key::Three;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    const std::optional<engine::Key> gameKey = GameKey(key.keysym.sym);
    if (!gameKey) {
        return false;
    }
    // A repeat is dropped but still reported as handled, since the key is one of the game's.
    if (key.repeat == 0) {
        PressKey(*gameKey);  // a held key counts once: one press, one step
    }
    return true;
}

bool SdlInput::Handle(const SDL_Event& e, int windowW, int windowH) {
    // A finger's position comes as fractions of the window.
    const auto fingerAt = [&] {
        // Runs only in the finger cases, because tfinger shares its storage with the other event
        // kinds. A touch at x 0.5 in a 540-wide window gives 270, the scale mouse events already
        // use.
        return toCanvas_(e.tfinger.x * static_cast<float>(windowW),
                         e.tfinger.y * static_cast<float>(windowH));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send a touch as mouse events under this id; taking both would press
            // twice for one touch.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            Press(toCanvas_(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            MoveTo(toCanvas_(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            Release();
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            MoveTo(toCanvas_(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            // Hovering still moves the pointer, but the result is whatever isDown() says.
            return isDown();
        case SDL_FINGERDOWN:
            if (fingerDown_) {
                return false;  // only the first finger steers
            }
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            Press(fingerAt());
            return true;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                return false;
            }
            MoveTo(fingerAt());
            return true;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                return false;
            }
            // A second finger still resting on the screen is not adopted: it must lift and touch
            // again.
            fingerDown_ = false;
            // The move comes first so the release happens where the finger left.
            MoveTo(fingerAt());
            Release();
            return true;
        case SDL_KEYDOWN:
            return HandleKey(e.key);
        default:
            return false;
    }
}

}  // namespace sdl
