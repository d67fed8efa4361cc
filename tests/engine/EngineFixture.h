#pragma once
// A headless engine with a trace, for the engine's own tests. Scenes are written inline as
// builders; the scene given to Load is built at the start of the next Step.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "tests/engine/Probe.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
  public:
    engine::Engine& engine() { return runner.engine(); }
    engine::Scene& scene() { return *runner.engine().activeScene(); }

    // Adds a scene under `name` and asks for it to be loaded.
    void Load(const std::string& name, std::function<void(engine::Scene&)> build) {
        engine().AddScene(name, std::move(build));
        engine().LoadScene(name);
    }

    // A new object carrying one probe of the same name.
    Probe& AddProbe(engine::Scene& in, const std::string& label,
                    engine::GameObject* parent = nullptr) {
        return in.CreateObject(label, parent).AddComponent<Probe>(trace, label);
    }

    // What was traced since `from` (an earlier trace.size()).
    std::vector<std::string> TraceSince(std::size_t from) const {
        return {trace.begin() + static_cast<std::ptrdiff_t>(from), trace.end()};
    }

    // Steps one frame and returns what it traced.
    std::vector<std::string> Frame() {
        const std::size_t from = trace.size();
        runner.Step();
        return TraceSince(from);
    }

    // Declared before the runner: components still write to it while the runner tears down.
    std::vector<std::string> trace;
    headless::HeadlessRunner runner;
};

}  // namespace enginetest
