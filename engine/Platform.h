#pragma once
// What a backend provides to the game beyond drawing: quitting, opening a web address, and the
// phone's share sheet (a desktop hands the same share request to its own stand-in).

#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

// A request to share a text, with the fields a phone's share sheet takes.
struct ShareIntent {
    std::string action;  // "ACTION_SEND"
    std::string type;    // "text/plain"
    std::string subject;
    std::string title;
    std::string text;
    std::string chooserTitle;  // "Share Via"
};

class Platform {
  public:
    virtual ~Platform() = default;
    virtual void Quit() = 0;
    // Opens an http or https address in the browser; nothing else is opened. When the desktop
    // cannot open it, the backend copies the address for the player and raises LinkFailed.
    virtual void OpenURL(std::string_view url) = 0;
    // Returns true when the desktop stand-in copied the text, so the game can say so.
    virtual bool Share(const ShareIntent& intent) = 0;

    // Raised on the main thread, between or during frames, with an address the desktop could not
    // open.
    static Event<std::string_view> LinkFailed;
};

// True for an address the game may hand to the browser: http or https, no spaces or controls.
bool IsWebAddress(std::string_view url);

}  // namespace engine
