#pragma once
// A component for engine tests: it writes every life-cycle call it gets into a shared trace
// ("label Awake", "label Update", ...) and can run a test's own code at each of them.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace enginetest {

class Probe : public engine::Component {
  public:
    using Hook = std::function<void(Probe&)>;

    Probe(std::vector<std::string>& trace, std::string label)
        : trace_(trace), label_(std::move(label)) {}

    void Note(std::string_view what) { trace_.push_back(label_ + " " + std::string(what)); }
    const std::string& label() const { return label_; }

    Hook onAwake;
    Hook onEnable;
    Hook onStart;
    Hook onUpdate;
    Hook onDisable;
    Hook onDestroy;

  protected:
    void Awake() override { Called("Awake", onAwake); }
    void OnEnable() override { Called("OnEnable", onEnable); }
    void Start() override { Called("Start", onStart); }
    void Update() override { Called("Update", onUpdate); }
    void OnDisable() override { Called("OnDisable", onDisable); }
    void OnDestroy() override { Called("OnDestroy", onDestroy); }

  private:
    void Called(std::string_view what, const Hook& hook) {
        Note(what);
        if (hook) {
            hook(*this);
        }
    }

    std::vector<std::string>& trace_;
    std::string label_;
};

}  // namespace enginetest
