#include "game/scene/SceneParts.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/FirstGameHint.h"
#include "game/screens/LangDropDown.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"
#include "game/services/NumeralLesson.h"
#include "game/services/UMPManager.h"
#include "geez/BuildSettings.h"

namespace game::scene_parts {

namespace {

// A panel: a centred plate that keeps clicks from what lies behind it. Starts hidden.
GameObject& Panel(Scene& scene, std::string name, GameObject& canvas, float y, float h,
                  std::string titleKey) {
    // Every panel shares one x and width; callers choose only the vertical place and the height.
    GameObject& panel = Widget(scene, std::move(name), &canvas, kPanelX, y, kPanelW, h);
    auto& plate = panel.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    // Without this a click on an empty part of the panel would reach the controls behind it.
    plate.raycastTarget = true;
    plate.SetColor(kPanelColor);
    panel.AddComponent<engine::Outline>();
    // The name is read back from the panel because the parameter was moved from above. The title's
    // box ends at y 140.
    Translated(scene, panel.name() + " Title", &panel, 0, 30, kPanelW, 110, 64, kPanelText,
               std::move(titleKey));
    return panel;
}

// A switch button drawn as a switch: on is green with its knob to the right, off is grey with
// its knob to the left, and each says which it is.
engine::Button& SwitchButton(Scene& scene, UIManager& ui, const std::string& name,
                             GameObject& panel, float y, bool on) {
    // The look is fixed when the button is built: `on` picks colours, knob side and label, and a
    // change of state swaps whole buttons instead of redrawing one. The click sound is attached
    // here, the action itself by SwitchRow.
    constexpr float kW = 300;
    constexpr float kKnob = 90;
    GameObject& object = Widget(scene, name, &panel, 540, y, kW, kButtonH);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.cornerRadius = kButtonH / 2;
    plate.raycastTarget = true;
    plate.SetColor(on ? kControlColor : kOffColor);
    // The knob keeps 20 from its edge: x is 300 - 20 - 90 = 190 when on, 20 when off.
    const float knobX = on ? kW - 20 - kKnob : 20;
    auto& knob = Widget(scene, name + " Knob", &object, knobX, (kButtonH - kKnob) / 2, kKnob, kKnob)
                     .AddComponent<engine::Image>();
    knob.shape = engine::Image::Shape::RoundedPlate;
    knob.cornerRadius = kKnob / 2;
    knob.SetColor(on ? kIconColor : engine::Color{0.8f, 0.82f, 0.84f, 1});
    // The label fills the side the knob leaves free, 180 wide: from 10 to 190 when on, from 110 to
    // 290 when off.
    const float labelX = on ? 10 : 20 + kKnob;
    Translated(scene, name + " Label", &object, labelX, 0, kW - kKnob - 30, kButtonH, 44,
               kIconColor, on ? "ON" : "OFF");
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([&ui] { ui.ButtonClickSound(); });
    return button;
}

engine::Text& RowCaption(Scene& scene, GameObject& panel, const std::string& name, float y,
                         const char* key) {
    // The box ends at 60 + 460 = 520, short of the switches and the theme control, which start at
    // 540.
    engine::Text& caption =
        Translated(scene, name, &panel, 60, y, 460, kButtonH, 48, kPanelText, key);
    caption.alignment = engine::TextAlign::Left;
    return caption;
}

// Two switch buttons in one place, "on" and "off"; the screen controller shows the one that
// matches the stored switch.
void SwitchRow(Scene& scene, UIManager& ui, GameObject& panel, const std::string& name, float y,
               const char* captionKey, engine::GameObject*& onBtn, engine::GameObject*& offBtn,
               void (UIManager::*toggle)()) {
    RowCaption(scene, panel, name + " Caption", y, captionKey);
    // Both buttons lie on the same spot, so just one of the two should be active at a time.
    auto& on = SwitchButton(scene, ui, name + " On", panel, y, true);
    auto& off = SwitchButton(scene, ui, name + " Off", panel, y, false);
    // Both run the same method, since a press always means the other state. The member pointer is
    // copied into the listener because the parameter is gone once this function returns.
    on.AddListener([&ui, toggle] { (ui.*toggle)(); });
    off.AddListener([&ui, toggle] { (ui.*toggle)(); });
    // The references are UIManager's own pointers, so these two lines give it the objects to show
    // and hide.
    onBtn = &on.gameObject();
    offBtn = &off.gameObject();
}

// The theme control: a sun and "Day" while on, a moon and "Night" while off.
void ThemeRow(Scene& scene, GameObject& panel, float y) {
    RowCaption(scene, panel, "Theme Caption", y, "THEME");
    GameObject& theme = Widget(scene, "Theme Toggle", &panel, 540, y, 300, kButtonH);
    auto& plate = theme.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    // Day Mark and Night Mark are bare holders of the control's full size, so a picture and its
    // label can be shown or hidden as one object.
    GameObject& day = Widget(scene, "Day Mark", &theme, 0, 0, 300, kButtonH);
    SunIcon(scene, day, 70, kButtonH / 2, 96);
    Translated(scene, "Day Label", &day, 120, 0, 170, kButtonH, 44, kIconColor, "DAY");
    GameObject& night = Widget(scene, "Night Mark", &theme, 0, 0, 300, kButtonH);
    // The moon's shadow disc has to match the plate below it, hence the control colour.
    MoonIcon(scene, night, 70, kButtonH / 2, 96, kControlColor);
    Translated(scene, "Night Label", &night, 120, 0, 170, kButtonH, 44, kIconColor, "NIGHT");
    // On is day. The toggle starts on; at night the theme turns it off when the scene starts.
    auto& toggle = theme.AddComponent<engine::Toggle>();
    auto& themes = theme.AddComponent<ToggleDayNight>();
    // Both marks are set before the listener is attached, so a change of the toggle never finds
    // them empty.
    themes.dayMark = &day;
    themes.nightMark = &night;
    // The toggle and the component it calls sit on the same object, so the captured reference
    // lasts as long as the listener's owner.
    toggle.AddListener([&themes](bool on) { themes.ToggleDayNightValueChange(on); });
}

// A language of the chooser: grey, or green with a round mark when it is the one in use.
engine::Button& LanguageButton(Scene& scene, UIManager& ui, const std::string& name,
                               GameObject& chooser, float x, const char* key,
                               std::vector<GameObject*>& marks) {
    constexpr float kW = 258;
    GameObject& object = Widget(scene, name, &chooser, x, 0, kW, kButtonH);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kOffColor);
    // The chosen state is a green plate of the same size laid over the grey one, with the dot as
    // its child: switching this one object changes both.
    GameObject& mark = Widget(scene, name + " Chosen", &object, 0, 0, kW, kButtonH);
    auto& chosen = mark.AddComponent<engine::Image>();
    chosen.shape = engine::Image::Shape::RoundedPlate;
    chosen.SetColor(kControlColor);
    auto& dot =
        Widget(scene, "Dot", &mark, 22, (kButtonH - 36) / 2, 36, 36).AddComponent<engine::Image>();
    dot.shape = engine::Image::Shape::RoundedPlate;
    // Half of 36, so the dot is round.
    dot.cornerRadius = 18;
    dot.SetColor(kIconColor);
    // A mark carries no language of its own; its place in this list is all that says which one it
    // belongs to, so the order of the calls matters.
    marks.push_back(&mark);
    // Made after the mark so that the text is drawn over the green plate too. It starts at 58,
    // where the dot ends (22 + 36), and stops 10 short of the right edge.
    Translated(scene, name + " Label", &object, 58, 0, kW - 68, kButtonH, 44, kIconColor, key);
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([&ui] { ui.ButtonClickSound(); });
    return button;
}

}  // namespace

// Rows follow each other every 154 units: 170, 324, 478, 632, 786. A new row needs the same step
// and a taller panel.
void AddPausePanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& panel = Panel(scene, "Pause Panel", canvas, 480, 960, "PAUSED");
    ui.pauseUI = &panel;
    // Enter looks for this button by name directly under the panel, so moving it into a holder
    // would break that lookup.
    TextButton(scene, ui, "Resume Button", &panel, 150, 170, 600, kButtonH, "RESUME")
        .AddListener([&ui] { ui.Unpause(); });
    TextButton(scene, ui, "Pause Restart Button", &panel, 150, 324, 600, kButtonH, "RESTART")
        .AddListener([&ui] { ui.RestartGame(); });
    TextButton(scene, ui, "Pause Home Button", &panel, 150, 478, 600, kButtonH, "HOME")
        .AddListener([&ui] { ui.ToHome(); });
    // The fields ending in 1 belong to this panel; the settings panel fills a second pair for the
    // same switch. Both pairs call one toggle method, so any change to how a switch is shown has
    // to reach both.
    SwitchRow(scene, ui, panel, "Pause Effects", 632, "EFFECTS", ui.soundOnBtn1, ui.soundOffBtn1,
              &UIManager::ToggleSound);
    SwitchRow(scene, ui, panel, "Pause Music", 786, "MUSIC", ui.musicOnBtn1, ui.musicOffBtn1,
              &UIManager::ToggleMusic);
}

// Effects, music, theme, language, motion, the cards that read a new sign; then the info and
// about panels, the maker's pages, the privacy choices (the consent form again, to change the
// answer about the cards) and the reader's progress page (ProgressPanel.cpp wires it).
void AddSettingsPanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    constexpr float kRow = kButtonH + 24;
    GameObject& panel = Panel(scene, "Settings Panel", canvas, 36, 1744, "SETTINGS");
    ui.settingsUI = &panel;
    SwitchRow(scene, ui, panel, "Effects", 160, "EFFECTS", ui.soundOnBtn, ui.soundOffBtn,
              &UIManager::ToggleSound);
    SwitchRow(scene, ui, panel, "Music", 160 + kRow, "MUSIC", ui.musicOnBtn, ui.musicOffBtn,
              &UIManager::ToggleMusic);
    ThemeRow(scene, panel, 160 + 2 * kRow);

    // The language chooser: English, then Amharic.
    const float languageY = 160 + 3 * kRow;
    RowCaption(scene, panel, "Language Caption", languageY, "LANGUAGE");
    GameObject& chooser = Widget(scene, "Language Chooser", &panel, 300, languageY, 540, kButtonH);
    auto& dropdown = chooser.AddComponent<engine::Dropdown>();
    dropdown.options = {"English", "አማርኛ"};
    auto& languages = chooser.AddComponent<LangDropDown>();
    languages.myLangs = {"eng", "amh"};
    LanguageButton(scene, ui, "English Button", chooser, 0, "ENGLISH", languages.marks)
        .AddListener([&dropdown] { dropdown.SetValue(0); });
    LanguageButton(scene, ui, "Amharic Button", chooser, 282, "AMHARIC", languages.marks)
        .AddListener([&dropdown] { dropdown.SetValue(1); });

    SwitchRow(scene, ui, panel, "Motion", 160 + 4 * kRow, "MOTION", ui.motionOnBtn, ui.motionOffBtn,
              &UIManager::ToggleMotion);
    SwitchRow(scene, ui, panel, "First Sight", 160 + 5 * kRow, "READING_CARDS", ui.firstSightOnBtn,
              ui.firstSightOffBtn, &UIManager::ToggleFirstSight);

    const float buttonsY = 160 + 6 * kRow + 16;
    TextButton(scene, ui, "Info Button", &panel, 60, buttonsY, 380, kButtonH, "INFO")
        .AddListener([&ui] { ui.OpenInfo(); });
    TextButton(scene, ui, "About Button", &panel, 460, buttonsY, 380, kButtonH, "ABOUT")
        .AddListener([&ui] { ui.OpenAbout(); });
    TextButton(scene, ui, "Website Button", &panel, 60, buttonsY + kRow, 380, kButtonH, "WEBSITE")
        .AddListener([&ui] { ui.GoToWebsite(); });
    TextButton(scene, ui, "Privacy Button", &panel, 460, buttonsY + kRow, 380, kButtonH, "PRIVACY")
        .AddListener([&ui] { ui.PrivacyPolicy(); });
    TextButton(scene, ui, "Privacy Choices Button", &panel, 60, buttonsY + 2 * kRow, 780, kButtonH,
               "PRIVACY_CHOICES")
        .AddListener([&scene] {
            if (auto* consent = scene.FindObjectOfType<UMPManager>()) {
                consent->ShowPrivacyOptionsForm();
            }
        });
    TextButton(scene, ui, "Settings Reading Button", &panel, 60, buttonsY + 3 * kRow, 380, kButtonH,
               "READING");
    TextButton(scene, ui, "Close Settings Button", &panel, 460, buttonsY + 3 * kRow, 380, kButtonH,
               "CLOSE")
        .AddListener([&ui] { ui.CloseSetting(); });
}

namespace {

// The numerals of the lesson are set as large as a tile's, the largest text on the panel.
constexpr float kLessonNumeral = BoardLayout::kCell * 0.5f;
constexpr float kLessonValue = 48;

// One row of the sign table: the sign at tile size, its value beside it.
void SignAndValue(Scene& scene, GameObject& page, std::int32_t value, float x, float y, float h) {
    const std::string name = "Sign " + std::to_string(value);
    engine::Text& sign = Label(scene, name, &page, x, y, 170, h, kLessonNumeral, kPanelText);
    sign.SetText(GeezConverter::ToNumber(value));
    engine::Text& number =
        Label(scene, name + " Value", &page, x + 180, y, 200, h, kLessonValue, kPanelText);
    number.alignment = engine::TextAlign::Left;
    number.SetText(std::to_string(value));
}

// A worked reading: the numeral at tile size and the sum it stands for beside it, or on the
// line below when the sum is too long to stand beside it whole. Returns where the next goes.
float WorkedReading(Scene& scene, GameObject& page, std::int32_t value, float y) {
    constexpr float kLineH = 84;
    constexpr float kNumeralW = 260;
    // Longer sums ("= 20 × 100 + 40 + 8 = 2048") need the panel's whole width.
    constexpr std::size_t kLongestBeside = 20;
    const std::string name = "Lesson Reading " + std::to_string(value);
    const std::string sum = NumeralLesson::Sum(value);
    const bool below = sum.size() > kLongestBeside;
    // Beside: the numerals end at one line, the sums start at the next. Below: both start at
    // the panel's margin.
    const float sumX = below ? 60 : 30 + kNumeralW + 15;
    engine::Text& numeral = Label(scene, name, &page, below ? sumX : 30, y, kNumeralW, kLineH,
                                  kLessonNumeral, kPanelText);
    numeral.alignment = below ? engine::TextAlign::Left : engine::TextAlign::Right;
    numeral.SetText(GeezConverter::ToNumber(value));
    const float sumY = below ? y + kLineH : y;
    const float sumH = below ? 60 : kLineH;
    engine::Text& line =
        Label(scene, name + " Sum", &page, sumX, sumY, kPanelW - 30 - sumX, sumH, 40, kPanelText);
    line.alignment = engine::TextAlign::Left;
    line.SetText(sum);
    return sumY + sumH;
}

// The lesson page: every sign beside its value (the units beside the tens, the hundred below),
// then a few numbers read sign by sign, each reading whole on one line of its own.
void AddLessonPage(Scene& scene, GameObject& page) {
    Translated(scene, "Lesson Title", &page, 0, 140, kPanelW, 70, 52, kPanelText, "LESSON_TITLE");
    constexpr float kRowH = 80;
    constexpr float kTableY = 220;
    for (int i = 1; i <= 9; ++i) {
        const float y = kTableY + kRowH * static_cast<float>(i - 1);
        SignAndValue(scene, page, i, 60, y, kRowH);
        SignAndValue(scene, page, i * 10, 470, y, kRowH);
    }
    SignAndValue(scene, page, 100, 60, kTableY + kRowH * 9, kRowH);
    engine::Text& join =
        Translated(scene, "Lesson Join", &page, 50, 1030, 800, 110, 44, kPanelText, "LESSON_JOIN");
    join.alignment = engine::TextAlign::Left;
    join.lineSpacing = 1.2f;
    float y = 1150;
    for (const std::int32_t value : NumeralLesson::kWorkedReadings) {
        y = WorkedReading(scene, page, value, y);
    }
}

}  // namespace

void AddInfoAndAbout(Scene& scene, UIManager& ui, GameObject& canvas) {
    // Two pages over the whole screen above the banner strip: the rules, then the lesson in
    // reading the numerals.
    GameObject& info = Panel(scene, "Info Panel", canvas, 30, 1740, "INFO_TITLE");
    ui.infoUI = &info;
    GameObject& rules = Widget(scene, "Info Rules Page", &info, 0, 0, kPanelW, 1740);
    ui.infoRules = &rules;
    engine::Text& body =
        Translated(scene, "Info Body", &rules, 50, 140, 800, 1420, 44, kPanelText, "INFO_BODY");
    body.alignment = engine::TextAlign::Left;
    body.lineSpacing = 1.2f;
    TextButton(scene, ui, "Info Numerals Button", &rules, 60, 1590, 380, kButtonH, "INFO_NUMERALS")
        .AddListener([&ui] { ui.ShowInfoPage(true); });
    GameObject& lesson = Widget(scene, "Info Lesson Page", &info, 0, 0, kPanelW, 1740);
    ui.infoLesson = &lesson;
    AddLessonPage(scene, lesson);
    TextButton(scene, ui, "Info Rules Button", &lesson, 60, 1590, 380, kButtonH, "INFO_RULES")
        .AddListener([&ui] { ui.ShowInfoPage(false); });
    lesson.SetActive(false);
    TextButton(scene, ui, "Close Info Button", &info, 460, 1590, 380, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.Closeinfo(); });

    GameObject& about = Panel(scene, "About Panel", canvas, 400, 1120, "ABOUT_TITLE");
    ui.aboutUI = &about;
    Translated(scene, "About Body", &about, 50, 140, 800, 500, 44, kPanelText, "ABOUT_BODY")
        .lineSpacing = 1.2f;
    Translated(scene, "Version Caption", &about, 50, 650, 390, 70, 40, kPanelText, "VERSION")
        .alignment = engine::TextAlign::Right;
    Label(scene, "Version", &about, 460, 650, 390, 70, 40, kPanelText).SetText(GEEZ_VERSION);
    TextButton(scene, ui, "More Games Button", &about, 60, 750, 380, kButtonH, "MORE_GAMES")
        .AddListener([&ui] { ui.MoreGames(); });
    TextButton(scene, ui, "Youtube Button", &about, 460, 750, 380, kButtonH, "YOUTUBE")
        .AddListener([&ui] { ui.Youtube(); });
    TextButton(scene, ui, "Close About Button", &about, 150, 960, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.CloseAbout(); });
}

namespace {

// A short notice over the bottom of the board, hidden until the screen controller shows it.
GameObject& Notice(Scene& scene, GameObject& canvas, std::string name, std::string key) {
    // The text and its plate share one object here, unlike on a panel where texts are children.
    // That is why AddTheme adds the notices' texts one by one: AddPanelTexts looks at children
    // only.
    engine::Text& notice = Translated(scene, std::move(name), &canvas, 90, 1440, 900, 100, 44,
                                      kPanelText, std::move(key));
    auto& plate = notice.gameObject().AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetColor(kPanelColor);
    // Hidden through the object, which takes the plate and the text away together.
    notice.gameObject().SetActive(false);
    return notice.gameObject();
}

// What a click on the lesson banner opens: the number it showed, read sign by sign and in
// words, with the way on to the whole lesson. The banner's presenter writes its lines.
void AddReadingPanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& reading = Panel(scene, "Reading Panel", canvas, 560, 800, "READING_TITLE");
    ui.readingUI = &reading;
    // The numeral larger than a tile's: it is what the player came to read.
    ui.readingNumeral = &Label(scene, "Reading Numeral", &reading, 30, 140, kPanelW - 60, 180,
                               BoardLayout::kCell * 0.75f, kPanelText);
    ui.readingSum =
        &Label(scene, "Reading Sum", &reading, 30, 330, kPanelW - 60, 90, 52, kPanelText);
    ui.readingWords =
        &Label(scene, "Reading Words", &reading, 30, 420, kPanelW - 60, 140, 44, kPanelText);
    ui.readingWords->wrap = true;  // long words take two lines
    TextButton(scene, ui, "Reading Lesson Button", &reading, 60, 590, 380, kButtonH, "READING_MORE")
        .AddListener([&ui] { ui.OpenLesson(); });
    TextButton(scene, ui, "Close Reading Button", &reading, 460, 590, 380, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.CloseReading(); });
    reading.SetActive(false);
}

}  // namespace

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

    AddReadingPanel(scene, ui, canvas);

    ui.shareNotice = &Notice(scene, canvas, "Share Notice", "SHARED_NOTICE");
    ui.linkNotice = &Notice(scene, canvas, "Link Notice", "LINK_NOTICE");
}

// Over the board's middle rows, clear of the top row (its grey cell is what the hint points
// out). It takes no clicks, so the first drag goes to the board and sends the hint away.
void AddFirstGameHint(Scene& scene, GameObject& canvas) {
    // The top row of cells ends at 540 + 160 = 700, so a start at 800 leaves it in full view. The
    // width of 960 leaves 60 on each side of the canvas.
    GameObject& hint = Widget(scene, "First Game Hint", &canvas, 60, 800, 960, 490);
    auto& plate = hint.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetColor(kPanelColor);
    Translated(scene, "First Game Hint Title", &hint, 0, 24, 960, 90, 52, kPanelText, "INFO");
    engine::Text& body = Translated(scene, "First Game Hint Body", &hint, 50, 120, 860, 350, 40,
                                    kPanelText, "HINT_BODY");
    body.alignment = engine::TextAlign::Left;
    body.lineSpacing = 1.25f;
    // The controlling component sits on an object of its own, outside the hint, so hiding the hint
    // does not switch it off as well.
    scene.CreateObject("First Game Hint Control").AddComponent<FirstGameHint>().hint = &hint;
}

}  // namespace game::scene_parts
