#pragma once
// The desktop's platform: quitting closes the window's loop, a web address goes to the
// desktop's opener (started with an argument list, never through a shell), and sharing copies
// the invitation text to the clipboard, as a desktop has no share sheet.
//
// An address the desktop cannot open (no opener, or the opener fails: no browser) is copied to
// the clipboard, logged, and raised as LinkFailed, so the game can say so.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Platform.h"

namespace engine {
class Log;
}

namespace sdl {

class SdlPlatform : public engine::Platform {
  public:
    explicit SdlPlatform(engine::Log& log);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void Quit() override;
    void OpenURL(std::string_view url) override;
    bool Share(const engine::ShareIntent& intent) override;

    // Hands out, on the main thread, the openers that failed since the last call. The window
    // calls it once a frame.
    void DeliverFailures();
    // Waits until every opener started so far has finished (tests).
    void WaitForOpeners();

  private:
    // (address, why) of openers that failed, filled by the threads that wait for them.
    struct Failures {
        std::mutex mutex;
        std::vector<std::pair<std::string, std::string>> items;
    };

    void Failed(const std::string& address, const std::string& why);

    engine::Log& log_;
    std::shared_ptr<Failures> failures_ = std::make_shared<Failures>();
    std::vector<std::thread> openers_;
};

}  // namespace sdl
