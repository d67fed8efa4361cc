#pragma once
// The keyboard on the screens: Enter presses the main control of what shows (the first of
// `enterButtons` that is on screen: a dialog's safe answer, a panel's way back, then the
// screen's own main control), and Space or P pause the game and resume it, on the game screen
// only and never while another panel is open. While the settings are the panel on top, Up and
// Down walk their controls and Enter presses the one the ring is on (before the first Up or Down,
// Enter closes them as ever). Escape stays with the screen controller.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/screens/PanelFocus.h"
#include "game/screens/UIManager.h"

namespace game {

class MenuKeys : public engine::Component {
  public:
    // Set by the scene.
    UIManager* ui = nullptr;
    std::vector<engine::Button*> enterButtons;  // most important first
    PanelFocus settingsFocus;                   // its stops set by the scene

    void PressMainButton();
    void TogglePause();

  protected:
    void Update() override;

  private:
    bool OtherPanelOpen() const;
    // The settings show, and nothing over them.
    bool SettingsOnTop() const;
    bool PanelOverSettings() const;
};

}  // namespace game
