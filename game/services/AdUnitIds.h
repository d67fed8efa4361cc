#pragma once
// The advertising component's ad units and the desktop cards' frequency caps: settings of the
// build (see CMakeLists.txt). A build may leave a unit id empty; its loads then fail.

#include "geez/BuildSettings.h"

namespace game {

struct AdUnitIds {
    static constexpr const char* banner = GEEZ_BANNER_UNIT_ID;
    static constexpr const char* interstitial = GEEZ_INTERSTITIAL_UNIT_ID;
    static constexpr const char* appOpen = GEEZ_APP_OPEN_UNIT_ID;
    static constexpr double interstitialCapSeconds = GEEZ_INTERSTITIAL_CAP_SECONDS;
    static constexpr double appOpenCapSeconds = GEEZ_APP_OPEN_CAP_SECONDS;
    // Off: the scene carries no advertising component and the banner strip stays empty.
    static constexpr bool enabled = GEEZ_ADS != 0;
};

}  // namespace game
