// --screen consent: the form comes on a first start where consent is asked and is on screen when
// the picture is taken; where it is not asked, the driver says what to give instead.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ScreenDriver.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/services/UMPManager.h"
#include "services/desktop/LocalConsentService.h"
#include "tests/InstallServices.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::LocalConsentService;

class ConsentScreenTest : public GameFixture,
                          public ::testing::WithParamInterface<LocalConsentService::Region> {
  protected:
    ConsentScreenTest() {
        runner.log().SetEcho(false);
        service.emplace(runner.prefs(), runner.log(), GetParam());
        test_services::Install(runner.engine(), *service);
        runner.engine().LoadScene(0);
        runner.Step();
    }

    std::optional<LocalConsentService> service;
};

TEST_P(ConsentScreenTest, TheFormComesWhereConsentIsAsked) {
    const bool asked = GetParam() == LocalConsentService::Region::Eea;
    app::ScreenDriver driver("consent", false);
    bool ready = false;
    for (int i = 0; i < 90 && !ready; ++i) {
        runner.Step();
        ready = driver.Ready(runner.engine());
    }
    EXPECT_EQ(ready, asked);
    if (asked) {
        const auto* form = scene().FindObjectOfType<game::ConsentFormPresenter>();
        EXPECT_TRUE(form->Shows());
        EXPECT_TRUE(service->FormOnScreen());
        return;
    }
    const std::string why = driver.WhyNot(runner.engine(), 90);
    EXPECT_NE(why.find("--consent-region eea"), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Regions, ConsentScreenTest,
                         ::testing::Values(LocalConsentService::Region::Eea,
                                           LocalConsentService::Region::Other),
                         [](const auto& p) {
                             return p.param == LocalConsentService::Region::Eea ? "Eea" : "Other";
                         });

// The built-in player agrees at once, so the form never waits for the picture; the driver says
// so rather than taking a picture of the form on its way out.
using ConsentScreenWithThePlayerTest = ConsentScreenTest;

TEST_P(ConsentScreenWithThePlayerTest, ThePlayerAnswersBeforeThePicture) {
    app::ScreenDriver driver("consent", true);
    game::AutoPlayer player(7);
    for (int i = 0; i < 90; ++i) {
        game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
        runner.Step();
        ASSERT_FALSE(driver.Ready(runner.engine())) << "frame " << i;
    }
    EXPECT_EQ(service->GetConsentStatus(), game::ConsentStatus::Obtained);
    const std::string why = driver.WhyNot(runner.engine(), 90);
    EXPECT_NE(why.find("leave out --autoplay"), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Eea, ConsentScreenWithThePlayerTest,
                         ::testing::Values(LocalConsentService::Region::Eea));

}  // namespace
}  // namespace scenarios
