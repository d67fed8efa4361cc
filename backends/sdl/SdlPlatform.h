#pragma once
// The desktop's platform: quitting closes the window's loop, a web address goes to the
// desktop's opener (SDL starts it with an argument list, never through a shell), and sharing
// copies the invitation text to the clipboard, as a desktop has no share sheet.

#include <string_view>

#include "engine/Platform.h"

namespace engine {
class Log;
}

namespace sdl {

class SdlPlatform : public engine::Platform {
  public:
    explicit SdlPlatform(engine::Log& log) : log_(log) {}

    void Quit() override;
    void OpenURL(std::string_view url) override;
    bool Share(const engine::ShareIntent& intent) override;

  private:
    engine::Log& log_;
};

}  // namespace sdl
