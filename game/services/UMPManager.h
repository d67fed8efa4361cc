#pragma once
// Gathers the player's consent for the game's cards through the consent service: each time the
// scene starts it refreshes the consent information, loads the consent form when one is
// available and shows it while the service says consent is required. After every dismissal the
// form is loaded again (and shown again while consent is still required). Every error of the
// service goes to the log and ends the sequence until the next scene load. The outcome is
// passed to no other component: the service keeps it. The settings ask it for the privacy
// choices again, so that the player can change the answer.

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "game/services/ConsentService.h"

namespace game {

class UMPManager : public engine::Component {
  public:
    // The form that loaded last; empty until one has.
    std::shared_ptr<ConsentForm> _consentForm;

    void LoadConsentForm();
    void OnConsentInfoUpdated(std::optional<ConsentError> error);
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error);
    void OnShowForm(std::optional<ConsentError> error);
    // The settings' privacy choices: the service's form again, to change the answer.
    void ShowPrivacyOptionsForm();

  protected:
    void Start() override;

  private:
    // The consent service the app (or a test) installed on the engine before the scene loads;
    // none: nothing is asked.
    ConsentService* service() const;
    void LogError(const ConsentError& error);
};

}  // namespace game
