#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/InputManager.h"
#include "game/scene/SceneParts.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/screens/UIManager.h"

namespace game::scene_parts {

namespace {

// Tall enough for the whole text at full size, in both languages; the controls keep their
// place at the bottom.
constexpr float kPlateY = 330;
constexpr float kPlateH = 1310;
constexpr float kBodyH = 770;

// The answers side by side, the same size and colour: neither is the easier one.
void AddAnswers(Scene& scene, UIManager& ui, GameObject& plate, ConsentFormPresenter& presenter) {
    constexpr float kY = kPlateH - 40 - kButtonH;
    TextButton(scene, ui, "Consent Disagree Button", &plate, 60, kY, 380, kButtonH,
               "CONSENT_DISAGREE")
        .AddListener([&presenter] { presenter.Disagree(); });
    TextButton(scene, ui, "Consent Agree Button", &plate, 460, kY, 380, kButtonH, "CONSENT_AGREE")
        .AddListener([&presenter] { presenter.Agree(); });
}

// The way out without an answer, in the plate's top right corner: a grey disc with a cross.
void AddCloseControl(Scene& scene, UIManager& ui, GameObject& plate,
                     ConsentFormPresenter& presenter) {
    engine::Button& close = IconButton(scene, ui, "Consent Close Button", &plate,
                                       kPanelW - 30 - kButtonH, 30, kButtonH, kButtonH, "CLOSE");
    auto& disc = Part<engine::Image>(close.gameObject());
    disc.SetColor(kOffColor);
    disc.cornerRadius = kButtonH / 2;
    Label(scene, "Consent Close Cross", &close.gameObject(), 0, 0, kButtonH, kButtonH, 80,
          kIconColor)
        .SetText("×");
    close.AddListener([&presenter] { presenter.Close(); });
}

}  // namespace

// The consent form over everything else: a shade over the whole canvas that keeps every tap
// from what lies below, and on it a panel that says what the game's cards are, with the privacy
// policy, "Don't agree" and "Agree", and a close control. The presenter shows it while the
// consent service has a form on screen; it is built last, so that it is drawn on top.
void AddConsentForm(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& form = Widget(scene, "Consent Form", &canvas, 0, 0, BoardLayout::kCanvasWidth,
                              BoardLayout::kCanvasHeight);
    auto& shade = form.AddComponent<engine::Image>();
    shade.SetColor({0, 0, 0, 0.6f});
    shade.raycastTarget = true;

    GameObject& plate = Widget(scene, "Consent Plate", &form, kPanelX, kPlateY, kPanelW, kPlateH);
    auto& image = plate.AddComponent<engine::Image>();
    image.shape = engine::Image::Shape::RoundedPlate;
    image.raycastTarget = true;
    image.SetColor(kPanelColor);
    plate.AddComponent<engine::Outline>();
    Translated(scene, "Consent Title", &plate, 160, 40, kPanelW - 320, 110, 60, kPanelText,
               "CONSENT_TITLE");
    engine::Text& body = Translated(scene, "Consent Body", &plate, 60, 180, kPanelW - 120, kBodyH,
                                    40, kPanelText, "CONSENT_BODY");
    body.alignment = engine::TextAlign::Left;
    body.lineSpacing = 1.25f;

    auto& presenter =
        scene.CreateObject("Consent Form Presenter").AddComponent<ConsentFormPresenter>();
    presenter.form = &form;
    presenter.plate = &Part<engine::RectTransform>(plate);

    engine::Button& privacy = TextButton(scene, ui, "Consent Privacy Button", &plate, 150,
                                         200 + kBodyH, 600, kButtonH, "CONSENT_PRIVACY");
    Part<engine::Image>(privacy.gameObject()).SetColor(kOffColor);
    privacy.AddListener([&ui] { ui.PrivacyPolicy(); });
    AddAnswers(scene, ui, plate, presenter);
    AddCloseControl(scene, ui, plate, presenter);

    // While it shows, the keys and the board's steering are the form's.
    ui.overlays.push_back(&form);
    if (auto* steering = scene.FindObjectOfType<InputManager>()) {
        steering->overlays.push_back(&form);
    }
}

}  // namespace game::scene_parts
