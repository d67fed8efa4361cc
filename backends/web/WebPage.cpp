#include "backends/web/WebPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, geez_sounds_may_start, (), {
    return Module['geezSoundsMayStart'] ? (Module['geezSoundsMayStart']() ? 1 : 0) : 0;
});
EM_JS(void, geez_first_frame_shown, (), {
    if (Module['geezFirstFrame']) Module['geezFirstFrame']();
});
EM_JS(void, geez_say_goodbye, (), {
    if (Module['geezGoodbye']) Module['geezGoodbye']();
});
// clang-format on

namespace web {

namespace {
bool released = false;
}  // namespace

bool SoundsMayStart() {
    return geez_sounds_may_start() != 0;
}

void FirstFrameShown() {
    geez_first_frame_shown();
}

void SayGoodbye() {
    geez_say_goodbye();
}

bool LoopReleased() {
    return released;
}

}  // namespace web

// Called by the page when another tab takes the game over: the loop stops here, so this tab
// writes nothing more to the data folder (the page then syncs it one last time).
extern "C" EMSCRIPTEN_KEEPALIVE void geez_web_release() {
    web::released = true;
    emscripten_cancel_main_loop();
}
