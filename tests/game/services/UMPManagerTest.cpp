#include "game/services/UMPManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "backends/headless/HeadlessRunner.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ConsentFormPresenter.h"
#include "services/desktop/LocalConsentService.h"
#include "tests/FreshDir.h"
#include "tests/InstallServices.h"

namespace {

using game::ConsentError;
using game::ConsentFormPresenter;
using game::ConsentStatus;
using game::LocalConsentService;
using game::UMPManager;
using Region = LocalConsentService::Region;

// Frames enough for a refresh, a load and a show to be answered, with room to spare.
constexpr int kSettle = 8;

// A scene with the consent component and the form's presenter, over one consent service; the
// scene can be reloaded, as a restart does.
class ConsentScene {
  public:
    explicit ConsentScene(const std::optional<std::filesystem::path>& prefsFile = std::nullopt)
        : runner(prefsFile) {
        runner.log().SetEcho(false);
    }

    void Install(Region region) {
        service.emplace(runner.prefs(), runner.log(), region);
        test_services::Install(runner.engine(), *service);
    }
    // Loads a fresh scene and runs its first frame (the refresh is asked for in it).
    void Load() {
        const std::string name = "consent" + std::to_string(++loads_);
        runner.engine().AddScene(name, [this](engine::Scene& scene) {
            manager = &scene.CreateObject("UMP Manager").AddComponent<UMPManager>();
            engine::GameObject& form = scene.CreateObject("Form");
            form.AddComponent<engine::RectTransform>();
            engine::GameObject& plate = scene.CreateObject("Plate", &form);
            presenter = &scene.CreateObject("Presenter").AddComponent<ConsentFormPresenter>();
            presenter->form = &form;
            presenter->plate = &plate.AddComponent<engine::RectTransform>();
        });
        runner.engine().LoadScene(name);
        runner.Step();
    }
    int Stored(const char* key) { return runner.prefs().GetInt(key, -1); }
    bool Shown() { return service->FormOnScreen() && presenter->Shows(); }

    // Declared before service, which is built on its preferences and log and is therefore
    // destroyed first.
    headless::HeadlessRunner runner;
    std::optional<LocalConsentService> service;
    UMPManager* manager = nullptr;
    ConsentFormPresenter* presenter = nullptr;

  private:
    int loads_ = 0;
};

enum class Answer { None, Agree, Disagree, Dismiss };

// The fields up to answer drive the run: where the player is, which step fails and which button is
// pressed. Those after it are the expected totals once nothing more happens.
struct SequenceCase {
    const char* name;
    Region region;
    bool failRefresh;
    bool failLoad;
    bool failShow;
    Answer answer;
    // What the component has asked of the service once everything settled.
    int loads;
    int shows;
    std::size_t errors;
    bool formHeld;
    int storedStatus;  // -1: nothing stored
    int storedAgreed;  // -1: nothing stored
};

class UMPManagerSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(UMPManagerSequenceTest, FollowsTheServiceToTheEnd) {
    const SequenceCase& c = GetParam();
    ConsentScene s;
    s.Install(c.region);
    // One error serves all three steps, so its text can be counted in the log whichever step
    // fails.
    const ConsentError error{7, "the consent service is out of reach"};
    if (c.failRefresh) {
        s.service->SetRefreshError(error);
    }
    if (c.failLoad) {
        s.service->SetLoadError(error);
    }
    if (c.failShow) {
        s.service->SetShowError(error);
    }
    s.Load();
    s.runner.Step(kSettle);
    switch (c.answer) {
        case Answer::None:
            break;
        case Answer::Agree:
            // The form has to be on screen before a button is pressed. Asserting it stops the case
            // here if the sequence never got that far.
            ASSERT_TRUE(s.Shown());
            s.presenter->Agree();
            break;
        case Answer::Disagree:
            ASSERT_TRUE(s.Shown());
            s.presenter->Disagree();
            break;
        case Answer::Dismiss:
            ASSERT_TRUE(s.Shown());
            s.presenter->Close();
            break;
    }
    // Another 32 frames, far more than one round needs, so that a sequence that kept loading or
    // showing would push the counters past their expected values.
    s.runner.Step(kSettle * 4);

    EXPECT_EQ(s.service->Refreshes(), 1);
    EXPECT_EQ(s.service->Loads(), c.loads);
    EXPECT_EQ(s.service->Shows(), c.shows);
    EXPECT_EQ(s.runner.log().ErrorCount(), c.errors);
    // Together with the total above, this shows that each logged error is this one and that no
    // other was added.
    EXPECT_EQ(s.runner.log().Count(error.ToString()), c.errors) << "made from the error";
    EXPECT_EQ(s.manager->_consentForm != nullptr, c.formHeld);
    EXPECT_FALSE(s.service->FormOnScreen()) << "nothing left on screen in this scene";
    EXPECT_FALSE(s.presenter->Shows());
    EXPECT_EQ(s.Stored(LocalConsentService::kStatusKey), c.storedStatus);
    EXPECT_EQ(s.Stored(LocalConsentService::kAgreedKey), c.storedAgreed);
}

// With Agree, the form is loaded and shown, and the answer stores status 3 and agreed 1; one more
// load follows but no second show, giving 2 loads and 1 show. Dismiss leaves status 2 and no
// agreed value, so the second load leads to a second show. Where consent is not required, the form
// is loaded and held but never shown. A failed show keeps the loaded form, while a failed load
// leaves none.
INSTANTIATE_TEST_SUITE_P(
    Cases, UMPManagerSequenceTest,
    ::testing::Values(SequenceCase{"RefreshFails", Region::Eea, true, false, false, Answer::None, 0,
                                   0, 1, false, -1, -1},
                      SequenceCase{"NotRequiredHoldsTheForm", Region::Other, false, false, false,
                                   Answer::None, 1, 0, 0, true, 1, -1},
                      SequenceCase{"AgreeLoadsOnceMoreAndStops", Region::Eea, false, false, false,
                                   Answer::Agree, 2, 1, 0, true, 3, 1},
                      SequenceCase{"DisagreeIsAnAnswerToo", Region::Eea, false, false, false,
                                   Answer::Disagree, 2, 1, 0, true, 3, 0},
                      // The second show waits for the next scene: see the come-back test below.
                      SequenceCase{"DismissLoadsAndShowsAgain", Region::Eea, false, false, false,
                                   Answer::Dismiss, 2, 2, 0, true, 2, -1},
                      SequenceCase{"ShowFails", Region::Eea, false, false, true, Answer::None, 1, 1,
                                   1, true, 2, -1},
                      SequenceCase{"LoadFails", Region::Eea, false, true, false, Answer::None, 1, 0,
                                   1, false, 2, -1}),
    [](const auto& p) { return std::string(p.param.name); });

// The form closed without an answer comes back with the next scene, already answered for by the
// new component's own show; an answer then ends both sequences.
TEST(UMPManagerTest, ADismissedFormComesBackWithTheNextScene) {
    ConsentScene s;
    s.Install(Region::Eea);
    s.Load();
    s.runner.Step(kSettle);
    ASSERT_TRUE(s.Shown());
    s.presenter->Close();
    s.runner.Step(kSettle * 4);
    ASSERT_FALSE(s.service->FormOnScreen());
    // The second show has been asked for and counted although nothing is on screen; it is what the
    // next scene picks up.
    ASSERT_EQ(s.service->Shows(), 2);

    s.Load();
    EXPECT_TRUE(s.service->FormOnScreen()) << "back at once with the new scene";
    s.runner.Step(kSettle);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.service->Shows(), 3) << "the new component asked too and was joined";
    EXPECT_EQ(s.service->FormsShown(), 2U) << "one form on screen, not two";
    s.presenter->Agree();
    s.runner.Step(kSettle * 4);
    EXPECT_FALSE(s.Shown());
    // Two loads come from the first scene, one from the new component's own start and one after
    // the answer. A further load by the old component would make five.
    EXPECT_EQ(s.service->Loads(), 4) << "only the live component loads again";
    EXPECT_EQ(s.Stored(LocalConsentService::kStatusKey), 3);
    EXPECT_EQ(s.runner.log().ErrorCount(), 0U);
}

// A reload while a refresh or a shown form is outstanding: the old component's callback arrives
// after it is gone and does nothing; the new one runs its own sequence.
TEST(UMPManagerTest, AReloadWhileARefreshIsOutstanding) {
    ConsentScene s;
    s.Install(Region::Eea);
    s.Load();
    ASSERT_EQ(s.service->Refreshes(), 1);
    // Confirms that the refresh is still unanswered, since the reload below is only of interest
    // while a callback is on its way.
    ASSERT_GT(s.service->PendingCount(), 0U);
    s.Load();
    s.runner.Step(kSettle);
    EXPECT_EQ(s.service->Refreshes(), 2);
    EXPECT_EQ(s.service->Loads(), 1) << "the destroyed component loaded nothing";
    EXPECT_EQ(s.service->Shows(), 1);
    EXPECT_TRUE(s.Shown());
}

TEST(UMPManagerTest, AReloadWhileTheFormShows) {
    ConsentScene s;
    s.Install(Region::Eea);
    s.Load();
    s.runner.Step(kSettle);
    ASSERT_TRUE(s.Shown());
    s.Load();
    EXPECT_TRUE(s.Shown()) << "the form outlives the scene";
    s.runner.Step(kSettle);
    EXPECT_EQ(s.service->FormsShown(), 1U) << "the same form, not a new one";
    s.presenter->Disagree();
    s.runner.Step(kSettle * 4);
    // One load by the first component, one by the new one at its start and one after the answer
    // make three. The two shows are one from each component, joined on the same form.
    EXPECT_EQ(s.service->Loads(), 3) << "the new component loads once more; the old one nothing";
    EXPECT_EQ(s.service->Shows(), 2);
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Stored(LocalConsentService::kStatusKey), 3);
    EXPECT_EQ(s.Stored(LocalConsentService::kAgreedKey), 0);
}

// The answer is kept in the preference file: a new run on it is not asked again.
TEST(UMPManagerTest, AStoredAnswerSurvivesARestart) {
    const std::filesystem::path dir = testdirs::FreshDir("geez-consent");
    ASSERT_FALSE(dir.empty());
    const std::filesystem::path file = dir / "prefs.db";
    {
        ConsentScene first(file);
        first.Install(Region::Eea);
        first.Load();
        first.runner.Step(kSettle);
        ASSERT_TRUE(first.Shown());
        first.presenter->Agree();
        first.runner.Step(kSettle);
    }
    ConsentScene second(file);
    second.Install(Region::Eea);
    EXPECT_EQ(second.service->GetConsentStatus(), ConsentStatus::Obtained) << "before a refresh";
    second.Load();
    second.runner.Step(kSettle * 4);
    EXPECT_EQ(second.service->Loads(), 1);
    EXPECT_EQ(second.service->Shows(), 0) << "not asked again";
    EXPECT_FALSE(second.Shown());
    EXPECT_EQ(second.Stored(LocalConsentService::kAgreedKey), 1);
    std::filesystem::remove_all(dir);
}

TEST(UMPManagerTest, WithoutAServiceNothingIsAsked) {
    // Install is left out on purpose, so component and presenter run with no service. They must
    // stay idle without logging an error.
    ConsentScene s;
    s.Load();
    s.runner.Step(kSettle);
    EXPECT_EQ(s.manager->_consentForm, nullptr);
    EXPECT_FALSE(s.presenter->Shows());
    EXPECT_EQ(s.runner.log().ErrorCount(), 0U);
}

// The privacy choices of an answered run: the form comes with its presenter, a new answer is
// stored, and once the form has gone the sequence holds the next form unshown. A show that
// fails is one error line; without a service there is nothing to show and nothing goes wrong.
TEST(UMPManagerTest, ThePrivacyChoicesChangeAStoredAnswer) {
    ConsentScene s;
    s.Install(Region::Other);
    s.Load();
    s.runner.Step(kSettle);
    ASSERT_FALSE(s.Shown()) << "not asked where it is not required";
    s.manager->ShowPrivacyOptionsForm();
    s.runner.Step(kSettle);
    ASSERT_TRUE(s.Shown());
    s.presenter->Disagree();
    s.runner.Step(kSettle * 4);
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Stored(LocalConsentService::kStatusKey), 3);
    EXPECT_EQ(s.Stored(LocalConsentService::kAgreedKey), 0);
    EXPECT_EQ(s.service->Shows(), 0) << "the sequence shows nothing of its own";
    EXPECT_EQ(s.service->PrivacyShows(), 1);

    s.service->SetShowError(ConsentError{7, "no form"});
    s.manager->ShowPrivacyOptionsForm();
    s.runner.Step(kSettle);
    EXPECT_EQ(s.runner.log().ErrorCount(), 1U);
    EXPECT_TRUE(s.runner.log().Contains("Consent error 7: no form"));
    EXPECT_FALSE(s.Shown());
}

TEST(UMPManagerTest, WithoutAServiceThePrivacyChoicesShowNothing) {
    ConsentScene s;
    s.Load();
    s.manager->ShowPrivacyOptionsForm();
    s.runner.Step(kSettle);
    EXPECT_FALSE(s.presenter->Shows());
    EXPECT_EQ(s.runner.log().ErrorCount(), 0U);
}

}  // namespace
