#pragma once
// Puts a test's own services on the engine, as the app's DesktopServices does for a run: the
// components find them there. Install them before the scene that uses them loads; each test's
// engine is new, so nothing needs taking away, but a service must outlive the scene.

#include "engine/Engine.h"
#include "game/services/AdNetwork.h"
#include "game/services/ConsentScreen.h"
#include "game/services/ConsentService.h"
#include "game/services/GameServicesPlatform.h"
#include "game/services/GameServicesScreens.h"
#include "game/services/PlayGameService.h"
#include "game/services/ReadingProgress.h"
#include "services/desktop/HouseAdNetwork.h"
#include "services/desktop/LocalConsentService.h"

namespace test_services {

// The consent service, as the consent component asks it and as the form's presenter draws it.
inline void Install(engine::Engine& engine, game::LocalConsentService& consent) {
    engine.services().Set<game::ConsentService>(&consent);
    engine.services().Set<game::ConsentScreen>(&consent);
}

// The lesson network, as the advertising component and the cards' presenter use it.
inline void Install(engine::Engine& engine, game::HouseAdNetwork& network) {
    engine.services().Set<game::AdNetwork>(&network);
    engine.services().Set<game::LessonCards>(&network);
}

inline void Install(engine::Engine& engine, game::ReadingProgress& progress) {
    engine.services().Set<game::ReadingProgress>(&progress);
}

// A game-services platform made at the first sign-in: `activation` must outlive the engine.
inline void Install(engine::Engine& engine, game::PlayGameService::Activation& activation) {
    engine.services().Set(&activation);
}

// What the platform's own screens show, drawn once the platform is active.
inline void Install(engine::Engine& engine, game::GameServicesScreens& screens) {
    engine.services().Set<game::GameServicesScreens>(&screens);
}

// A platform already active (signed in before this start), or none (nullptr).
inline void SetActivePlatform(engine::Engine& engine, game::GameServicesPlatform* platform) {
    engine.services().Set<game::GameServicesPlatform>(platform);
}

}  // namespace test_services
