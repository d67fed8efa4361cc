#pragma once
// What a consent service has on screen, for the presenter that draws its form in every scene:
// whether the form shows, the player's answers handed back, and the answers' delivery once a
// frame. The form outlives a scene reload, as a phone's form lives outside the game's scene; the
// desktop's service is LocalConsentService.

#include <cstdint>

namespace game {

class ConsentScreen {
  public:
    virtual ~ConsentScreen() = default;

    // Whether a form shows, and how many times one has come on screen in this run (a new one
    // grows in).
    virtual bool FormOnScreen() const = 0;
    virtual std::uint64_t FormsShown() const = 0;
    // The player's answers; Dismiss closes the form and leaves the status as it was.
    virtual void Agree() = 0;
    virtual void Disagree() = 0;
    virtual void Dismiss() = 0;
    // A new scene has loaded; `gameStartsAtOnce` for a restart, which a form would cover.
    virtual void SceneStarted(bool gameStartsAtOnce) = 0;
    // Hands out the callbacks queued before the previous delivery.
    virtual void DeliverPending() = 0;
    virtual bool HasPending() const = 0;
};

}  // namespace game
