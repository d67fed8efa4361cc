/*
 * Decides which panels of the scene are visible and carries out what their buttons ask for.
 * Changes of game state arrive as events and schedule a whole layout, which switches objects on
 * and off directly, while buttons mostly move single panels through GoIn and GoOut, which share
 * one coroutine. That coroutine runs on scaled time, so the code that stops or restarts the clock
 * must be ordered around it. Score labels, switch buttons and the back key are polled each frame
 * instead of being pushed by events.
 */
#include "game/screens/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/FirstSightCard.h"

namespace game {

namespace {

// Delays after a change of phase before the screen follows it.
constexpr double kGameScreenDelay = 0.2;
constexpr double kGameOverScreenDelay = 1.0;

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Null for a missing object as well as for one without a RectTransform, so callers need one check
// only.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void SetScale(engine::GameObject* object, float s) {
    if (auto* rect = RectOf(object)) {
        rect->SetLocalScale({s, s});
    }
}

}  // namespace

void UIManager::OnEnable() {
    GameManager::GameStateChanged.Subscribe<&UIManager::OnGameStateChanged>(this);
    ScoreManager::ScoreUpdated.Subscribe<&UIManager::OnScoreUpdated>(this);
    engine::Platform::LinkFailed.Subscribe<&UIManager::OnLinkFailed>(this);
}

// The events belong to the classes, not to this object, and hold a pointer to it. Each
// subscription in OnEnable needs its match here, or an event would call a component that is no
// longer active.
void UIManager::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe<&UIManager::OnGameStateChanged>(this);
    ScoreManager::ScoreUpdated.Unsubscribe<&UIManager::OnScoreUpdated>(this);
    engine::Platform::LinkFailed.Unsubscribe<&UIManager::OnLinkFailed>(this);
}

void UIManager::Start() {
    if (score != nullptr) {
        scoreAnimator = score->GetComponent<engine::Animator>();
    }
    // Reset must come before ShowStartUI, which does not itself hide the score, info, about or
    // reading panels. CheckRate may then put up the rating prompt and stop time.
    Reset();
    ShowStartUI();
    CheckRate();
}

// Everything off but the canvas: the layouts below switch on what each screen shows.
void UIManager::Reset() {
    Show(mainCanvas, true);
    for (engine::GameObject* o :
         {header, title, ScoreImg, newBestScore, GameOverTitle, playBtn, MenuButtons, PauseButtons,
          pauseUI, settingsUI, infoUI, aboutUI, readingUI, exitPanel}) {
        Show(o, false);
    }
}

void UIManager::ShowStartUI() {
    for (engine::GameObject* o : {header, title, playBtn, MenuButtons}) {
        Show(o, true);
    }
    for (engine::GameObject* o : {GameOverTitle, PauseButtons, pauseUI, settingsUI, exitPanel}) {
        Show(o, false);
    }
}

void UIManager::ShowGameUI() {
    for (engine::GameObject* o : {header, ScoreImg, PauseButtons}) {
        Show(o, true);
    }
    for (engine::GameObject* o : {title, GameOverTitle, playBtn, MenuButtons, pauseUI, infoUI,
                                  aboutUI, readingUI, exitPanel}) {
        Show(o, false);
    }
}

void UIManager::ShowGameOverUI() {
    const ScoreManager* keeper = ScoreManager::Instance.get();
    // Without a ScoreManager the round counts as no new best, so both the badge and the submit
    // button stay hidden.
    const bool newBest = keeper != nullptr && keeper->HasNewHighScore;
    for (engine::GameObject* o : {header, ScoreImg, GameOverTitle, MenuButtons}) {
        Show(o, true);
    }
    for (engine::GameObject* o : {title, playBtn, PauseButtons, pauseUI, settingsUI, infoUI,
                                  aboutUI, readingUI, exitPanel}) {
        Show(o, false);
    }
    Show(newBestScore, newBest);
    Show(SubmitScoreBtn, newBest);
    ShowInterstitial();
}

void UIManager::StartGame() {
    if (GameManager* gm = GameManager::Instance.get()) {
        // The coroutine is started on the GameManager, so it belongs to that component and not to
        // this screen.
        gm->StartCoroutine(gm->DelayStartGame());
    }
}

void UIManager::EndGame() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->GameOver();
    }
}

void UIManager::RestartGame() {
    // Pausing left the scale at 0, and the panel's way out is timed in scaled time: without this
    // line it would never finish shrinking.
    engine().time().timeScale = 1;
    GoOut(pauseUI, 0.2f, 0);
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->RestartGame(0);
    }
}

void UIManager::ToHome() {
    engine().time().timeScale = 1;
    GoOut(pauseUI, 0.2f, 0);
    ShowInterstitial();
    // Home is the start layout of this same scene, so loading the scene again by its own name
    // brings it up through Start.
    engine().LoadScene(scene().name());
}

void UIManager::Pause() {
    // A duration and delay of 0 let the panel appear without any game time passing, since the next
    // line stops the clock.
    GoIn(pauseUI, 0, 0);
    engine().time().timeScale = 0;
}

void UIManager::Unpause() {
    engine().time().timeScale = 1;
    GoOut(pauseUI, 0.2f, 0);
}

void UIManager::OpenSetting() {
    GoIn(settingsUI, 0.2f, 0.2f);
}

void UIManager::CloseSetting() {
    GoOut(settingsUI, 0.2f, 0);
}

void UIManager::OpenInfo() {
    // Remembered for Closeinfo: opened from here, the page returns to the settings; opened by
    // OpenLesson, it just goes away.
    infoFromSettings_ = true;
    ShowInfoPage(false);
    GoOut(settingsUI, 0.2f, 0);
    GoIn(infoUI, 0.2f, 0.2f);
}

void UIManager::Closeinfo() {
    if (!infoFromSettings_) {
        GoOut(infoUI, ReadingTime(), 0);  // back to where the banner was clicked
        return;
    }
    GoOut(infoUI, 0.2f, 0);
    GoIn(settingsUI, 0.2f, 0.2f);
    ShowInterstitial();
}

// The rules and the lesson share infoUI, so exactly one of them is switched on before the panel
// comes in.
void UIManager::ShowInfoPage(bool lesson) {
    Show(infoRules, !lesson);
    Show(infoLesson, lesson);
}

// Duration for panels that may open while game time is stopped. An animation of 0.2 seconds would
// then hang at its first step, whereas 0 skips the scaling loop and goes straight to the finishing
// step.
float UIManager::ReadingTime() const {
    return engine().time().running() ? 0.2f : 0.0f;
}

void UIManager::OpenReading() {
    // The scale check keeps an already paused game from bringing its pause panel in a second time.
    // Pausing comes before ReadingTime is asked, so the duration suits the clock as it now stands.
    if (GameManager* gm = GameManager::Instance.get();
        gm != nullptr && gm->gameState() == GameState::Playing && engine().time().timeScale > 0) {
        Pause();  // no tile falls unseen under the reading
    }
    GoIn(readingUI, ReadingTime(), 0);
}

// Leaves the time scale alone: a game that OpenReading paused stays paused, with its pause panel
// up, until the player resumes.
void UIManager::CloseReading() {
    GoOut(readingUI, ReadingTime(), 0);
}

void UIManager::OpenLesson() {
    infoFromSettings_ = false;
    ShowInfoPage(true);
    GoOut(readingUI, ReadingTime(), 0);
    GoIn(infoUI, ReadingTime(), ReadingTime());
}

void UIManager::OpenAbout() {
    GoOut(settingsUI, 0.2f, 0);
    GoIn(aboutUI, 0.2f, 0.2f);
}

void UIManager::CloseAbout() {
    GoOut(aboutUI, 0.2f, 0);
    GoIn(settingsUI, 0.2f, 0.2f);
    ShowInterstitial();
}

void UIManager::OpenExit() {
    GoIn(exitPanel, 0.2f, 0.2f);
}

void UIManager::CloseExit() {
    GoOut(exitPanel, 0.2f, 0);
}

// Only 1 quits; every choice, 1 included, goes on to close the dialog.
void UIManager::OnUserClickYesNO(std::int32_t choice) {
    if (choice == 1) {
        engine().Quit();
    }
    GoOut(exitPanel, 0.2f, 0);
}

void UIManager::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        // The current "off" state is passed as the new "on" state, which flips the setting.
        sound->SetSoundOn(sound->IsSoundOff());
    }
}

void UIManager::ToggleMusic() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->ToggleMusic();
    }
}

void UIManager::ToggleMotion() {
    engine().prefs().SetInt(kMotionKey, MotionOn() ? 0 : 1);
}

void UIManager::ToggleFirstSight() {
    FirstSightCard::SetCardsOn(engine().prefs(), !FirstSightCard::CardsOn(engine().prefs()));
}

// Motion counts as on when nothing is stored, and for any stored value other than 0.
bool UIManager::MotionOn() const {
    return engine().prefs().GetInt(kMotionKey, 1) != 0;
}

bool UIManager::OverlayShown() const {
    for (const engine::GameObject* overlay : overlays) {
        if (overlay != nullptr && overlay->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

// ShowScores asks for the captions every frame, so the text is rebuilt only when the value or
// language changes. written_ forces the first build, even if the first value equals the initial
// value_. The returned reference shows new text after a later call that rebuilds it.
const std::string& UIManager::ScoreCaption::For(std::int32_t value, int language) {
    if (!written_ || value != value_ || language != language_) {
        written_ = true;
        value_ = value;
        language_ = language;
        text_ = ScoreText(value, language);
    }
    return text_;
}

std::string UIManager::ScoreText(std::int32_t value, int language) {
    // Geez numerals have no sign for zero, so 0 is written as a plain digit in both languages.
    if (language == 1 && value != 0) {
        return GeezConverter::ToNumber(value);
    }
    return std::to_string(value);
}

void UIManager::ButtonClickSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->PlaySound(sound->button);
    }
}

// Once per frame: the score labels and the switch buttons while a panel shows them.
void UIManager::Update() {
    ShowScores();
    // A switch pressed on one of these panels gets its new look here on a following pass, so the
    // toggle methods need not redraw anything.
    const bool panelShown = (settingsUI != nullptr && settingsUI->activeInHierarchy()) ||
                            (pauseUI != nullptr && pauseUI->activeInHierarchy());
    if (panelShown) {
        RefreshSwitches();
    }
    // Overwritten every frame, so LateUpdate reads this frame's answer and never a stale one.
    backTakenEarly_ = BackTakenElsewhere();
}

// The back key, at the end of the frame: by then a card that came up anywhere in this frame
// covers the screen, and one that this Escape closed has said the key was its own. So the exit
// dialog never opens over a card, and one Escape never both closes a card and asks to quit.
// What took the key is asked both during the frame and at its end: a screen that Escape closed
// in this frame may already be gone by the end of it.
void UIManager::LateUpdate() {
    if (engine().input().KeyDown(engine::Key::Back) && exitPanel != nullptr && !backTakenEarly_ &&
        !BackTakenElsewhere()) {
        GoIn(exitPanel, 0.2f, 0.2f);
    }
}

// Three independent claims on the key: an overlay, a screen listed in backTakers, or a card that
// takes keys. One is enough to keep the exit dialog shut.
bool UIManager::BackTakenElsewhere() const {
    return OverlayShown() || BackTaken() || AdCardPresenter::TakesKeys(engine());
}

bool UIManager::BackTaken() const {
    return std::any_of(backTakers.begin(), backTakers.end(), [](const engine::GameObject* o) {
        return o != nullptr && o->activeInHierarchy();
    });
}

// Another language value leaves the labels as they are.
void UIManager::ShowScores() {
    const ScoreManager* keeper = ScoreManager::Instance.get();
    if (keeper == nullptr || score == nullptr || bestScore == nullptr) {
        return;
    }
    const int language = language_.Get(engine().prefs());
    if (language == 0 || language == 1) {
        score->SetText(scoreCaption_.For(keeper->Score, language));
        bestScore->SetText(bestCaption_.For(keeper->HighScore, language));
    }
    if (scoreBar != nullptr) {
        // The bar shows the score as a share of the best: 30 against 120 gives a width scale of
        // 0.25. A best of 0 gives an empty bar instead of a division by zero, and the clamp below
        // stops a score above the best from stretching it.
        const float share = keeper->HighScore > 0 ? static_cast<float>(keeper->Score) /
                                                        static_cast<float>(keeper->HighScore)
                                                  : 0.0f;
        scoreBar->SetLocalScale({std::clamp(share, 0.0f, 1.0f), 1});
    }
}

void UIManager::RefreshSwitches() {
    // Motion and card switches come before the SoundManager check, so they stay current in a scene
    // that has no sound.
    const bool motionOn = MotionOn();
    Show(motionOnBtn, motionOn);
    Show(motionOffBtn, !motionOn);
    const bool cardsOn = FirstSightCard::CardsOn(engine().prefs());
    Show(firstSightOnBtn, cardsOn);
    Show(firstSightOffBtn, !cardsOn);
    const SoundManager* sound = SoundManager::Instance.get();
    if (sound == nullptr) {
        return;
    }
    const bool effectsOff = sound->IsSoundOff();
    Show(soundOnBtn, !effectsOff);
    Show(soundOffBtn, effectsOff);
    Show(soundOnBtn1, !effectsOff);
    Show(soundOffBtn1, effectsOff);
    const bool musicOff = sound->IsMusicOff();
    Show(musicOffBtn, musicOff);
    Show(musicOnBtn, !musicOff);
    Show(musicOffBtn1, musicOff);
    Show(musicOnBtn1, !musicOff);
}

// A scheduled screen is not cancelled by a later change of phase.
void UIManager::OnGameStateChanged(GameState now, GameState /*before*/) {
    // Other states schedule nothing, so the layout stays as it is.
    if (now == GameState::Playing) {
        Invoke([this] { ShowGameUI(); }, kGameScreenDelay);
    } else if (now == GameState::GameOver) {
        Invoke([this] { ShowGameOverUI(); }, kGameOverScreenDelay);
    }
}

void UIManager::OnScoreUpdated(std::int32_t /*newScore*/) {
    // Only the animation is played here; the label text itself comes from ShowScores.
    if (scoreAnimator != nullptr) {
        scoreAnimator->Play("NewScore");
    }
}

void UIManager::GoIn(engine::GameObject* obj, float time, float delay) {
    if (obj == nullptr) {
        return;
    }
    // The coroutine activates the panel before its delay, so it has to be at scale 0 by then or it
    // would show at full size while waiting.
    SetScale(obj, 0);
    StartCoroutine(GoInOrOutCorout(obj, 1, time, delay, [obj] {
        SetScale(obj, 1);
        obj->SetActive(true);
    }));
}

void UIManager::GoOut(engine::GameObject* obj, float time, float delay) {
    if (obj == nullptr) {
        return;
    }
    SetScale(obj, 1);
    // The finishing step sets the end state by itself, so a call with time 0, which skips the
    // scaling loop, still ends with the panel hidden.
    StartCoroutine(GoInOrOutCorout(obj, 0, time, delay, [obj] {
        SetScale(obj, 0);
        obj->SetActive(false);
    }));
}

// Shows the panel, waits, then scales it linearly to the target over `time` of scaled time;
// the last step lands exactly on the target and the finishing step runs a frame later.
engine::Routine UIManager::GoInOrOutCorout(engine::GameObject* obj, float scale, float time,
                                           float delay, std::function<void()> callback) {
    obj->SetActive(true);
    co_await engine::WaitForSeconds{delay};
    engine::RectTransform* rect = RectOf(obj);
    // Read after the delay, so the movement starts from the scale the panel has at that moment.
    const engine::Vec2 originalScale = rect != nullptr ? rect->localScale() : engine::Vec2{1, 1};
    const engine::Vec2 targetScale{scale, scale};
    const float originalTime = time;
    while (time > 0) {
        time -= static_cast<float>(engine().time().deltaTime);
        // t is the share of time left, falling from 1 to 0. Growing from 0 to 1 over 0.2 seconds,
        // after 0.05 seconds 0.15 is left, t is 0.75 and the scale is 1 + (0 - 1) * 0.75 = 0.25. A
        // frame longer than the time left makes it negative, and the clamp turns that into 0, the
        // exact target. The division is reached only when originalTime is above 0.
        const float t = std::clamp(time / originalTime, 0.0f, 1.0f);
        if (rect != nullptr) {
            rect->SetLocalScale(targetScale + (originalScale - targetScale) * t);
        }
        co_await engine::NextGameFrame{};
    }
    if (callback) {
        callback();
    }
}

}  // namespace game
