#pragma once
// The maker's web addresses and the title of a shared invitation. They are build settings
// (CMake cache variables), so a release points at the real pages without a code change.

#include <string_view>

#include "geez/BuildSettings.h"

namespace engine {
class Engine;
}

namespace game {

struct GameLinks {
    static constexpr std::string_view kStore = GEEZ_STORE_URL;          // the game's store page
    static constexpr std::string_view kDeveloper = GEEZ_DEVELOPER_URL;  // the maker's other games
    static constexpr std::string_view kYoutube = GEEZ_YOUTUBE_URL;
    static constexpr std::string_view kFacebook = GEEZ_FACEBOOK_URL;
    static constexpr std::string_view kTelegram = GEEZ_TELEGRAM_URL;
    static constexpr std::string_view kInstagram = GEEZ_INSTAGRAM_URL;
    static constexpr std::string_view kTwitter = GEEZ_TWITTER_URL;
    static constexpr std::string_view kWebsite = GEEZ_WEBSITE_URL;
    static constexpr std::string_view kPrivacy = GEEZ_PRIVACY_URL;
    // The same in both languages: the name in Amharic and in English.
    static constexpr std::string_view kShareTitle = GEEZ_SHARE_TITLE;

    // Asks the platform to open `url`. Anything but an http(s) address is refused with an
    // error line, so a bad build setting never reaches the desktop's opener.
    static void Open(engine::Engine& engine, std::string_view url);
};

}  // namespace game
