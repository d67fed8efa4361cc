#pragma once
// Preference changes the store could not write before it closed (another program held the file
// past the last wait), kept in a small file beside it and merged at the next open with the same
// rules as waiting writes: additions add up, raises keep the higher, sets and removals replay.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct KeptChange {
    enum class Op { SetInt, SetText, Erase, Add, Raise };
    Op op = Op::SetInt;
    std::string key;
    int number = 0;    // the integer set, the addition's delta or the raise's value
    std::string text;  // the string set
};

// `<store>.pending`.
std::filesystem::path KeptChangesFile(const std::filesystem::path& store);

// Writes the changes as a whole or not at all (a temporary file renamed over the old one).
bool WriteKeptChanges(const std::filesystem::path& file, const std::vector<KeptChange>& changes,
                      std::string& why);

// The kept changes; nothing when there is no file. A file too large or not in our format gives
// nothing with `why` set, and is left where it is.
std::optional<std::vector<KeptChange>> ReadKeptChanges(const std::filesystem::path& file,
                                                       std::string& why);

}  // namespace engine
