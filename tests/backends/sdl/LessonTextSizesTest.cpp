// The lesson's own surfaces drawn at the window sizes a player meets (the first window on a
// 1366×768 laptop and the smallest window), in both languages: How to play's lesson page, the
// reading a banner click opens, and the banner with each of its lessons. The numerals are the
// lesson, so on each surface they are set at least as large as a tile's numeral and larger than
// every other text on it; every reading stays whole on one line, and nothing is set below 14
// pixels or spills out of its box.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/WindowPlacement.h"
#include "game/screens/GameMultiLang.h"
#include "game/services/NumeralLesson.h"
#include "tests/InstallServices.h"
#include "tests/backends/sdl/DrawFixture.h"
#include "tests/backends/sdl/WindowSizes.h"
#include "tests/scenarios/AdsGameFixture.h"

namespace sdltest {
namespace {

const WindowSize kSizes[] = {kLaptopWindow, kSmallestWindow};

enum Surface { kLessonPage, kReading, kBanner };

using Case = std::tuple<WindowSize, const char*, Surface>;

// A text written only in Ge'ez numeral signs (U+1369 to U+137C).
bool OnlyNumerals(const std::string& text) {
    if (text.empty() || text.size() % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        const bool sign = static_cast<unsigned char>(text[i]) == 0xE1 &&
                          static_cast<unsigned char>(text[i + 1]) == 0x8D && b2 >= 0xA9 &&
                          b2 <= 0xBC;
        if (!sign) {
            return false;
        }
    }
    return true;
}

bool Below(const engine::GameObject* object, const engine::GameObject* top) {
    for (; object != nullptr; object = object->parent()) {
        if (object == top) {
            return true;
        }
    }
    return false;
}

class LessonTextSizesTest : public scenarios::InstalledAdNetwork,
                            public ::testing::WithParamInterface<Case>,
                            public DrawFixture {
  protected:
    LessonTextSizesTest()
        : DrawFixture(std::get<0>(GetParam()).box.w, std::get<0>(GetParam()).box.h) {
        test_services::Install(runner.engine(), house);
        house.SetFrameSource([&time = runner.engine().time()] { return time.frameCount; });
        const std::string code = std::get<1>(GetParam());
        auto& prefs = runner.engine().prefs();
        prefs.SetString(game::GameMultiLang::kLanguagePref, code);
        prefs.SetInt(game::GameMultiLang::kLanguageIndexPref, code == "amh" ? 1 : 0);
        runner.engine().LoadScene(0);
        runner.Step(3);
    }
    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }
    // The tile's numeral size in this window, in pixels.
    int TilePx() const {
        return static_cast<int>(std::lround(game::BoardLayout::kCell * 0.5f *
                                            static_cast<float>(std::get<0>(GetParam()).box.h) /
                                            1920.0f));
    }

    // Draws the surface under `top` and checks its texts; returns how many numerals it set.
    int CheckSurface(const engine::GameObject* top) {
        EXPECT_GT(drawer->Draw(scene(), true), 0);
        int smallestNumeral = 1 << 20;
        int largestOther = 0;
        int numerals = 0;
        for (const auto& t : drawer->LastTexts()) {
            const auto* text = static_cast<const engine::Text*>(t.widget);
            if (!Below(&text->gameObject(), top)) {
                continue;
            }
            EXPECT_GE(t.px, kSmallestPx) << '"' << t.text << '"';
            EXPECT_TRUE(t.fits) << '"' << t.text << "\" does not fit its box at " << t.px << " px";
            if (OnlyNumerals(t.text)) {
                ++numerals;
                smallestNumeral = std::min(smallestNumeral, t.px);
            } else {
                largestOther = std::max(largestOther, t.px);
            }
        }
        EXPECT_GE(smallestNumeral, TilePx()) << "a numeral set smaller than a tile's";
        EXPECT_GT(smallestNumeral, largestOther) << "a text set as large as the numerals";
        return numerals;
    }
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const kNames[] = {"LessonPage", "Reading", "Banner"};
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param) + "_" +
           kNames[std::get<2>(info.param)];
}

TEST_P(LessonTextSizesTest, TheNumeralsAreTheLargestTextAndEveryLineFits) {
    if (!game::AdUnitIds::enabled) {
        GTEST_SKIP() << "this build leaves the advertising out";
    }
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    switch (std::get<2>(GetParam())) {
        case kLessonPage:
            ui().OpenInfo();
            ui().ShowInfoPage(true);
            runner.Step(20);
            // 19 signs and 4 readings.
            EXPECT_EQ(CheckSurface(ui().infoLesson), 23);
            break;
        case kReading:
            // Every number the banner teaches, read as a click on the banner opens it.
            for (std::size_t i = 0; i < game::NumeralLesson::kBannerValues.size(); ++i) {
                scene().Find("Lesson Banner")->GetComponent<engine::Button>()->Click();
                runner.Step(20);
                EXPECT_EQ(CheckSurface(ui().readingUI), 1) << house.BannerLesson();
                ui().CloseReading();
                runner.Advance(house.settings().bannerTurnSeconds);
            }
            break;
        case kBanner:
            for (std::size_t i = 0; i < game::NumeralLesson::kBannerValues.size(); ++i) {
                EXPECT_EQ(CheckSurface(scene().Find("Lesson Banner")), 1) << house.BannerLesson();
                runner.Advance(house.settings().bannerTurnSeconds);
            }
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(LessonSurfaces, LessonTextSizesTest,
                         ::testing::Combine(::testing::ValuesIn(kSizes),
                                            ::testing::Values("eng", "amh"),
                                            ::testing::Values(kLessonPage, kReading, kBanner)),
                         CaseName);

}  // namespace
}  // namespace sdltest
