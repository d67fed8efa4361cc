/*
 * Starts the desktop's opener as a child process for each web address, with a thread per child
 * waiting for its exit status. Those threads only queue a failure under a mutex and wake the event
 * loop; DeliverFailures later empties the queue and reports through Failed. An opener that cannot
 * be started at all is reported at once, inside OpenURL.
 */
#include "backends/sdl/SdlPlatform.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "engine/Log.h"

extern char** environ;

namespace sdl {

SdlPlatform::SdlPlatform(engine::Log& log) : log_(log) {}

// An opener still running (a browser that keeps its first process) is left to finish alone;
// what it reports then goes nowhere.
SdlPlatform::~SdlPlatform() {
    // Destroying a std::thread that is still joinable ends the program, so each one is detached
    // first.
    for (std::thread& opener : openers_) {
        opener.detach();
    }
}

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
    std::string address(url);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error code instead of setting errno, hence strerror(rc).
    if (const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ); rc != 0) {
        Failed(address, "the desktop has no program to open web addresses (xdg-open: " +
                            std::string(std::strerror(rc)) + ")");
        return;
    }
    // Captures copies and the shared list, never `this`: a detached thread may outlive the
    // platform. Its waitpid also reaps the child, which would otherwise stay a zombie.
    openers_.emplace_back([pid, address, failures = failures_] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            return;
        }
        const std::string why =
            WIFEXITED(status)
                ? "the desktop's opener failed (exit status " +
                      std::to_string(WEXITSTATUS(status)) + "; is there a web browser?)"
                : std::string("the desktop's opener stopped before it was done");
        {
            // Queued before the wake event is pushed, so the woken loop finds it.
            const std::lock_guard<std::mutex> lock(failures->mutex);
            failures->items.emplace_back(address, why);
        }
        // Wakes the window's loop, which may be asleep on a quiet screen, to say so.
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
}

void SdlPlatform::DeliverFailures() {
    std::vector<std::pair<std::string, std::string>> failed;
    {
        const std::lock_guard<std::mutex> lock(failures_->mutex);
        if (failures_->items.empty()) {
            return;
        }
        // Taking the whole list lets Failed run unlocked, so a slow LinkFailed handler cannot hold
        // up the waiting threads.
        failed.swap(failures_->items);
    }
    for (const auto& [address, why] : failed) {
        Failed(address, why);
    }
}

void SdlPlatform::WaitForOpeners() {
    for (std::thread& opener : openers_) {
        if (opener.joinable()) {
            opener.join();
        }
    }
    // The destructor's detach would throw on a thread already joined, so none may stay in the
    // list.
    openers_.clear();
}

void SdlPlatform::Failed(const std::string& address, const std::string& why) {
    const bool copied = SDL_SetClipboardText(address.c_str()) == 0;
    log_.Error("Could not open '" + address + "': " + why +
               (copied ? "; the address is copied to the clipboard"
                       : "; it could not be copied either (" + std::string(SDL_GetError()) + ")"));
    // Raised last, when the copy has been tried and the log line written.
    LinkFailed.Raise(address);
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
