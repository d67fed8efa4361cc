#pragma once
// The desktop's consent service. The player's answer is kept in the preference store
// ("ConsentStatus": 0 not yet determined, 1 not required, 2 required, 3 obtained;
// "ConsentAgreed": 1 once the player agreed). Consent is required when the configured region
// asks for it and no answer is stored. A form is always available; it is drawn in the game by
// the consent form presenter from what this service says is on screen, and it survives a scene
// reload, as a phone's form lives outside the game's scene. The settings' privacy choices bring
// the same form back at any time, so that an answer can be changed.
//
// Callbacks are queued and handed out by DeliverPending, which the presenter calls once per
// frame: an answer asked for in one frame is handed out at the delivery of the next frame,
// never in the frame that asked. A form dismissed without an answer that is asked to show again
// in the same scene comes back at the next scene load (a restart, going home), so that closing
// it gives the player the rest of that screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/services/ConsentScreen.h"
#include "game/services/ConsentService.h"
#include "services/desktop/NextFrameQueue.h"

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

namespace game {

class LocalConsentService final : public ConsentService, public ConsentScreen {
  public:
    static constexpr const char* kStatusKey = "ConsentStatus";

    // Where the player is, as far as consent goes: the build setting GEEZ_CONSENT_REGION, or the
    // command line's --consent-region for a run.
    enum class Region { Eea, Other };
    // Inline, so the command line's parser needs nothing else of the service.
    static std::optional<Region> ParseRegion(std::string_view name) {
        if (name == "eea") {
            return Region::Eea;
        }
        if (name == "other") {
            return Region::Other;
        }
        return std::nullopt;
    }
    static Region BuildRegion();

    LocalConsentService(engine::PreferenceStore& prefs, engine::Log& log, Region region);

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  UpdateCallback done) override;
    bool IsConsentFormAvailable() const override { return true; }
    void LoadConsentForm(LoadCallback done) override;
    ConsentStatus GetConsentStatus() const override;
    void ShowPrivacyOptionsForm(ConsentForm::ShowCallback done) override;
    // The player answered "Don't agree": the lesson cards stay away until they agree.
    bool Declined() const;

    // What is on screen, for the presenter: whether a form shows, and how many times one has
    // come on screen in this run (a new one grows in).
    bool FormOnScreen() const override { return onScreen_; }
    std::uint64_t FormsShown() const override { return formsShown_; }
    // The player's answers: either is obtained consent and is stored; only Agree sets
    // "ConsentAgreed" to 1. Dismiss closes the form and leaves the status as it was.
    void Agree() override { Answer(true); }
    void Disagree() override { Answer(false); }
    void Dismiss() override;
    // A new scene has loaded: a form waiting to come back comes on screen, unless the scene
    // starts a game at once (a restart), which the form would cover; it waits for the next.
    void SceneStarted(bool gameStartsAtOnce = false) override;
    // Hands out the callbacks queued before the previous delivery.
    void DeliverPending() override;
    bool HasPending() const override { return answers_.size() > 0; }
    std::size_t PendingCount() const { return answers_.size(); }

    // Tests make the next refreshes, loads or shows fail with `error` (none: they succeed).
    void SetRefreshError(std::optional<ConsentError> error) { refreshError_ = std::move(error); }
    void SetLoadError(std::optional<ConsentError> error) { loadError_ = std::move(error); }
    void SetShowError(std::optional<ConsentError> error) { showError_ = std::move(error); }
    // What the game asked of the service so far.
    int Refreshes() const { return refreshes_; }
    int Loads() const { return loads_; }
    int Shows() const { return shows_; }
    int PrivacyShows() const { return privacyShows_; }

  private:
    class Form;
    void Show(ConsentForm::ShowCallback done);
    bool Wait(ConsentForm::ShowCallback done);
    void ComeOnScreen();
    void Answer(bool agreed);
    void Close();
    bool AnswerStored() const;
    void Store(const char* key, int value);

    engine::PreferenceStore& prefs_;
    engine::Log& log_;
    Region region_;
    std::optional<ConsentStatus> refreshed_;  // the status of the last refresh of this run
    bool onScreen_ = false;
    bool dismissedInScene_ = false;
    bool comeBack_ = false;
    std::uint64_t formsShown_ = 0;
    std::vector<ConsentForm::ShowCallback> waiting_;  // answered when the form is dismissed
    NextFrameQueue answers_;
    std::optional<ConsentError> refreshError_;
    std::optional<ConsentError> loadError_;
    std::optional<ConsentError> showError_;
    int refreshes_ = 0;
    int loads_ = 0;
    int shows_ = 0;
    int privacyShows_ = 0;
};

}  // namespace game
