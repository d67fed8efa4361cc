#include "game/screens/GameMultiLang.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"

namespace game {

std::unordered_map<std::string, std::string> GameMultiLang::Fields;
engine::Ref<GameMultiLang> GameMultiLang::Instance;

namespace {

constexpr std::string_view kLanguageFolder = "Languages/";

// Lines end at "\r\n" or at a lone "\n"; blank lines are kept so line numbers stay true.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') {
            --length;
        }
        lines.push_back(text.substr(start, length));
        start = end + 1;
    }
    return lines;
}

// The longest label the screens can show: the lesson on the info panel is about 1.6 kB in 15
// lines. A longer one (a broken or hostile file) is cut, so it cannot stall the drawing.
constexpr std::size_t kMaxLabelBytes = 4096;
constexpr std::size_t kMaxLabelLines = 64;

// Where a label must end to stay within the limits: at most kMaxLabelBytes, never inside a
// UTF-8 sign, and before the line break that would start line kMaxLabelLines + 1.
std::size_t LabelEnd(std::string_view label) {
    std::size_t end = std::min(label.size(), kMaxLabelBytes);
    while (end < label.size() && end > 0 &&
           (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::size_t lines = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (label[i] == '\n' && ++lines > kMaxLabelLines) {
            return i;
        }
    }
    return end;
}

// A backslash followed by n, written in the file, is a line break in the label. One pass over
// the text, whatever it holds.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool IsEntry(std::string_view line) {
    return !line.empty() && line.front() != '#' && line.find('=') != std::string_view::npos;
}

bool IsLettersOnly(std::string_view code) {
    // Plain ASCII letters, whatever the locale says a letter is.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

}  // namespace

void GameMultiLang::Awake() {
    Instance = this;
    LoadLanguage();
}

void GameMultiLang::LoadLanguage() {
    assert(IsLettersOnly(defaultLang) && "the scene's default language is not a language code");
    Fields.clear();
    const std::string code = ChosenLanguage();
    engine::PreferenceStore& prefs = engine().prefs();
    if (prefs.GetInt(kLanguageIndexPref, -1) == -1) {
        prefs.SetInt(kLanguageIndexPref, 0);
    }
    const std::string path = std::string(kLanguageFolder) + code;
    const std::optional<std::string> text = engine().resources().LoadText(path, engine().log());
    if (!text) {
        return;  // already logged; every label will report its key as missing
    }
    ReadEntries(*text, path);
}

std::optional<std::string> GameMultiLang::GetTraduction(std::string_view key) {
    if (const auto found = Fields.find(std::string(key)); found != Fields.end()) {
        return found->second;
    }
    if (GameMultiLang* live = Instance.get()) {
        live->engine().log().Error("There is no key with name: [" + std::string(key) +
                                   "] in your text files");
    }
    return std::nullopt;
}

// The code chooses a file path, so only a plain code naming one of our own files is taken.
std::string GameMultiLang::ChosenLanguage() const {
    const std::string* stored = engine().prefs().FindString(kLanguagePref);
    if (stored == nullptr || IsBundledLanguage(*stored)) {
        return stored != nullptr ? *stored : defaultLang;
    }
    const std::string shown = stored->substr(0, stored->find('\0'));
    engine().log().Error("The stored language [" + shown +
                         "] is not one of the game's languages; " + "showing [" + defaultLang +
                         "] instead");
    return defaultLang;
}

bool GameMultiLang::IsBundledLanguage(std::string_view code) const {
    return IsLettersOnly(code) &&
           engine().resources().Exists(std::string(kLanguageFolder) + std::string(code));
}

void GameMultiLang::ReadEntries(std::string_view text, std::string_view path) {
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!IsEntry(line)) {
            continue;
        }
        const std::size_t sign = line.find('=');
        std::string key(line.substr(0, sign));
        std::string label = WithLineBreaks(line.substr(sign + 1));
        if (const std::size_t end = LabelEnd(label); end < label.size()) {
            engine().log().Error(std::string(path) + " line " + std::to_string(i + 1) +
                                 ": the label of [" + key + "] is too long (" +
                                 std::to_string(label.size()) + " bytes); showing its first " +
                                 std::to_string(end) + " bytes");
            label.resize(end);
        }
        const auto [at, added] = Fields.try_emplace(key, std::move(label));
        if (!added) {
            engine().log().Error(std::string(path) + " line " + std::to_string(i + 1) +
                                 ": the key [" + key + "] is already defined; keeping the first");
        }
    }
}

}  // namespace game
