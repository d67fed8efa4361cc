/*
 * Runs the consent sequence as a chain of callbacks: the information update leads to loading a
 * form, a loaded form may be shown, and a dismissed form leads back to loading. The service's
 * status, read after each load, decides whether the chain goes round again or stops with the form
 * held. The privacy choices stand outside this chain and leave the held form alone.
 */
#include "game/services/UMPManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace game {

// Looked up at each use and null when none is installed, so every step of the chain tests it again
// before going on.
ConsentService* UMPManager::service() const {
    return engine().services().Find<ConsentService>();
}

// Every callback holds only a weak reference: one that arrives after a scene reload has
// destroyed this component finds nothing and does nothing.
void UMPManager::Start() {
    if (service() == nullptr) {
        engine().log().Info("Consent: no consent service in this run; nothing to ask");
        return;
    }
    ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    engine::Ref<UMPManager> self(this);
    service()->RequestConsentInfoUpdate(request, [self](std::optional<ConsentError> error) {
        if (UMPManager* live = self.get(); live != nullptr) {
            live->OnConsentInfoUpdated(std::move(error));
        }
    });
}

void UMPManager::OnConsentInfoUpdated(std::optional<ConsentError> error) {
    if (error) {
        LogError(*error);
        return;
    }
    // Without an available form the sequence ends here, with no error logged.
    if (service() != nullptr && service()->IsConsentFormAvailable()) {
        LoadConsentForm();
    }
}

void UMPManager::LoadConsentForm() {
    if (service() == nullptr) {
        return;
    }
    engine::Ref<UMPManager> self(this);
    service()->LoadConsentForm(
        [self](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
            if (UMPManager* live = self.get(); live != nullptr) {
                live->OnLoadConsentForm(std::move(form), std::move(error));
            }
        });
}

void UMPManager::OnLoadConsentForm(std::shared_ptr<ConsentForm> form,
                                   std::optional<ConsentError> error) {
    if (error) {
        LogError(*error);
        return;  // the form held before stays held
    }
    // Replaces the held form even when the new one is null; the null test below covers that case.
    _consentForm = std::move(form);
    // The status is read now, not when the load was asked for, so an answer given in the meantime
    // counts.
    if (service() == nullptr || service()->GetConsentStatus() != ConsentStatus::Required ||
        _consentForm == nullptr) {
        return;  // held and not shown
    }
    engine::Ref<UMPManager> self(this);
    _consentForm->Show([self](std::optional<ConsentError> showError) {
        if (UMPManager* live = self.get(); live != nullptr) {
            live->OnShowForm(std::move(showError));
        }
    });
}

void UMPManager::OnShowForm(std::optional<ConsentError> error) {
    if (error) {
        LogError(*error);
        return;
    }
    // Loading again after a dismissal also renews the held form, even when consent is no longer
    // required and it stays unshown.
    LoadConsentForm();
}

void UMPManager::ShowPrivacyOptionsForm() {
    if (service() == nullptr) {
        engine().log().Info("Consent: no consent service in this run; no privacy choices to show");
        return;
    }
    // The engine's log outlives the scene, so a failure is written even after a reload.
    service()->ShowPrivacyOptionsForm([&log = engine().log()](std::optional<ConsentError> error) {
        if (error) {
            log.Error(error->ToString());
        }
    });
}

void UMPManager::LogError(const ConsentError& error) {
    engine().log().Error(error.ToString());
}

}  // namespace game
