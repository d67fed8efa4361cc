#include "game/scene/SceneParts.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/LangDropDown.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"

namespace game::scene_parts {

namespace {

// A panel: a centred plate that keeps clicks from what lies behind it. Starts hidden.
GameObject& Panel(Scene& scene, std::string name, GameObject& canvas, float y, float h,
                  std::string titleKey) {
    GameObject& panel = Widget(scene, std::move(name), &canvas, kPanelX, y, kPanelW, h);
    auto& plate = panel.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kPanelColor);
    panel.AddComponent<engine::Outline>();
    Translated(scene, panel.name() + " Title", &panel, 0, 30, kPanelW, 110, 64, kPanelText,
               std::move(titleKey));
    return panel;
}

// Two switch buttons in one place, "on" and "off"; the screen controller shows the one that
// matches the stored switch.
void SwitchRow(Scene& scene, UIManager& ui, GameObject& panel, const std::string& name, float y,
               const char* captionKey, engine::GameObject*& onBtn, engine::GameObject*& offBtn,
               void (UIManager::*toggle)()) {
    Translated(scene, name + " Caption", &panel, 60, y, 420, kButtonH, 52, kPanelText, captionKey)
        .alignment = engine::TextAlign::Left;
    auto& on = TextButton(scene, ui, name + " On", &panel, 540, y, 300, kButtonH, "ON");
    auto& off = TextButton(scene, ui, name + " Off", &panel, 540, y, 300, kButtonH, "OFF");
    on.AddListener([&ui, toggle] { (ui.*toggle)(); });
    off.AddListener([&ui, toggle] { (ui.*toggle)(); });
    onBtn = &on.gameObject();
    offBtn = &off.gameObject();
}

}  // namespace

void AddPausePanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& panel = Panel(scene, "Pause Panel", canvas, 480, 960, "PAUSED");
    ui.pauseUI = &panel;
    TextButton(scene, ui, "Resume Button", &panel, 150, 170, 600, kButtonH, "RESUME")
        .AddListener([&ui] { ui.Unpause(); });
    TextButton(scene, ui, "Pause Restart Button", &panel, 150, 324, 600, kButtonH, "RESTART")
        .AddListener([&ui] { ui.RestartGame(); });
    TextButton(scene, ui, "Pause Home Button", &panel, 150, 478, 600, kButtonH, "HOME")
        .AddListener([&ui] { ui.ToHome(); });
    SwitchRow(scene, ui, panel, "Pause Effects", 632, "EFFECTS", ui.soundOnBtn1, ui.soundOffBtn1,
              &UIManager::ToggleSound);
    SwitchRow(scene, ui, panel, "Pause Music", 786, "MUSIC", ui.musicOnBtn1, ui.musicOffBtn1,
              &UIManager::ToggleMusic);
}

// Effects, music, theme, language; then the info and about panels, and the maker's pages.
void AddSettingsPanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& panel = Panel(scene, "Settings Panel", canvas, 300, 1320, "SETTINGS");
    ui.settingsUI = &panel;
    SwitchRow(scene, ui, panel, "Effects", 170, "EFFECTS", ui.soundOnBtn, ui.soundOffBtn,
              &UIManager::ToggleSound);
    SwitchRow(scene, ui, panel, "Music", 324, "MUSIC", ui.musicOnBtn, ui.musicOffBtn,
              &UIManager::ToggleMusic);

    // On is day: a sun shows on the control. The toggle starts on; at night the theme turns
    // it off when the scene starts.
    Translated(scene, "Theme Caption", &panel, 60, 478, 420, kButtonH, 52, kPanelText, "THEME")
        .alignment = engine::TextAlign::Left;
    GameObject& theme = Widget(scene, "Theme Toggle", &panel, 540, 478, 300, kButtonH);
    auto& plate = theme.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    auto& sun = Widget(scene, "Sun", &theme, 115, 30, 70, 70).AddComponent<engine::Image>();
    sun.shape = engine::Image::Shape::RoundedPlate;
    sun.cornerRadius = 35;
    sun.SetColor(kSunColor);
    auto& toggle = theme.AddComponent<engine::Toggle>();
    toggle.graphic = &sun;
    auto& themes = theme.AddComponent<ToggleDayNight>();
    toggle.AddListener([&themes](bool on) { themes.ToggleDayNightValueChange(on); });

    // The language chooser: English, then Amharic.
    Translated(scene, "Language Caption", &panel, 60, 632, 420, kButtonH, 52, kPanelText,
               "LANGUAGE")
        .alignment = engine::TextAlign::Left;
    GameObject& chooser = Widget(scene, "Language Chooser", &panel, 300, 632, 540, kButtonH);
    auto& dropdown = chooser.AddComponent<engine::Dropdown>();
    dropdown.options = {"English", "አማርኛ"};
    chooser.AddComponent<LangDropDown>().myLangs = {"eng", "amh"};
    TextButton(scene, ui, "English Button", &chooser, 0, 0, 258, kButtonH, "ENGLISH")
        .AddListener([&dropdown] { dropdown.SetValue(0); });
    TextButton(scene, ui, "Amharic Button", &chooser, 282, 0, 258, kButtonH, "AMHARIC")
        .AddListener([&dropdown] { dropdown.SetValue(1); });

    TextButton(scene, ui, "Info Button", &panel, 60, 800, 380, kButtonH, "INFO").AddListener([&ui] {
        ui.OpenInfo();
    });
    TextButton(scene, ui, "About Button", &panel, 460, 800, 380, kButtonH, "ABOUT")
        .AddListener([&ui] { ui.OpenAbout(); });
    TextButton(scene, ui, "Website Button", &panel, 60, 954, 380, kButtonH, "WEBSITE")
        .AddListener([&ui] { ui.GoToWebsite(); });
    TextButton(scene, ui, "Privacy Button", &panel, 460, 954, 380, kButtonH, "PRIVACY")
        .AddListener([&ui] { ui.PrivacyPolicy(); });
    TextButton(scene, ui, "Close Settings Button", &panel, 150, 1140, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.CloseSetting(); });
}

void AddInfoAndAbout(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& info = Panel(scene, "Info Panel", canvas, 200, 1520, "INFO_TITLE");
    ui.infoUI = &info;
    engine::Text& lesson =
        Translated(scene, "Info Body", &info, 50, 150, 800, 1160, 44, kPanelText, "INFO_BODY");
    lesson.alignment = engine::TextAlign::Left;
    lesson.lineSpacing = 1.25f;
    TextButton(scene, ui, "Close Info Button", &info, 150, 1340, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.Closeinfo(); });

    GameObject& about = Panel(scene, "About Panel", canvas, 400, 1120, "ABOUT_TITLE");
    ui.aboutUI = &about;
    Translated(scene, "About Body", &about, 50, 150, 800, 360, 44, kPanelText, "ABOUT_BODY")
        .lineSpacing = 1.25f;
    Translated(scene, "Version Caption", &about, 50, 520, 390, 70, 40, kPanelText, "VERSION")
        .alignment = engine::TextAlign::Right;
    Label(scene, "Version", &about, 460, 520, 390, 70, 40, kPanelText).SetText(GEEZ_VERSION);
    TextButton(scene, ui, "More Games Button", &about, 60, 620, 380, kButtonH, "MORE_GAMES")
        .AddListener([&ui] { ui.MoreGames(); });
    TextButton(scene, ui, "Youtube Button", &about, 460, 620, 380, kButtonH, "YOUTUBE")
        .AddListener([&ui] { ui.Youtube(); });
    TextButton(scene, ui, "Close About Button", &about, 150, 940, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.CloseAbout(); });
}

void AddDialogs(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& exit = Panel(scene, "Exit Panel", canvas, 700, 460, "EXIT_QUESTION");
    ui.exitPanel = &exit;
    TextButton(scene, ui, "Exit Yes Button", &exit, 60, 260, 380, kButtonH, "YES")
        .AddListener([&ui] { ui.OnUserClickYesNO(1); });
    TextButton(scene, ui, "Exit No Button", &exit, 460, 260, 380, kButtonH, "NO")
        .AddListener([&ui] { ui.OnUserClickYesNO(0); });

    GameObject& rate = Panel(scene, "Rate Panel", canvas, 700, 460, "RATE_QUESTION");
    ui.ratePanel = &rate;
    rate.SetActive(false);
    TextButton(scene, ui, "Rate Button", &rate, 60, 260, 380, kButtonH, "RATE").AddListener([&ui] {
        ui.RateBtn();
    });
    TextButton(scene, ui, "Later Button", &rate, 460, 260, 380, kButtonH, "LATER")
        .AddListener([&ui] { ui.LaterBtn(); });

    engine::Text& notice = Translated(scene, "Share Notice", &canvas, 90, 1540, 900, 100, 44,
                                      kPanelText, "SHARED_NOTICE");
    auto& plate = notice.gameObject().AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetColor(kPanelColor);
    notice.gameObject().SetActive(false);
    ui.shareNotice = &notice.gameObject();
}

}  // namespace game::scene_parts
