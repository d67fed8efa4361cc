#include "game/screens/MenuKeys.h"

#include <cassert>

#include "engine/Engine.h"
#include "game/screens/AdCardPresenter.h"

namespace game {

namespace {

bool Shows(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

void MenuKeys::Update() {
    if (AdCardPresenter::TakesKeys(engine())) {
        return;  // the card over the screen answers the keys
    }
    const engine::InputState& input = engine().input();
    const bool settings = SettingsOnTop();
    if (!settings) {
        settingsFocus.Clear();
    } else {
        settingsFocus.Move(input.KeyPresses(engine::Key::Down) - input.KeyPresses(engine::Key::Up));
    }
    if (input.KeyDown(engine::Key::Enter)) {
        if (!settings || !settingsFocus.Press()) {
            PressMainButton();
        }
        return;  // one answer per frame: Enter and Space together do not also pause
    }
    if (input.KeyDown(engine::Key::Space) || input.KeyDown(engine::Key::P)) {
        TogglePause();
    }
}

void MenuKeys::PressMainButton() {
    for (engine::Button* button : enterButtons) {
        assert(button != nullptr && "every Enter control of the scene must exist");
        if (button->Click()) {
            return;  // only a control on screen clicks
        }
    }
}

void MenuKeys::TogglePause() {
    assert(ui != nullptr && "the scene hands the keys its screen controller");
    if (OtherPanelOpen()) {
        return;
    }
    if (Shows(ui->pauseUI)) {
        // Still shown while it shrinks away after a resume: only a paused game resumes.
        if (engine().time().timeScale == 0) {
            ui->Unpause();
        }
        return;
    }
    if (Shows(ui->PauseButtons)) {
        ui->Pause();  // the game screen, where the pause control is
    }
}

bool MenuKeys::SettingsOnTop() const {
    return ui != nullptr && Shows(ui->settingsUI) && !PanelOverSettings();
}

bool MenuKeys::OtherPanelOpen() const {
    return Shows(ui->settingsUI) || PanelOverSettings();
}

// An overlay, or a panel the settings open (or one that comes over any screen).
bool MenuKeys::PanelOverSettings() const {
    if (ui->OverlayShown()) {
        return true;
    }
    for (const engine::GameObject* panel :
         {ui->infoUI, ui->aboutUI, ui->readingUI, ui->exitPanel, ui->ratePanel}) {
        if (Shows(panel)) {
            return true;
        }
    }
    return false;
}

}  // namespace game
