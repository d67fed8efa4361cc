#pragma once
// A consent form the consent service has loaded. Showing it calls back once, on a later frame,
// after the player has dismissed the form (answered or closed it) or showing has failed.

#include <functional>
#include <optional>

#include "game/services/ConsentError.h"

namespace game {

class ConsentForm {
  public:
    using ShowCallback = std::function<void(std::optional<ConsentError>)>;

    virtual ~ConsentForm() = default;
    virtual void Show(ShowCallback done) = 0;
};

}  // namespace game
