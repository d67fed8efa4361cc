// How to play's lesson page and the reading a banner click opens, in the real game scene: every
// sign beside its value, the worked readings whole, and each way in closing back to where the
// player was.

#include <string>
#include <utility>

#include "game/numerals/GeezConverter.h"
#include "game/services/NumeralLesson.h"
#include "tests/scenarios/AdsGameFixture.h"

namespace scenarios {
namespace {

class LessonPagesTest : public AdsGameFixture {
  protected:
    std::string TextOf(const std::string& name) {
        const engine::GameObject* object = scene().Find(name);
        return object != nullptr ? object->GetComponent<engine::Text>()->text() : "(not shown)";
    }
    float TimeScale() { return runner.engine().time().timeScale; }
};

TEST_F(LessonPagesTest, EverySignStandsBesideItsValue) {
    ui().OpenInfo();
    Click("Info Numerals Button");
    runner.Step(20);
    ASSERT_TRUE(Shows("Info Lesson Page"));
    EXPECT_FALSE(Shows("Info Rules Page"));
    const std::pair<int, const char*> kSigns[] = {
        {1, "፩"},  {2, "፪"},  {3, "፫"},  {4, "፬"},  {5, "፭"},  {6, "፮"},  {7, "፯"},
        {8, "፰"},  {9, "፱"},  {10, "፲"}, {20, "፳"}, {30, "፴"}, {40, "፵"}, {50, "፶"},
        {60, "፷"}, {70, "፸"}, {80, "፹"}, {90, "፺"}, {100, "፻"}};
    for (const auto& [value, sign] : kSigns) {
        const std::string name = "Sign " + std::to_string(value);
        EXPECT_EQ(TextOf(name), sign) << value;
        EXPECT_EQ(TextOf(name + " Value"), std::to_string(value));
    }
}

TEST_F(LessonPagesTest, EachWorkedReadingIsTheWholeSum) {
    const std::pair<int, const char*> kReadings[] = {{25, "= 20 + 5 = 25"},
                                                     {200, "= 2 × 100 = 200"},
                                                     {1000, "= 10 × 100 = 1000"},
                                                     {2048, "= 20 × 100 + 40 + 8 = 2048"}};
    ui().OpenInfo();
    ui().ShowInfoPage(true);
    runner.Step(20);
    for (const auto& [value, sum] : kReadings) {
        const std::string name = "Lesson Reading " + std::to_string(value);
        EXPECT_EQ(TextOf(name), game::GeezConverter::ToNumber(value));
        EXPECT_EQ(TextOf(name + " Sum"), sum) << "one line, never split";
    }
}

// From the settings the rules come first and Close goes back to the settings.
TEST_F(LessonPagesTest, HowToPlayFromTheSettingsClosesBackToThem) {
    ui().OpenSetting();
    runner.Step(20);
    Click("Info Button");
    runner.Step(20);
    EXPECT_TRUE(Shows("Info Rules Page"));
    EXPECT_FALSE(Shows("Settings Panel"));
    Click("Close Info Button");
    runner.Step(2);
    // Closing the info panel brings a quiz card, and game time stands still under it.
    ASSERT_TRUE(game::AdCardPresenter::Covering(runner.engine()));
    Click("Ad Card Close Button");
    runner.Step(20);
    EXPECT_FALSE(Shows("Info Panel"));
    EXPECT_TRUE(Shows("Settings Panel"));
}

// The banner's reading, then How to play from it, on the start screen: Close leaves the start
// screen as it was, with no settings panel that was never open.
TEST_F(LessonPagesTest, HowToPlayFromTheBannerClosesBackToWhereThePlayerWas) {
    runner.Step(2);
    Click("Lesson Banner");
    runner.Step(20);
    ASSERT_TRUE(Shows("Reading Panel"));
    Click("Reading Lesson Button");
    runner.Step(20);
    EXPECT_FALSE(Shows("Reading Panel"));
    EXPECT_TRUE(Shows("Info Lesson Page")) << "straight to the numerals";
    Click("Close Info Button");
    runner.Step(20);
    EXPECT_FALSE(Shows("Info Panel"));
    EXPECT_FALSE(Shows("Settings Panel"));
    EXPECT_TRUE(Shows("Play Button"));
    // The settings' way in still goes back to the settings afterwards.
    ui().OpenSetting();
    runner.Step(20);
    Click("Info Button");
    runner.Step(20);
    EXPECT_TRUE(Shows("Info Rules Page"));
    Click("Close Info Button");
    runner.Step(20);
    EXPECT_TRUE(Shows("Settings Panel"));
}

// A click on the banner during a game pauses it first, so no tile falls unseen under the
// reading; closing everything leaves the paused game, and Resume goes on.
TEST_F(LessonPagesTest, TheBannerDuringAGamePausesItAndClosesBackToThePause) {
    StartGame();
    runner.Step(10);
    const int row = board().isRow;
    Click("Lesson Banner");
    runner.Step(3);
    EXPECT_TRUE(Shows("Reading Panel"));
    EXPECT_EQ(TimeScale(), 0);
    Click("Reading Lesson Button");
    runner.Step(3);
    EXPECT_TRUE(Shows("Info Lesson Page")) << "it opens at once while time stands still";
    runner.Step(60);
    EXPECT_EQ(board().isRow, row) << "the tile waits while the lesson shows";
    Click("Close Info Button");
    runner.Step(3);
    EXPECT_FALSE(Shows("Info Panel"));
    EXPECT_TRUE(Shows("Pause Panel"));
    Click("Resume Button");
    runner.Step(3);
    EXPECT_EQ(TimeScale(), 1);
}

// Enter is the way back on both: it closes the reading, and the lesson opened from it.
TEST_F(LessonPagesTest, EnterClosesTheReadingAndTheLessonOpenedFromIt) {
    runner.Step(2);
    Click("Lesson Banner");
    runner.Step(20);
    runner.input().PressKey(engine::Key::Enter);
    runner.Step(20);
    EXPECT_FALSE(Shows("Reading Panel"));
    EXPECT_TRUE(Shows("Play Button")) << "Enter did not also press Play";
    Click("Lesson Banner");
    runner.Step(20);
    Click("Reading Lesson Button");
    runner.Step(20);
    runner.input().PressKey(engine::Key::Enter);
    runner.Step(20);
    EXPECT_FALSE(Shows("Info Panel"));
    EXPECT_FALSE(Shows("Settings Panel"));
}

}  // namespace
}  // namespace scenarios
