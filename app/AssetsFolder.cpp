/*
 * Looks for the game's assets in an ordered list of folders and words the messages shown when that
 * fails. The search returns both the folder it found and those it tried, so the failure message is
 * built from the same result without touching the disk again. A second check loads the language
 * files themselves, since a folder can exist and still hold nothing readable.
 */
#include "app/AssetsFolder.h"

#include <system_error>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/screens/LangDropDown.h"

namespace app {

namespace {

// Every assets folder has the language tables; without them every button would be blank.
bool HoldsAssets(const std::filesystem::path& folder) {
    // The error_code form makes a missing or unreadable folder count as "no" instead of throwing,
    // so the search moves on to the next candidate.
    std::error_code error;
    return std::filesystem::is_directory(folder / "Languages", error);
}

}  // namespace

std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executableFolder) {
    // For /opt/game/bin this gives /opt/game/share/geez-drop, then /opt/game/bin/assets. The ".."
    // is folded as text, without asking the disk.
    return {(executableFolder / ".." / "share" / "geez-drop").lexically_normal(),
            (executableFolder / "assets").lexically_normal()};
}

AssetsSearch FindAssetsFolder(const std::filesystem::path& executableFolder) {
    AssetsSearch search;
    for (const std::filesystem::path& folder : AssetsCandidates(executableFolder)) {
        // Recorded before the test, so on success the found folder is also the last one in
        // `tried`.
        search.tried.push_back(folder);
        if (HoldsAssets(folder)) {
            search.found = folder;
            return search;
        }
    }
    return search;
}

std::optional<std::filesystem::path> ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    // A web build has no executable of its own (under node, /proc/self/exe is node): its
    // assets are found from the current folder, which is / in the page.
    return std::nullopt;
#endif
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return exe.parent_path();
}

AssetsSearch FindOwnAssetsFolder() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return FindAssetsFolder(ExecutableFolder().value_or(error ? "." : here));
}

std::string MissingAssetsMessage(const AssetsSearch& search) {
    std::string message = "the game's assets (language tables, sounds) are missing; looked in:";
    for (const std::filesystem::path& folder : search.tried) {
        message += "\n  " + folder.string();
    }
    message += "\nreinstall the game, or run it from its build folder";
    return message;
}

std::string UnreadableLanguagesMessage(const std::filesystem::path& folder) {
    engine::Log log;
    log.SetEcho(false);
    const engine::Resources resources(folder);
    for (std::string_view code : game::LangDropDown::kLanguages) {
        // One readable language is enough; the reasons logged for earlier failures are then
        // dropped.
        if (resources.LoadText("Languages/" + std::string(code), log)) {
            return {};
        }
    }
    std::string message = "no language file of the game can be read:";
    for (const engine::LogLine& line : log.Lines()) {
        message += "\n  " + line.text;
    }
    return message + "\nreinstall the game, or run it from its build folder";
}

}  // namespace app
