/*
 * Runs the consent form in a small headless scene and counts frames to check how it appears and
 * goes away. The fixture stores the motion preference, installs a local consent service set to the
 * Eea region and wires a presenter to a bare form and plate; the test then waits for the form,
 * agrees and waits for it to leave. Each case changes reduced motion or the time scale, which is
 * set only after the scene has run its first frame.
 */
#include "game/screens/ConsentFormPresenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backends/headless/HeadlessRunner.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/motion/MotionPreference.h"
#include "game/services/UMPManager.h"
#include "services/desktop/LocalConsentService.h"
#include "tests/InstallServices.h"

namespace {

using game::ConsentFormPresenter;
using game::LocalConsentService;

struct MotionCase {
    const char* name;
    bool reduced;
    float timeScale;  // the form runs on real time: a stopped game does not stop it
};

class ConsentFormPresenterTest : public ::testing::TestWithParam<MotionCase> {
  protected:
    ConsentFormPresenterTest() {
        runner.log().SetEcho(false);
        service.emplace(runner.prefs(), runner.log(), LocalConsentService::Region::Eea);
        test_services::Install(runner.engine(), *service);
        // Stored before the scene is loaded, so the preference is already there when the presenter
        // starts.
        if (GetParam().reduced) {
            game::MotionPreference::StoreReduced(runner.prefs());
        }
        runner.engine().AddScene("consent", [this](engine::Scene& scene) {
            scene.CreateObject("UMP Manager").AddComponent<game::UMPManager>();
            engine::GameObject& form = scene.CreateObject("Form");
            form.AddComponent<engine::RectTransform>();
            engine::GameObject& plateObject = scene.CreateObject("Plate", &form);
            presenter = &scene.CreateObject("Presenter").AddComponent<ConsentFormPresenter>();
            // The presenter gets its form and plate here, while the scene is being built, so both
            // are set before the first frame runs.
            presenter->form = &form;
            presenter->plate = &plateObject.AddComponent<engine::RectTransform>();
        });
        runner.engine().LoadScene(0);
        runner.Step();
        runner.engine().time().timeScale = GetParam().timeScale;
    }
    ~ConsentFormPresenterTest() override { runner.engine().time().timeScale = 1; }
    float Scale() { return presenter->plate->localScale().x; }
    // Frames until `done` holds, at most `limit`; -1 if it never did.
    template <class Done>
    int FramesUntil(Done done, int limit = 60) {
        // The condition is tested before each step, so 0 means it held already and no frame was
        // spent.
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) {
                return frame;
            }
            runner.Step();
        }
        return -1;
    }

    headless::HeadlessRunner runner;
    // Built in the constructor's body, after the log's echo is off. It is declared after the
    // runner whose preferences and log it is given, so it is destroyed before them.
    std::optional<LocalConsentService> service;
    ConsentFormPresenter* presenter = nullptr;
};

TEST_P(ConsentFormPresenterTest, TheFormGrowsInAndShrinksOutOnRealTime) {
    ASSERT_GE(FramesUntil([&] { return presenter->Shows(); }), 0);
    if (GetParam().reduced) {
        EXPECT_FLOAT_EQ(Scale(), 1) << "there at once";
        EXPECT_FLOAT_EQ(presenter->plate->alpha(), 1);
    } else {
        EXPECT_LT(Scale(), 1) << "it grows in";
        // A quarter of a second at 30 frames a second, and a frame to land.
        const int grown = FramesUntil([&] { return Scale() == 1; });
        EXPECT_GE(grown, 5);
        EXPECT_LE(grown, 9);
    }
    runner.Step(10);
    presenter->Agree();
    // With reduced motion the form is gone within the call to Agree, with no step between, so
    // there is no leaving phase to measure.
    if (GetParam().reduced) {
        EXPECT_FALSE(presenter->Shows()) << "gone at once";
        return;
    }
    EXPECT_TRUE(presenter->Leaving());
    const int gone = FramesUntil([&] { return !presenter->Shows(); });
    // Shrinking is quicker than growing: 3 to 6 frames are 0.1 to 0.2 seconds.
    EXPECT_GE(gone, 3);
    EXPECT_LE(gone, 6);
    EXPECT_FALSE(presenter->Leaving());
}

INSTANTIATE_TEST_SUITE_P(Motion, ConsentFormPresenterTest,
                         ::testing::Values(MotionCase{"Full", false, 1},
                                           MotionCase{"FullWhileTheGameIsStopped", false, 0},
                                           MotionCase{"Reduced", true, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
