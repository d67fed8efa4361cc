/*
 * Keeps the index of one focused stop, -1 for none, and wraps it round the list. Move and Clear
 * change the index and then redraw the rings from it, while Press only reads it.
 */
#include "game/screens/PanelFocus.h"

#include <cassert>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace game {

void PanelFocus::Move(int step) {
    const int count = static_cast<int>(stops.size());
    if (count == 0 || step == 0) {
        return;
    }
    if (focused_ < 0) {
        // From no focus with 5 stops, +1 gives 0 and -1 gives 4.
        focused_ = step > 0 ? step - 1 : count + step;
    } else {
        focused_ += step;
    }
    // The remainder of a negative number is negative in C++, hence the added count: -1 of 5
    // becomes 4.
    focused_ = ((focused_ % count) + count) % count;
    ShowRing();
}

bool PanelFocus::Press() {
    if (focused_ < 0) {
        return false;
    }
    for (engine::GameObject* control : stops[static_cast<std::size_t>(focused_)].controls) {
        assert(control != nullptr && "every focus stop of the scene must exist");
        if (auto* button = control->GetComponent<engine::Button>(); button != nullptr) {
            if (button->Click()) {
                break;  // only the one on screen clicks
            }
        } else if (auto* toggle = control->GetComponent<engine::Toggle>(); toggle != nullptr) {
            if (toggle->Click()) {
                break;
            }
        }
    }
    // True even if no control clicked, so MenuKeys does not press the main button as well.
    return true;
}

void PanelFocus::Clear() {
    if (focused_ < 0) {
        return;
    }
    focused_ = -1;
    ShowRing();
}

void PanelFocus::ShowRing() {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].ring != nullptr) {
            stops[i].ring->SetActive(static_cast<int>(i) == focused_);
        }
    }
}

}  // namespace game
