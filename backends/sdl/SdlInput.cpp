#include "backends/sdl/SdlInput.h"

namespace sdl {

bool SdlInput::Handle(const SDL_Event& e, int windowW, int windowH) {
    // A finger's position comes as fractions of the window.
    const auto fingerAt = [&] {
        return toCanvas_(e.tfinger.x * static_cast<float>(windowW),
                         e.tfinger.y * static_cast<float>(windowH));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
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
            fingerDown_ = false;
            MoveTo(fingerAt());
            Release();
            return true;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                if (e.key.repeat == 0) {
                    PressBack();
                }
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace sdl
