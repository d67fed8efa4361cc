// The rating prompt, sharing the invitation text and the buttons for the maker's pages: the
// parts of the screen controller that talk to the world outside the game.

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/screens/GameLinks.h"
#include "game/screens/UIManager.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {

constexpr std::string_view kRatedKey = "Rated";
constexpr std::string_view kGamePlayedKey = "GamePlayed";

// How long the desktop's "copied" notice stays up, in real seconds (time may be stopped).
constexpr double kShareNoticeSeconds = 2.0;

// The invitation, per language. The English subject keeps its trailing blank; the store page
// follows the body directly.
constexpr std::string_view kEnglishSubject = "Hey ther how much do you know about Geez numbers ";
constexpr std::string_view kEnglishBody = "Download this game and check it out : play store : ";
constexpr std::string_view kAmharicSubject = "ሰላም ግዕዝ ቁጥር ምን ያህል ያውቃሉ ?";
constexpr std::string_view kAmharicBody = "ይህን ጨዋታ አሁን አውርደው ይሞክሩት : play store : ";

}  // namespace

void UIManager::CheckRate() {
    engine::PreferenceStore& prefs = engine().prefs();
    rated = prefs.GetInt(kRatedKey, 0);
    gamePlayed = prefs.GetInt(kGamePlayedKey, 0);
    if (rated != 0) {
        return;
    }
    // Counted inside the file, and it stops at the largest integer rather than wrapping.
    gamePlayed = prefs.AddInt(kGamePlayedKey, 1);
    if (gamePlayed > showRateDelay) {
        gamePlayed = 0;
        if (ratePanel == nullptr) {
            // Stopping time with no prompt to close would freeze the game for good.
            engine().log().Error("The rating prompt is due, but the scene has no rating panel");
        } else {
            ratePanel->SetActive(true);
            engine().time().timeScale = 0;
        }
        prefs.SetInt(kGamePlayedKey, gamePlayed);
    }
}

void UIManager::RateBtn() {
    rated = 1;
    engine().prefs().SetInt(kRatedKey, 1);
    RateUrl();
    if (ratePanel != nullptr) {
        ratePanel->SetActive(false);
    }
    engine().time().timeScale = 1;
}

void UIManager::LaterBtn() {
    gamePlayed = 0;
    engine().prefs().SetInt(kGamePlayedKey, 0);
    if (ratePanel != nullptr) {
        ratePanel->SetActive(false);
    }
    engine().time().timeScale = 1;
    ShowInterstitial();
}

void UIManager::ShowInterstitial() {
    // The one advertising component of the scene, if any; without it the step is skipped.
    AdsManager* ads = scene().FindObjectOfType<AdsManager>();
    if (ads == nullptr) {
        return;
    }
    ads->ShowInterstitialAd();
}

void UIManager::RateUrl() {
    GameLinks::Open(engine(), GameLinks::kStore);
}

void UIManager::ShareSocial() {
    const int language = engine().prefs().GetInt(kLanguageIndexKey, 0);
    if (language == 0) {
        subjectshare = kEnglishSubject;
        bodyshare = std::string(kEnglishBody) + std::string(GameLinks::kStore);
        titleshare = GameLinks::kShareTitle;
    } else if (language == 1) {
        subjectshare = kAmharicSubject;
        bodyshare = std::string(kAmharicBody) + std::string(GameLinks::kStore);
        titleshare = GameLinks::kShareTitle;
    }
    StartCoroutine(ShareAndroidText());
}

// Waits for the end of the frame, then hands the share request over, reading the texts as they
// are at that moment. A desktop copies the text instead of opening a share sheet, and says so.
engine::Routine UIManager::ShareAndroidText() {
    co_await engine::WaitForEndOfFrame{};
    engine::Platform* platform = engine().platform();
    if (platform == nullptr) {
        engine().log().Error("Cannot share: this build has no platform");
        co_return;
    }
    const engine::ShareIntent intent{"ACTION_SEND", "text/plain", subjectshare,
                                     titleshare,    bodyshare,    "Share Via"};
    if (!platform->Share(intent)) {
        co_return;
    }
    StartCoroutine(ShowNotice(shareNotice));
}

// A notice over the bottom of the board for two seconds of real time (it shows while paused).
engine::Routine UIManager::ShowNotice(engine::GameObject* notice) {
    if (notice == nullptr) {
        co_return;
    }
    notice->SetActive(true);
    co_await engine::WaitForSecondsRealtime{kShareNoticeSeconds};
    notice->SetActive(false);
}

// The desktop could not open a link (no browser): the address is on the clipboard by now.
void UIManager::OnLinkFailed(std::string_view /*address*/) {
    if (linkNotice == nullptr) {
        return;
    }
    StartCoroutine(ShowNotice(linkNotice));
}

void UIManager::Youtube() {
    GameLinks::Open(engine(), GameLinks::kYoutube);
}
void UIManager::Facebook() {
    GameLinks::Open(engine(), GameLinks::kFacebook);
}
void UIManager::Telegram() {
    GameLinks::Open(engine(), GameLinks::kTelegram);
}
void UIManager::Instagram() {
    GameLinks::Open(engine(), GameLinks::kInstagram);
}
void UIManager::Twitter() {
    GameLinks::Open(engine(), GameLinks::kTwitter);
}
void UIManager::GoToWebsite() {
    GameLinks::Open(engine(), GameLinks::kWebsite);
}
void UIManager::PrivacyPolicy() {
    GameLinks::Open(engine(), GameLinks::kPrivacy);
}
void UIManager::MoreGames() {
    GameLinks::Open(engine(), GameLinks::kDeveloper);
}

}  // namespace game
