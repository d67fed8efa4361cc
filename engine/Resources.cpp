/*
 * Loads whole files from below one assets folder and keeps their text in memory. A requested path
 * is first judged by its spelling, then resolved on disk with links followed, and only a regular
 * file within the size limit is read or served from the cache. Every refusal yields an empty
 * result; LoadText also logs why, while Exists stays silent.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// True when `inner` is `outer` itself or lies below it (both already made canonical).
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path components, so /game/assets2 does not count as lying within
    // /game/assets, as it would in a text prefix test. When inner is the shorter path, outer is
    // not used up and the result is false.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
}

}  // namespace

Resources::Resources(std::filesystem::path assetsFolder) : folder_(std::move(assetsFolder)) {}

// Judges the text alone, without touching the disk; an empty result means the path is acceptable.
// The ".." test matches anywhere, so a name like a..b.txt is refused too.
std::string Resources::RefusalReason(std::string_view path) {
    if (path.empty()) {
        return "the path is empty";
    }
    if (path.find('\0') != std::string_view::npos) {
        return "the path holds a NUL character";
    }
    if (path.find('\\') != std::string_view::npos) {
        return "the path holds a backslash";
    }
    if (path.find("..") != std::string_view::npos) {
        return "the path holds \"..\"";
    }
    // front() needs the empty check above. The slash is tested separately because on Windows a
    // rooted path without a drive is not absolute.
    if (path.front() == '/' || std::filesystem::path(path).is_absolute()) {
        return "the path is absolute";
    }
    return {};
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(folder_, error);
    if (error) {
        return std::nullopt;
    }
    // The weak form accepts a file that does not exist, so LoadText can report it as missing
    // rather than outside the folder.
    const std::filesystem::path file = std::filesystem::weakly_canonical(root / path, error);
    if (error || !IsWithin(file, root)) {
        return std::nullopt;
    }
    return file;
}

bool Resources::Exists(std::string_view path) const {
    if (folder_.empty() || !RefusalReason(path).empty()) {
        return false;
    }
    const auto file = Resolve(path);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::string> Resources::LoadText(std::string_view path, Log& log,
                                               std::uintmax_t maxBytes) const {
    // The path may hold a NUL; keep it out of the log line.
    const std::string shown(path.substr(0, path.find('\0')));
    if (const std::string reason = RefusalReason(path); !reason.empty()) {
        log.Error("Refused to load the resource '" + shown + "': " + reason);
        return std::nullopt;
    }
    if (folder_.empty()) {
        log.Error("Cannot load the resource '" + shown + "': the game has no assets folder");
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) {
        log.Error("Cannot load the resource '" + shown + "': there is no assets folder " +
                  folder_.string());
        return std::nullopt;
    }
    const auto file = Resolve(path);
    if (!file) {
        log.Error("Refused to load the resource '" + shown +
                  "': it lies outside the assets folder " + folder_.string());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(*file, error)) {
        log.Error("There is no resource '" + shown + "' in " + folder_.string());
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(*file, error);
    const auto written = std::filesystem::last_write_time(*file, error);
    if (error) {
        log.Error("Could not read the resource '" + shown + "' from " + file->string() + " (" +
                  error.message() + ")");
        return std::nullopt;
    }
    // Checked before the cache, so a caller with a smaller limit is refused even text already
    // held.
    if (size > maxBytes) {
        log.Error("Refused to load the resource '" + shown + "': it is " + std::to_string(size) +
                  " bytes, more than the " + std::to_string(maxBytes) + " allowed");
        return std::nullopt;
    }
    if (const auto cached = cache_.find(*file); cached != cache_.end() &&
                                                cached->second.size == size &&
                                                cached->second.written == written) {
        return cached->second.text;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in.is_open()) {
        log.Error("Could not read the resource '" + shown + "' from " + file->string() + " (" +
                  std::strerror(errno) + ")");
        return std::nullopt;
    }
    // Never more than the size allowed, even from a file that grows while it is read.
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken gives a short read, which fails here and leaves
    // the cache untouched.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) {
        log.Error("Could not read the resource '" + shown + "' from " + file->string());
        return std::nullopt;
    }
    // Keyed by the resolved path, so a.txt and ./a.txt share one entry. The size and time were
    // taken before reading, so a later change to either causes a fresh read.
    cache_[*file] = Cached{size, written, text};
    return text;
}

}  // namespace engine
