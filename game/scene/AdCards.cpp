#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneParts.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/UIManager.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AdsManager.h"

namespace game::scene_parts {

namespace {

constexpr float kPlateY = 500;
constexpr float kPlateH = 1100;
constexpr engine::Color kShade{0, 0, 0, 0.55f};

// The strip along the bottom edge: a numeral as tall as a tile's, beside it the sum it stands
// for and the number in words; a click opens the reading of that number. The presenter gives
// the numeral the width its signs take and the lines the rest.
void AddBanner(Scene& scene, GameObject& canvas, AdCardPresenter& presenter) {
    GameObject& strip = Widget(scene, "Lesson Banner", &canvas, 0, BoardLayout::kBannerTop,
                               BoardLayout::kCanvasWidth, BoardLayout::kBannerHeight);
    auto& plate = strip.AddComponent<engine::Image>();
    plate.raycastTarget = true;
    plate.SetColor(kPanelColor);
    presenter.banner = &strip;
    presenter.bannerNumeral =
        &Label(scene, "Lesson Banner Numeral", &strip, 20, 0, 300, BoardLayout::kBannerHeight,
               BoardLayout::kCell * 0.5f, kPanelText);
    presenter.bannerLine =
        &Label(scene, "Lesson Banner Line", &strip, 330, 8, 730, 60, 44, kPanelText);
    presenter.bannerLine->alignment = engine::TextAlign::Left;
    presenter.bannerWords =
        &Label(scene, "Lesson Banner Words", &strip, 330, 68, 730, 56, 40, kPanelText);
    presenter.bannerWords->alignment = engine::TextAlign::Left;
    strip.AddComponent<engine::Button>().AddListener([&presenter] { presenter.ClickBanner(); });
    strip.SetActive(false);
}

engine::Button& AnswerButton(Scene& scene, UIManager& ui, GameObject& plate, int index, float y,
                             AdCardPresenter& presenter) {
    const std::string name = "Quiz Answer " + std::to_string(index);
    GameObject& object = Widget(scene, name, &plate, 150, y, 600, kButtonH);
    auto& image = object.AddComponent<engine::Image>();
    image.shape = engine::Image::Shape::RoundedPlate;
    image.raycastTarget = true;
    image.SetColor(kControlColor);
    presenter.answers[static_cast<std::size_t>(index)] = &object;
    presenter.answerCaptions[static_cast<std::size_t>(index)] =
        &Label(scene, name + " Label", &object, 0, 0, 600, kButtonH, 60, kIconColor);
    // The digit key that gives this answer, at the control's left end.
    static constexpr const char* kKeys[] = {"1", "2", "3"};
    Label(scene, name + " Key", &object, 0, 0, 110, kButtonH, 44, kIconColor).SetText(kKeys[index]);
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([&ui] { ui.ButtonClickSound(); });
    button.AddListener([&presenter, index] { presenter.Answer(index); });
    return button;
}

// A full-screen card over the board: the quiz of an interstitial, or the welcome-back lesson
// of an app-open ad. The shade keeps taps from the game behind it.
void AddCard(Scene& scene, UIManager& ui, GameObject& canvas, AdCardPresenter& presenter) {
    GameObject& shade =
        Widget(scene, "Ad Card", &canvas, 0, 0, BoardLayout::kCanvasWidth, BoardLayout::kBannerTop);
    auto& dim = shade.AddComponent<engine::Image>();
    dim.raycastTarget = true;
    dim.SetColor(kShade);
    shade.AddComponent<engine::Button>().AddListener([&presenter] { presenter.TapCard(); });
    presenter.card = &shade;

    GameObject& plate = Widget(scene, "Ad Card Plate", &shade, kPanelX, kPlateY, kPanelW, kPlateH);
    auto& image = plate.AddComponent<engine::Image>();
    image.shape = engine::Image::Shape::RoundedPlate;
    image.raycastTarget = true;
    image.SetColor(kPanelColor);
    plate.AddComponent<engine::Outline>();
    plate.AddComponent<engine::Button>().AddListener([&presenter] { presenter.TapCard(); });
    auto& rect = Part<engine::RectTransform>(plate);
    rect.SetPivotInPlace({0.5f, 0.5f});
    presenter.plate = &rect;

    Translated(scene, "Ad Card Tag", &plate, 0, 24, kPanelW, 60, 32, kPanelText, "AD_CARD_TAG");
    presenter.heading =
        &Label(scene, "Ad Card Heading", &plate, 30, 100, kPanelW - 60, 140, 72, kPanelText);
    // Under the answers: the ring round the one the arrow keys are on.
    constexpr float kRing = AdCardPresenter::kPickMargin;
    GameObject& ring = Widget(scene, "Quiz Pick", &plate, 150 - kRing, 260 - kRing, 600 + 2 * kRing,
                              kButtonH + 2 * kRing);
    auto& ringPlate = ring.AddComponent<engine::Image>();
    ringPlate.shape = engine::Image::Shape::RoundedPlate;
    ringPlate.SetColor(kTitleColor);
    ring.SetActive(false);
    presenter.pick = &ring;
    for (int i = 0; i < 3; ++i) {
        AnswerButton(scene, ui, plate, i, 260 + static_cast<float>(i) * 154, presenter);
    }
    presenter.result =
        &Label(scene, "Ad Card Result", &plate, 30, 716, kPanelW - 60, 84, 56, kPanelText);
    presenter.reading =
        &Label(scene, "Ad Card Reading", &plate, 30, 800, kPanelW - 60, 84, 52, kPanelText);
    presenter.hint =
        &Label(scene, "Ad Card Hint", &plate, 30, 886, kPanelW - 60, 56, 32, kPanelText);
    TextButton(scene, ui, "Ad Card Close Button", &plate, 150, 950, 600, kButtonH, "CLOSE")
        .AddListener([&presenter] { presenter.CloseCard(); });
    shade.SetActive(false);
}

}  // namespace

// The advertising component, when the run has an ad network (none with --no-ads, or in a
// build without ads).
void AddAdvertising(Scene& scene) {
    if (!AdUnitIds::enabled || scene.engine().services().Find<AdNetwork>() == nullptr) {
        return;
    }
    auto& ads = scene.CreateObject("Ads Manager").AddComponent<AdsManager>();
    ads.androidBannerUnitId = AdUnitIds::banner;
    ads.androidInterstitialUnitId = AdUnitIds::interstitial;
    ads.androidAppOpenUnitId = AdUnitIds::appOpen;
}

// The presenter is created first because both builders store their widgets in it and bind their
// listeners to it.
void AddAdCards(Scene& scene, UIManager& ui, GameObject& canvas) {
    auto& presenter = scene.CreateObject("Ad Cards").AddComponent<AdCardPresenter>();
    presenter.ui = &ui;
    AddBanner(scene, canvas, presenter);
    AddCard(scene, ui, canvas, presenter);
}

}  // namespace game::scene_parts
