// Score keeping: points only while playing, the best stored at once, events in order.

#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::ScoreManager;

// Records the score keeper's two events as text in one list, so a test can check their order as
// well as their values. Play sets up a stored best and a current score, then empties the list,
// which leaves only what the test itself causes. Scores go in through AddScore, and the stored
// best is read back from the preferences.
class ScoreTest : public GameFixture {
  protected:
    ScoreTest() {
        ScoreManager::ScoreUpdated.Subscribe<&ScoreTest::OnScore>(this);
        ScoreManager::HighscoreUpdated.Subscribe<&ScoreTest::OnBest>(this);
    }
    // The events are static and outlive the fixture, so a handler left subscribed would be called
    // on a destroyed object.
    ~ScoreTest() override {
        ScoreManager::ScoreUpdated.Unsubscribe<&ScoreTest::OnScore>(this);
        ScoreManager::HighscoreUpdated.Unsubscribe<&ScoreTest::OnBest>(this);
    }
    void OnScore(int s) { trace.push_back("score " + std::to_string(s)); }
    void OnBest(int s) { trace.push_back("best " + std::to_string(s)); }
    // Starts a game on a store whose best is `best`, with `current` points already made.
    void Play(int best, int current) {
        // The best must be in the store before the game starts, because the score keeper takes it
        // from there.
        runner.prefs().SetInt(ScoreManager::HIGHSCORE, best);
        StartGame();
        score().Reset();
        // Writing the field directly skips AddScore, so no best is stored and no event is raised
        // for these points.
        score().Score = current;
        trace.clear();
    }

    std::vector<std::string> trace;
};

TEST_F(ScoreTest, NothingCountsBeforeTheGame) {
    score().AddScore(50);
    EXPECT_EQ(score().Score, 0);
    EXPECT_FALSE(score().HasNewHighScore);
    EXPECT_TRUE(trace.empty());
}

TEST_F(ScoreTest, ReachingTheBestIsNotANewBest) {
    Play(100, 90);
    // 90 + 10 only equals the stored 100; a new best has to be greater.
    score().AddScore(10);
    EXPECT_EQ(score().Score, 100);
    EXPECT_FALSE(score().HasNewHighScore);
    EXPECT_EQ(runner.prefs().GetInt(ScoreManager::HIGHSCORE), 100);
    EXPECT_EQ(trace, std::vector<std::string>{"score 100"});
}

TEST_F(ScoreTest, PassingTheBestStoresItAtOnce) {
    Play(100, 95);
    score().AddScore(10);
    EXPECT_EQ(score().HighScore, 105);
    EXPECT_TRUE(score().HasNewHighScore);
    EXPECT_EQ(runner.prefs().GetInt(ScoreManager::HIGHSCORE), 105);
    EXPECT_EQ(trace, (std::vector<std::string>{"score 105", "best 105"}));
    score().AddScore(2);
    EXPECT_TRUE(score().HasNewHighScore) << "the flag stays for the rest of the game";
    EXPECT_EQ(runner.prefs().GetInt(ScoreManager::HIGHSCORE), 107);
}

TEST_F(ScoreTest, FirstRunSetsABestWithTheFirstPoints) {
    // An empty store counts as a best of 0, so the first 4 points already pass it.
    StartGame();
    EXPECT_EQ(score().HighScore, 0);
    score().AddScore(4);
    EXPECT_TRUE(score().HasNewHighScore);
    EXPECT_EQ(runner.prefs().GetInt(ScoreManager::HIGHSCORE), 4);
}

TEST_F(ScoreTest, NewerScoreKeeperWins) {
    ScoreManager* first = &score();
    engine::GameObject* firstObject = &first->gameObject();
    // The Ref reads as false once its object is destroyed, so it can be tested where the raw
    // pointers no longer may be used.
    engine::Ref<engine::GameObject> firstRef(firstObject);
    auto& second = scene().CreateObject("Second Score").AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance.get(), &second);
    EXPECT_FALSE(firstRef) << "the older one's object is gone at once";
}

}  // namespace
}  // namespace scenarios
