#pragma once
// Where the game's assets (the language tables, the sounds, the window icon) are found: beside
// the executable in the build tree, or in share/geez-drop of an installed or moved tree.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetsSearch {
    std::optional<std::filesystem::path> found;  // the first folder that holds the assets
    std::vector<std::filesystem::path> tried;    // every folder looked in, in order
};

// The folders to look in, first to last, for an executable in `executableFolder`:
// <folder>/../share/geez-drop (installed, or the whole tree moved), then <folder>/assets (the
// build tree).
std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executableFolder);
// The first candidate that holds the language tables.
AssetsSearch FindAssetsFolder(const std::filesystem::path& executableFolder);
// The folder of the running executable, or empty when the system does not say.
std::optional<std::filesystem::path> ExecutableFolder();
// FindAssetsFolder for the running executable (the working folder when the system does not say
// where the executable is).
AssetsSearch FindOwnAssetsFolder();
// What to tell the player when no folder held the assets: every path looked in.
std::string MissingAssetsMessage(const AssetsSearch& search);
// Empty when at least one of the game's language files in `folder` can be read; else what to
// tell the player (why each could not), since the game would show only blank labels.
std::string UnreadableLanguagesMessage(const std::filesystem::path& folder);

}  // namespace app
