#include "services/desktop/LocalConsentService.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "geez/BuildSettings.h"

namespace game {

// The form the service hands out: showing it puts the service's form on screen.
class LocalConsentService::Form final : public ConsentForm {
  public:
    explicit Form(LocalConsentService& service) : service_(service) {}
    void Show(ShowCallback done) override { service_.Show(std::move(done)); }

  private:
    LocalConsentService& service_;
};

LocalConsentService::Region LocalConsentService::BuildRegion() {
    const std::optional<Region> region = ParseRegion(GEEZ_CONSENT_REGION);
    assert(region && "CMake lets only eea or other through");
    return region.value_or(Region::Other);
}

LocalConsentService::LocalConsentService(engine::PreferenceStore& prefs, engine::Log& log,
                                         Region region)
    : prefs_(prefs), log_(log), region_(region) {}

// An answer is stored as the status "obtained". Anything else stored that is not a status is
// reported; the refresh then writes the status over it.
bool LocalConsentService::AnswerStored() const {
    if (!prefs_.HasKey(kStatusKey)) {
        return false;
    }
    const int stored = prefs_.GetInt(kStatusKey, -1);
    if (stored < static_cast<int>(ConsentStatus::Unknown) ||
        stored > static_cast<int>(ConsentStatus::Obtained)) {
        const std::string* text = prefs_.FindString(kStatusKey);
        log_.Error("Consent: the stored consent status (" +
                   (text != nullptr ? "\"" + *text + "\"" : std::to_string(stored)) +
                   ") is not one the game knows; the player is asked again where consent is "
                   "required");
        return false;
    }
    return stored == static_cast<int>(ConsentStatus::Obtained);
}

void LocalConsentService::Store(const char* key, int value) {
    if (!prefs_.HasKey(key) || prefs_.GetInt(key, value + 1) != value) {
        prefs_.SetInt(key, value);
    }
}

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& /*parameters*/,
                                                   UpdateCallback done) {
    assert(done);
    ++refreshes_;
    if (refreshError_) {
        answers_.Push([error = *refreshError_, done = std::move(done)] { done(error); });
        return;
    }
    ConsentStatus status = ConsentStatus::NotRequired;
    if (AnswerStored()) {
        status = ConsentStatus::Obtained;
    } else if (region_ == Region::Eea) {
        status = ConsentStatus::Required;
    }
    refreshed_ = status;
    Store(kStatusKey, static_cast<int>(status));
    answers_.Push([done = std::move(done)] { done(std::nullopt); });
}

// Before the first refresh of a run: what the last run stored, if it is a status at all.
ConsentStatus LocalConsentService::GetConsentStatus() const {
    if (refreshed_) {
        return *refreshed_;
    }
    const int stored = prefs_.GetInt(kStatusKey, 0);
    if (stored < static_cast<int>(ConsentStatus::Unknown) ||
        stored > static_cast<int>(ConsentStatus::Obtained)) {
        return ConsentStatus::Unknown;
    }
    return static_cast<ConsentStatus>(stored);
}

void LocalConsentService::LoadConsentForm(LoadCallback done) {
    assert(done);
    ++loads_;
    if (loadError_) {
        answers_.Push([error = *loadError_, done = std::move(done)] { done(nullptr, error); });
        return;
    }
    answers_.Push([form = std::make_shared<Form>(*this), done = std::move(done)] {
        done(form, std::nullopt);
    });
}

// One form at a time: a show asked for while the form is on screen (or waiting to come back) is
// answered together with it.
void LocalConsentService::Show(ConsentForm::ShowCallback done) {
    assert(done);
    ++shows_;
    if (!Wait(std::move(done))) {
        return;
    }
    if (onScreen_ || comeBack_) {
        return;
    }
    if (dismissedInScene_) {
        comeBack_ = true;
        return;
    }
    ComeOnScreen();
}

// Asked for by the player, so it comes now, whatever the status and even right after a close.
void LocalConsentService::ShowPrivacyOptionsForm(ConsentForm::ShowCallback done) {
    assert(done);
    ++privacyShows_;
    if (!Wait(std::move(done))) {
        return;
    }
    comeBack_ = false;  // a form waiting for the next scene is this one
    if (!onScreen_) {
        ComeOnScreen();
    }
}

// A show that tests made fail is answered with its error; any other waits for the form to go.
bool LocalConsentService::Wait(ConsentForm::ShowCallback done) {
    if (showError_) {
        answers_.Push([error = *showError_, done = std::move(done)] { done(error); });
        return false;
    }
    waiting_.push_back(std::move(done));
    return true;
}

void LocalConsentService::ComeOnScreen() {
    onScreen_ = true;
    ++formsShown_;
}

// Either answer is stored as "obtained"; only Agree sets "ConsentAgreed".
bool LocalConsentService::Declined() const {
    return GetConsentStatus() == ConsentStatus::Obtained && prefs_.GetInt(kAgreedKey, 0) != 1;
}

void LocalConsentService::Answer(bool agreed) {
    if (!onScreen_) {
        return;
    }
    refreshed_ = ConsentStatus::Obtained;
    Store(kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    Store(kAgreedKey, agreed ? 1 : 0);
    Close();
}

void LocalConsentService::Dismiss() {
    if (!onScreen_) {
        return;
    }
    dismissedInScene_ = true;
    Close();
}

void LocalConsentService::Close() {
    onScreen_ = false;
    for (auto& done : waiting_) {
        answers_.Push([done = std::move(done)] { done(std::nullopt); });
    }
    waiting_.clear();
}

void LocalConsentService::SceneStarted(bool gameStartsAtOnce) {
    dismissedInScene_ = false;
    if (!comeBack_ || gameStartsAtOnce) {
        return;
    }
    comeBack_ = false;
    ComeOnScreen();
}

void LocalConsentService::DeliverPending() {
    answers_.Deliver();
}

}  // namespace game
