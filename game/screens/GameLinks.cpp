/*
 * Opens web links through the platform. The address is checked before the platform is looked up,
 * so a bad one is reported as such even where no platform exists.
 */
#include "game/screens/GameLinks.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace game {

void GameLinks::Open(engine::Engine& engine, std::string_view url) {
    if (!engine::IsWebAddress(url)) {
        engine.log().Error("Refused to open '" + std::string(url) + "': not a web address");
        return;
    }
    engine::Platform* platform = engine.platform();
    if (platform == nullptr) {
        engine.log().Error("Cannot open '" + std::string(url) + "': this build has no platform");
        return;
    }
    platform->OpenURL(url);
}

}  // namespace game
