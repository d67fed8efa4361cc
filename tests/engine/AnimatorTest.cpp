// The animation controller: a played state or a fired trigger runs exactly the actions bound
// to that name, as many times as it is asked, and a name without an action is only recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"

namespace enginetest {
namespace {

TEST(AnimatorTest, RunsTheActionsBoundToTheNameAskedFor) {
    headless::HeadlessRunner runner;
    engine::Scene scene{runner.engine(), "animator", 0};
    auto& animator = scene.CreateObject("Tile").AddComponent<engine::Animator>();
    std::vector<std::string> ran;
    animator.OnTrigger("Merge", [&] { ran.push_back("pop"); });
    animator.OnTrigger("Merge", [&] { ran.push_back("sound"); });
    animator.OnTrigger("Appear", [&] { ran.push_back("grow"); });
    animator.OnState("NewScore", [&] { ran.push_back("pulse"); });

    animator.SetTrigger("Merge");
    animator.SetTrigger("Appear");
    animator.Play("NewScore");
    animator.Play("Merge");         // a state, not the trigger of that name
    animator.SetTrigger("Wobble");  // nothing bound
    animator.Play("NewScore");

    EXPECT_EQ(ran, (std::vector<std::string>{"pop", "sound", "grow", "pulse", "pulse"}));
    EXPECT_EQ(animator.triggerCount(), 3);
    EXPECT_EQ(animator.lastTrigger(), "Wobble");
    EXPECT_EQ(animator.playCount(), 3);
    EXPECT_EQ(animator.state(), "NewScore");
}

}  // namespace
}  // namespace enginetest
