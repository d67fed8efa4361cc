#pragma once
// What the game asks of the consent service that comes with the advertising platform: refresh
// the consent information, say whether a consent form is available, load one, report the
// consent status, and show the privacy options again so that the player can change an answer.
// Every callback arrives once, on a later frame, on the main thread. A phone build implements
// it over the phone's consent library; the desktop keeps its own (LocalConsentService).

#include <functional>
#include <memory>
#include <optional>

#include "game/services/ConsentError.h"
#include "game/services/ConsentForm.h"

namespace game {

// As the service reports it.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Sent with every refresh.
struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

class ConsentService {
  public:
    using UpdateCallback = std::function<void(std::optional<ConsentError>)>;
    using LoadCallback =
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)>;

    // The preference the player's answer is kept under, 1 once they agreed: written by the
    // service, read by the advertising component.
    static constexpr const char* kAgreedKey = "ConsentAgreed";

    virtual ~ConsentService() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          UpdateCallback done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(LoadCallback done) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // The player asked for the privacy choices (the settings' entry): the form comes on screen
    // whatever the status, and `done` is called once it is dismissed or showing failed.
    virtual void ShowPrivacyOptionsForm(ConsentForm::ShowCallback done) = 0;
};

}  // namespace game
