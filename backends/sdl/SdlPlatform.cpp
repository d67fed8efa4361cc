#include "backends/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"

namespace sdl {

void SdlPlatform::Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (SDL_PushEvent(&event) < 0) {
        log_.Error(std::string("Could not ask the window to close: ") + SDL_GetError());
    }
}

void SdlPlatform::OpenURL(std::string_view url) {
    if (!engine::IsWebAddress(url)) {
        log_.Error("Refused to open '" + std::string(url) + "': not a web address");
        return;
    }
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_.Error("Could not open '" + address + "': " + SDL_GetError());
    }
}

bool SdlPlatform::Share(const engine::ShareIntent& intent) {
    if (SDL_SetClipboardText(intent.text.c_str()) != 0) {
        log_.Error(std::string("Could not copy the invitation to the clipboard: ") +
                   SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sdl
