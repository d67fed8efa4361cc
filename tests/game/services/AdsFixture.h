#pragma once
// The advertising component alone in a scene on the headless runner, over the desktop's lesson
// network, with a local clock the test sets. Each frame hands out what the network queued.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "game/services/AdsManager.h"
#include "services/desktop/HouseAdNetwork.h"
#include "tests/InstallServices.h"

namespace ads_test {

using Clock = std::chrono::system_clock;

// 10:00:00 on a fixed day, on the clock the component reads.
inline Clock::time_point At(int hours, int minutes, int seconds) {
    return Clock::time_point{} + std::chrono::days{20000} + std::chrono::hours{hours} +
           std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
}

struct UnitIds {
    std::string banner = "banner";
    std::string interstitial = "interstitial";
    std::string appOpen = "app-open";
};

class AdsFixture : public ::testing::Test {
  public:
    // No caps: each test that is about the caps sets its own.
    static game::HouseAdNetwork::Settings NoCaps() {
        game::HouseAdNetwork::Settings settings;
        settings.interstitialCapSeconds = 0;
        settings.appOpenCapSeconds = 0;
        return settings;
    }

    explicit AdsFixture(game::HouseAdNetwork::Settings settings = NoCaps()) : house(settings) {
        test_services::Install(runner.engine(), house);
        house.SetFrameSource([this] { return runner.engine().time().frameCount; });
        runner.engine().AddScene("Ads", [this](engine::Scene& scene) {
            auto& ads = scene.CreateObject("Ads Manager").AddComponent<game::AdsManager>();
            ads.androidBannerUnitId = ids.banner;
            ads.androidInterstitialUnitId = ids.interstitial;
            ads.androidAppOpenUnitId = ids.appOpen;
            ads.localNow = [this] { return now; };
        });
    }

    // Loads the scene: the component starts in the first frame, its loads land in the next.
    void Begin() {
        runner.engine().LoadScene(0);
        Frame();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Collect();  // what the test did between frames belongs to the frame before
            runner.Step();
            house.Tick(runner.realTime());
            Collect();
        }
    }
    game::AdsManager& ads() {
        auto* found = runner.engine().activeScene()->FindObjectOfType<game::AdsManager>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The frames in which `line` was written, in order.
    std::vector<std::uint64_t> FramesOf(const std::string& line) {
        Collect();
        std::vector<std::uint64_t> frames;
        for (const auto& [frame, text] : lines_) {
            if (text == line) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
    std::size_t Count(const std::string& line) { return FramesOf(line).size(); }
    void ForgetLines() {
        Collect();
        lines_.clear();
    }

    game::HouseAdNetwork house;  // goes after the scene, whose component unsubscribes from it
    headless::HeadlessRunner runner;
    UnitIds ids;
    Clock::time_point now = At(10, 0, 0);

  private:
    // Log lines written since the last look, with the frame they were written in.
    void Collect() {
        for (const engine::LogLine& line : runner.log().Lines()) {
            lines_.push_back({runner.frames(), line.text});
        }
        runner.log().Clear();
    }

    std::vector<std::pair<std::uint64_t, std::string>> lines_;
};

}  // namespace ads_test
