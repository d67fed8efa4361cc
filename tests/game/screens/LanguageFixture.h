#pragma once
// A tiny scene for the language tables on the headless runner: the table loader, a label per
// key and, when asked, the language chooser, over an assets folder of the test's own files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/LangDropDown.h"
#include "game/screens/TextTranslator.h"
#include "tests/FreshDir.h"

namespace screenstest {

class LanguageFixture : public ::testing::Test {
  protected:
    LanguageFixture() {
        assets = testdirs::FreshDir("geez-lang");  // empty: the test has failed
        runner.engine().SetAssetsFolder(assets);
        runner.engine().AddScene("languages", [this](engine::Scene& scene) { Build(scene); });
    }
    ~LanguageFixture() override {
        std::error_code ignored;  // a folder left in /tmp is no fault of the code under test
        if (!assets.empty()) {
            std::filesystem::remove_all(assets, ignored);
        }
    }

    // Writes `text` byte for byte to `path` under the assets folder.
    void WriteAsset(const std::string& path, std::string_view text) {
        if (assets.empty()) {
            return;  // no scratch folder (the test has failed): write nothing in the working folder
        }
        const std::filesystem::path file = assets / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Builds the scene (build index 0) and runs its first frame, so every label has started.
    void Open() {
        runner.engine().LoadScene(0);
        runner.Step();
    }

    std::string LabelText(const std::string& key) {
        engine::GameObject* label = scene().Find("Label " + key);
        EXPECT_NE(label, nullptr) << key;
        return label != nullptr ? label->GetComponent<engine::Text>()->text() : "";
    }
    engine::Dropdown& chooser() {
        return *scene().Find("Language Chooser")->GetComponent<engine::Dropdown>();
    }
    engine::Scene& scene() { return *runner.engine().activeScene(); }
    std::size_t Errors() { return runner.log().ErrorCount(); }
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : runner.log().Lines()) {
            if (line.level == engine::LogLevel::Error) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    std::string defaultLang = "eng";
    std::vector<std::string> labelKeys;
    bool withChooser = false;
    int builds = 0;
    std::filesystem::path assets;
    headless::HeadlessRunner runner;

  private:
    void Build(engine::Scene& scene) {
        ++builds;
        scene.CreateObject("Languages").AddComponent<game::GameMultiLang>().defaultLang =
            defaultLang;
        for (const std::string& key : labelKeys) {
            engine::GameObject& label = scene.CreateObject("Label " + key);
            label.AddComponent<engine::Text>();
            label.AddComponent<game::TextTranslator>().key = key;
        }
        if (!withChooser) {
            return;
        }
        engine::GameObject& chooserObject = scene.CreateObject("Language Chooser");
        chooserObject.AddComponent<engine::Dropdown>().options = {"English", "አማርኛ"};
        chooserObject.AddComponent<game::LangDropDown>().myLangs = {"eng", "amh"};
    }
};

}  // namespace screenstest
