/*
 * Checks how the desktop consent service answers callbacks, works out the consent status from
 * region and stored preferences, and puts its form on screen. Time moves only when a test calls
 * DeliverPending, one call standing for one frame, so an answer queued between frames needs two
 * calls to arrive. The usual path is a refresh, then a load, then a show, ended by an answer or a
 * dismissal; the privacy choices skip the load. Tests read results both from the service and from
 * the preference store it shares with the fixture.
 */
#include "services/desktop/LocalConsentService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using game::ConsentError;
using game::ConsentForm;
using game::ConsentStatus;
using game::LocalConsentService;
using Region = LocalConsentService::Region;

// GoogleTest builds a new fixture for each test and parameter, so stored answers and the error
// count start afresh every time. Services are left to the tests, because some must fill the store
// before the service exists.
class LocalConsentServiceTest : public ::testing::Test {
  protected:
    LocalConsentServiceTest() {
        log.SetEcho(false);
        prefs.OpenInMemory();
    }
    // Refreshes and waits for the answer, delivery by delivery as frames would.
    void Refresh(LocalConsentService& service) {
        bool answered = false;
        service.RequestConsentInfoUpdate({}, [&](std::optional<ConsentError> error) {
            EXPECT_FALSE(error);
            answered = true;
        });
        // Stops at the answer, normally the second delivery, so no extra frames pass unnoticed.
        // The bound of three turns an answer that never comes into a failure instead of an endless
        // loop.
        for (int frame = 0; frame < 3 && !answered; ++frame) {
            service.DeliverPending();
        }
        // A fatal assertion leaves only this helper, not the test that called it, and it compiles
        // only in a function returning void.
        ASSERT_TRUE(answered);
    }
    // The error is dropped here: a load that fails or has not answered after two deliveries shows
    // up only as a null pointer.
    std::shared_ptr<ConsentForm> Load(LocalConsentService& service) {
        std::shared_ptr<ConsentForm> loaded;
        service.LoadConsentForm(
            [&](std::shared_ptr<ConsentForm> form, std::optional<ConsentError>) { loaded = form; });
        service.DeliverPending();
        service.DeliverPending();
        return loaded;
    }

    // Must stay declared before the store, which is built with a reference to it; members are
    // constructed in the order of declaration.
    engine::Log log;
    engine::PreferenceStore prefs{log};
};

// Asked for before a delivery or after it, an answer is never handed out in the same frame,
// and it is handed out exactly once.
TEST_F(LocalConsentServiceTest, CallbacksComeOnceOnALaterFrame) {
    LocalConsentService service(prefs, log, Region::Eea);
    int calls = 0;
    service.RequestConsentInfoUpdate({}, [&](std::optional<ConsentError>) { ++calls; });
    EXPECT_EQ(calls, 0);
    service.DeliverPending();  // the frame that asked
    EXPECT_EQ(calls, 0);
    service.DeliverPending();
    EXPECT_EQ(calls, 1);
    // One delivery more than needed, to show that the callback was removed once it had run.
    service.DeliverPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalConsentServiceTest, ShowCallsBackOnlyAfterTheFormIsDismissed) {
    LocalConsentService service(prefs, log, Region::Eea);
    Refresh(service);
    std::shared_ptr<ConsentForm> form = Load(service);
    ASSERT_NE(form, nullptr);
    int calls = 0;
    form->Show([&](std::optional<ConsentError> error) {
        EXPECT_FALSE(error);
        ++calls;
    });
    // Ten frames is far beyond the two an answer takes, so a count still at zero means the
    // callback waits for the dismissal and is not merely late.
    for (int frame = 0; frame < 10; ++frame) {
        service.DeliverPending();
    }
    EXPECT_TRUE(service.FormOnScreen());
    EXPECT_EQ(calls, 0) << "still on screen";
    service.Dismiss();
    EXPECT_FALSE(service.FormOnScreen());
    EXPECT_EQ(calls, 0) << "not in the frame of the dismissal";
    service.DeliverPending();
    service.DeliverPending();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Required) << "no answer given";
}

// The status is refreshed but no form was loaded or shown, so agreeing must change neither the
// stored answer nor the status.
TEST_F(LocalConsentServiceTest, AnswersCountOnlyWhileTheFormShows) {
    LocalConsentService service(prefs, log, Region::Eea);
    Refresh(service);
    service.Agree();
    EXPECT_FALSE(prefs.HasKey(LocalConsentService::kAgreedKey));
    EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Required);
}

struct RegionCase {
    Region region;
    const char* storedStatus;  // nullptr: nothing stored; else an integer, or "text" as a string
    ConsentStatus expected;
    // Total in the log after the first refresh, and still the total after the second.
    std::size_t errors;
};

class ConsentRegionTest : public LocalConsentServiceTest,
                          public ::testing::WithParamInterface<RegionCase> {};

// Consent is required where the region asks for it and no answer is stored. A stored value that
// is no status is reported once and overwritten by the refreshed status.
TEST_P(ConsentRegionTest, RefreshWorksOutTheStatus) {
    const RegionCase& c = GetParam();
    // The null test has to come first, since building a std::string from a null pointer is
    // undefined.
    if (c.storedStatus != nullptr && std::string(c.storedStatus) == "text") {
        // Puts a string under a key that otherwise holds an integer, to cover a value of the wrong
        // type as well as one out of range.
        prefs.SetString(LocalConsentService::kStatusKey, "yes");
    } else if (c.storedStatus != nullptr) {
        prefs.SetInt(LocalConsentService::kStatusKey, std::stoi(c.storedStatus));
    }
    LocalConsentService service(prefs, log, c.region);
    Refresh(service);
    EXPECT_EQ(service.GetConsentStatus(), c.expected);
    // The fallback of -1 equals none of the expected statuses, so a refresh that stored nothing
    // fails here too.
    EXPECT_EQ(prefs.GetInt(LocalConsentService::kStatusKey, -1), static_cast<int>(c.expected));
    EXPECT_EQ(log.ErrorCount(), c.errors);
    Refresh(service);
    EXPECT_EQ(log.ErrorCount(), c.errors) << "reported once";
}

// A stored 3 outlasts the refresh in both regions, while 1 and 2 are worked out again from the
// region. 9 and -1 lie beyond either end of the valid values, and each costs one error.
INSTANTIATE_TEST_SUITE_P(
    Stored, ConsentRegionTest,
    ::testing::Values(RegionCase{Region::Eea, nullptr, ConsentStatus::Required, 0},
                      RegionCase{Region::Other, nullptr, ConsentStatus::NotRequired, 0},
                      RegionCase{Region::Eea, "3", ConsentStatus::Obtained, 0},
                      RegionCase{Region::Other, "3", ConsentStatus::Obtained, 0},
                      // Not required elsewhere is no answer where it is.
                      RegionCase{Region::Eea, "1", ConsentStatus::Required, 0},
                      RegionCase{Region::Eea, "2", ConsentStatus::Required, 0},
                      RegionCase{Region::Eea, "9", ConsentStatus::Required, 1},
                      RegionCase{Region::Eea, "-1", ConsentStatus::Required, 1},
                      RegionCase{Region::Other, "text", ConsentStatus::NotRequired, 1}));

// Each check builds its own temporary service, so each reads the store as a new start would. The
// region plays no part yet: with nothing stored, or with 12, which is no status, the result is
// Unknown and not Required.
TEST_F(LocalConsentServiceTest, BeforeAnyRefreshTheStatusIsWhatWasStored) {
    EXPECT_EQ(LocalConsentService(prefs, log, Region::Eea).GetConsentStatus(),
              ConsentStatus::Unknown);
    prefs.SetInt(LocalConsentService::kStatusKey, 3);
    EXPECT_EQ(LocalConsentService(prefs, log, Region::Eea).GetConsentStatus(),
              ConsentStatus::Obtained);
    prefs.SetInt(LocalConsentService::kStatusKey, 12);
    EXPECT_EQ(LocalConsentService(prefs, log, Region::Eea).GetConsentStatus(),
              ConsentStatus::Unknown);
}

struct PrivacyCase {
    const char* name;
    Region region;
    // Also sets the order of the later answers, so it matters even when no first form is shown.
    bool firstAgreed;  // the answer given on the form the start brought, where it asks
    bool asked;
};

class PrivacyOptionsTest : public LocalConsentServiceTest,
                           public ::testing::WithParamInterface<PrivacyCase> {};

// The privacy choices bring the form whatever the status (never asked, answered either way),
// and the new answer replaces the old one; only "Don't agree" is declined. A close without an
// answer keeps the answer there was.
TEST_P(PrivacyOptionsTest, TheFormComesBackAndTheNewAnswerCounts) {
    const PrivacyCase& c = GetParam();
    LocalConsentService service(prefs, log, c.region);
    Refresh(service);
    if (c.asked) {
        // No pointer to the form is kept after this statement, so its staying on screen cannot
        // depend on the caller holding one.
        Load(service)->Show([](std::optional<ConsentError>) {});
        ASSERT_TRUE(service.FormOnScreen());
        c.firstAgreed ? service.Agree() : service.Disagree();
    }
    // Read without a delivery in between: the answer counts at once, and only the callback waits
    // for a later frame.
    EXPECT_EQ(service.Declined(), c.asked && !c.firstAgreed);
    // Starts with the opposite of the first answer and then returns to it, so both directions of
    // change are covered. For "agreed" the answers run agree, don't agree, agree, and Declined
    // goes false, true, false.
    for (const bool agree : {!c.firstAgreed, c.firstAgreed}) {
        SCOPED_TRACE(agree ? "agree" : "don't agree");
        int dismissed = 0;
        service.ShowPrivacyOptionsForm([&](std::optional<ConsentError> error) {
            EXPECT_FALSE(error);
            ++dismissed;
        });
        ASSERT_TRUE(service.FormOnScreen());
        agree ? service.Agree() : service.Disagree();
        service.DeliverPending();
        service.DeliverPending();
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(service.Declined(), !agree);
        // The fallback of -1 keeps a missing answer apart from a stored 0, which means "Don't
        // agree".
        EXPECT_EQ(prefs.GetInt(LocalConsentService::kAgreedKey, -1), agree ? 1 : 0);
    }
    // True only in the "declined" case, whose last answer in the loop is "Don't agree"; the close
    // below is thus checked against both values.
    const bool declined = service.Declined();
    service.ShowPrivacyOptionsForm([](std::optional<ConsentError>) {});
    service.Dismiss();
    EXPECT_EQ(service.Declined(), declined) << "a close changes nothing";
    service.ShowPrivacyOptionsForm([](std::optional<ConsentError>) {});
    EXPECT_TRUE(service.FormOnScreen()) << "and the choices come again at once after a close";
    // Two shows in the loop, one closed and one left open make 4; the first form, shown through
    // Show, is not counted.
    EXPECT_EQ(service.PrivacyShows(), 4);
}

INSTANTIATE_TEST_SUITE_P(Answers, PrivacyOptionsTest,
                         ::testing::Values(PrivacyCase{"never_asked", Region::Other, true, false},
                                           PrivacyCase{"agreed", Region::Eea, true, true},
                                           PrivacyCase{"declined", Region::Eea, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A form closed without an answer waits for the next scene; the privacy choices asked for in
// the meantime are that form, on screen now, and answer the waiting show too.
TEST_F(LocalConsentServiceTest, ThePrivacyChoicesAreTheFormThatWaits) {
    LocalConsentService service(prefs, log, Region::Eea);
    Refresh(service);
    Load(service)->Show([](std::optional<ConsentError>) {});
    service.Dismiss();
    int waiting = 0;
    // The second show in the same scene is accepted but held back, and its callback stays pending
    // with it.
    Load(service)->Show([&](std::optional<ConsentError>) { ++waiting; });
    ASSERT_FALSE(service.FormOnScreen()) << "it waits for the next scene";
    service.ShowPrivacyOptionsForm([](std::optional<ConsentError>) {});
    ASSERT_TRUE(service.FormOnScreen());
    // Taken while the form is already up, so the comparison at the end catches only a further
    // show.
    const std::uint64_t shown = service.FormsShown();
    service.Disagree();
    service.DeliverPending();
    service.DeliverPending();
    EXPECT_EQ(waiting, 1);
    // The moment a form still waiting would come up; the answer given through the privacy choices
    // must have cleared it.
    service.SceneStarted();
    EXPECT_FALSE(service.FormOnScreen()) << "answered: it does not come back";
    EXPECT_EQ(service.FormsShown(), shown);
}

TEST_F(LocalConsentServiceTest, APrivacyChoicesShowThatFailsSaysSo) {
    LocalConsentService service(prefs, log, Region::Other);
    service.SetShowError(ConsentError{3, "the form cannot be shown"});
    // Stays empty if the callback never runs and also if it runs without an error, so the one
    // assertion below catches both.
    std::optional<ConsentError> got;
    service.ShowPrivacyOptionsForm([&](std::optional<ConsentError> error) { got = error; });
    service.DeliverPending();
    service.DeliverPending();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(service.FormOnScreen());
}

TEST(ConsentRegionNameTest, OnlyTheTwoRegionsAreNames) {
    EXPECT_EQ(LocalConsentService::ParseRegion("eea"), Region::Eea);
    EXPECT_EQ(LocalConsentService::ParseRegion("other"), Region::Other);
    // Names must match exactly: case is not folded, the trailing space is not trimmed, and a
    // longer word that begins with a valid name is refused.
    for (const char* bad : {"", "EEA", "eu", "eea ", "others"}) {
        EXPECT_FALSE(LocalConsentService::ParseRegion(bad)) << '"' << bad << '"';
    }
}

}  // namespace
