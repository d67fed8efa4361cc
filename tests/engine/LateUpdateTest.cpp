// LateUpdate: once per frame for every running component that has one, in creation order,
// after the routines waiting for the end of the frame, so it sees the frame as it will be drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

// Writes its late updates into the trace.
class Late : public engine::Component {
  public:
    Late(std::vector<std::string>& trace, std::string label)
        : trace_(trace), label_(std::move(label)) {}

  protected:
    void LateUpdate() override { trace_.push_back(label_ + " LateUpdate"); }

  private:
    std::vector<std::string>& trace_;
    std::string label_;
};

engine::Routine AtEndOfFrame(Probe& owner) {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        owner.Note("end of frame");
    }
}

class LateUpdateTest : public EngineFixture {};

TEST_F(LateUpdateTest, RunsAfterTheEndOfFrameRoutinesInCreationOrder) {
    Late* hidden = nullptr;
    Load("main", [&](engine::Scene& s) {
        s.CreateObject("B").AddComponent<Late>(trace, "B");
        AddProbe(s, "A").onStart = [](Probe& self) { self.StartCoroutine(AtEndOfFrame(self)); };
        s.CreateObject("C").AddComponent<Late>(trace, "C");
        hidden = &s.CreateObject("Hidden").AddComponent<Late>(trace, "Hidden");
        hidden->gameObject().SetActive(false);
    });
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A Update", "A end of frame", "B LateUpdate",
                                                 "C LateUpdate"}));
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A Update", "A end of frame", "B LateUpdate",
                                                 "C LateUpdate", "Hidden LateUpdate"}));
    scene().Destroy(scene().Find("B")->components()[0]->gameObject());
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A Update", "A end of frame", "C LateUpdate",
                                                 "Hidden LateUpdate"}));
}

}  // namespace
}  // namespace enginetest
