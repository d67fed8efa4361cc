/*
 * Follows the platform's open state by polling: Update compares it with shown_, and a difference
 * starts the panel's way in or out. Close and the Back key both act by telling the platform, not
 * by hiding the panel themselves. Fill writes the texts at the moment of opening, so they do not
 * follow changes while the screen stays up. Start takes the current state into shown_, so a screen
 * that is already open does not animate in.
 */
#include "game/screens/LeaderboardScreen.h"

#include <cassert>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/ScoreManager.h"
#include "game/motion/MotionPreference.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"
#include "game/services/AchievementList.h"
#include "game/services/GPGSIds.h"
#include "game/services/GameServicesScreens.h"
#include "game/services/PlayGameService.h"

namespace game {

namespace {

// A key without a translation gives an empty text.
std::string Translation(const char* key) {
    return GameMultiLang::GetTraduction(key).value_or("");
}

}  // namespace

// The file is outside input: anything that is not a plain date is shown as it was stored.
std::string LeaderboardScreen::DayText(const std::string& date, int language) {
    // Drops the time of day; a shorter or empty string is kept whole.
    const std::string day = date.substr(0, 10);
    if (language != 1) {
        return day;
    }
    int parts[3] = {};
    const char* at = day.data();
    const char* end = day.data() + day.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        const bool last = i == 2;
        // Each part must be a number above 0, the first two followed by a dash and the last ending
        // the text. "2027-01-02" gives 2027, 1 and 2. "2027-1-2 08:00:00" is cut to "2027-1-2 0",
        // where a space follows the 2, so that cut text is returned unchanged.
        if (error != std::errc() || parts[i] <= 0 ||
            (last ? next != end : next == end || *next != '-')) {
            return day;
        }
        at = next + 1;
    }
    return GeezConverter::ToNumber(parts[0]) + "-" + GeezConverter::ToNumber(parts[1]) + "-" +
           GeezConverter::ToNumber(parts[2]);
}

GameServicesScreens* LeaderboardScreen::Platform(const engine::Engine& engine) {
    if (PlayGameService::ActivePlatform(engine) == nullptr) {
        return nullptr;  // nothing to show before the first sign-in
    }
    return engine.services().Find<GameServicesScreens>();
}

void LeaderboardScreen::Awake() {
    assert(ui != nullptr && panel != nullptr && shade != nullptr && profile != nullptr &&
           noScores != nullptr && scores.size() == kRows &&
           achievements.size() == std::size(AchievementList::kAll) &&
           "the scene leaves a part of the leaderboard screen unset");
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
        rect->SetPivotInPlace({0.5f, 0.5f});
    }
}

// A screen left open before a reload is there at once in the new scene.
void LeaderboardScreen::Start() {
    const GameServicesScreens* services = Platform(engine());
    // Setting shown_ here keeps the first Update from taking an open screen for a newly opened
    // one.
    shown_ = services != nullptr && services->LeaderboardOpen();
    if (shown_) {
        Fill(*services);
    }
    panel->SetActive(shown_);
    shade->SetActive(shown_);
}

void LeaderboardScreen::Update() {
    GameServicesScreens* services = Platform(engine());
    bool open = services != nullptr && services->LeaderboardOpen();
    // Handled before the comparison below, so the panel starts to leave in the same frame as the
    // key press.
    if (open && engine().input().KeyDown(engine::Key::Back)) {
        services->CloseLeaderboard();
        open = false;
    }
    if (open == shown_) {
        return;
    }
    shown_ = open;
    // The shade switches at once in both directions; only the panel gets time to move, and none
    // with reduced motion.
    shade->SetActive(open);
    const float seconds = MotionPreference::IsReduced(engine().prefs()) ? 0 : kSeconds;
    if (open) {
        // An open screen implies that services is not null, see how `open` is set above.
        Fill(*services);
        ui->GoIn(panel, seconds, 0);
        return;
    }
    ui->GoOut(panel, seconds, 0);
}

// Only the platform is told; the next Update sees the change and takes the panel out.
void LeaderboardScreen::Close() {
    if (GameServicesScreens* services = Platform(engine())) {
        services->CloseLeaderboard();
    }
}

void LeaderboardScreen::Fill(const GameServicesScreens& services) {
    const int language = engine().prefs().GetInt(GameMultiLang::kLanguageIndexPref, 0);
    profile->SetText(Translation("PROFILE") + " " + services.PlayerName());
    FillScores(services, language);
    FillAchievements(services, language);
}

// Best first; the player's stored best is marked (the top line when it was never submitted).
void LeaderboardScreen::FillScores(const GameServicesScreens& services, int language) {
    const auto rows = services.Leaderboard(GPGSIds::leaderboard_dovanta_score_board);
    const std::int64_t best = engine().prefs().GetInt(ScoreManager::HIGHSCORE, 0);
    std::size_t marked = 0;
    // The first match wins: with scores 700, 500, 500 and a stored best of 500, marked becomes 1.
    // Only the first kRows rows are searched, so a best further down leaves the mark on the top
    // line.
    for (std::size_t i = 0; i < rows.size() && i < kRows; ++i) {
        if (rows[i].score == best) {
            marked = i;
            break;
        }
    }
    noScores->SetActive(rows.empty());
    // Walks the scene's lines, not the rows, so that lines left over from a longer list are
    // switched off. Rows past kRows are not drawn.
    for (std::size_t i = 0; i < kRows; ++i) {
        const ScoreLine& line = scores[i];
        const bool used = i < rows.size();
        line.line->SetActive(used);
        if (!used) {
            continue;
        }
        // The rank is the position in the list, so equal scores still get different ranks.
        line.rank->SetText(UIManager::ScoreText(static_cast<std::int32_t>(i + 1), language));
        line.score->SetText(
            UIManager::ScoreText(static_cast<std::int32_t>(rows[i].score), language));
        line.date->SetText(DayText(rows[i].date, language));
        line.plate->gameObject().SetActive(i == marked);
        line.mark->SetActive(i == marked);
    }
}

void LeaderboardScreen::FillAchievements(const GameServicesScreens& services, int language) {
    const auto rows = services.Achievements();
    const std::string locked = Translation("LOCKED");
    // Line i of the scene belongs to entry i of kAll, which is why Awake asserts that the two have
    // the same size.
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const AchievementList::Entry& entry = AchievementList::kAll[i];
        std::string unlocked;
        for (const auto& row : rows) {
            if (row.id == entry.id) {
                unlocked = row.unlocked;
            }
        }
        achievements[i].name->SetText(Translation(entry.nameKey));
        // An id the platform does not list, or lists with an empty date, shows as locked.
        achievements[i].unlocked->SetText(unlocked.empty() ? locked : DayText(unlocked, language));
    }
}

}  // namespace game
