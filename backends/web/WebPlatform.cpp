// The browser's platform, in place of the desktop's (backends/sdl/SdlPlatform.cpp): a web
// address opens in a new tab, sharing goes to the Web Share API where the browser has one (a
// phone's share sheet) and to the clipboard otherwise, and quitting ends the loop, after which
// the page says goodbye (web/pre.js).
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "backends/sdl/SdlPlatform.h"
#include "engine/Log.h"

// clang-format off
// 1 when a new tab was opened, 0 when the browser blocked it.
EM_JS(int, geez_open_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return w === null ? 0 : 1;
});
// Hands the text to the page, which shares it or copies it; returns what it will use:
// "share", "clipboard" or "" when the browser offers neither.
EM_JS(char*, geez_share, (const char* title, const char* text), {
    const how = Module['geezShare'] ? Module['geezShare'](UTF8ToString(title), UTF8ToString(text)) : "";
    const size = lengthBytesUTF8(how) + 1;
    const out = _malloc(size);
    stringToUTF8(how, out, size);
    return out;
});
// clang-format on

namespace sdl {

SdlPlatform::SdlPlatform(engine::Log& log) : log_(log) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (SDL_PushEvent(&event) < 0) {
        log_.Error(std::string("Could not ask the page to close: ") + SDL_GetError());
    }
}

void SdlPlatform::OpenURL(std::string_view url) {
    if (!engine::IsWebAddress(url)) {
        log_.Error("Refused to open '" + std::string(url) + "': not a web address");
        return;
    }
    const std::string address(url);
    if (geez_open_tab(address.c_str()) == 0) {
        Failed(address, "the browser blocked the new tab");
    }
}

// Nothing runs on other threads in the browser, so nothing waits to be handed out.
void SdlPlatform::DeliverFailures() {}

void SdlPlatform::WaitForOpeners() {}

void SdlPlatform::Failed(const std::string& address, const std::string& why) {
    log_.Error("Could not open '" + address + "': " + why);
    LinkFailed.Raise(address);
}

bool SdlPlatform::Share(const engine::ShareIntent& intent) {
    char* how = geez_share(intent.title.c_str(), intent.text.c_str());
    const std::string used(how);
    free(how);
    if (used.empty()) {
        log_.Error("Could not share the invitation: this browser can neither share nor copy");
        return false;
    }
    log_.Info("the invitation goes to the browser's " +
              std::string(used == "share" ? "share sheet" : "clipboard"));
    // The game says the text was copied only when it was: the share sheet shows itself.
    return used == "clipboard";
}

}  // namespace sdl
