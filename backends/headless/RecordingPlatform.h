#pragma once
// The headless platform: it opens nothing and shares nothing, but remembers what it was asked,
// so tests can check the addresses and the share requests.

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace headless {

class RecordingPlatform : public engine::Platform {
  public:
    void Quit() override { ++quits; }
    void OpenURL(std::string_view url) override { urls.emplace_back(url); }
    bool Share(const engine::ShareIntent& intent) override {
        shares.push_back(intent);
        return true;
    }

    int quits = 0;
    std::vector<std::string> urls;
    std::vector<engine::ShareIntent> shares;
};

}  // namespace headless
