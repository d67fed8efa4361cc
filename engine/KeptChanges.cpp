/*
 * Turns a list of preference changes into a small text file and back. Writing builds the whole
 * text in memory, puts it in a temporary file and renames that over the target; reading checks the
 * file's kind, size and header before it parses one change per line. Line and ParseLine are the
 * two halves of the format and must change together, with Hex and Unhex encoding keys and texts.
 */
#include "engine/KeptChanges.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Far more than the few keys the game has; a larger file is not ours.
constexpr std::uintmax_t kMaxBytes = 1 << 20;
constexpr std::string_view kHeader = "geez-drop kept preferences 1";
// Indexed by the value of KeptChange::Op in both directions, so the order must match the enum:
// "add" at index 3 is Op::Add.
constexpr std::array<std::string_view, 5> kOpNames = {"int", "text", "erase", "add", "raise"};

// Keys and texts as hex, so no byte of theirs can break a line.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2 + 1);
    out.push_back('x');  // never empty, so the fields always split
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::optional<std::string> Unhex(std::string_view hex) {
    // A whole field has odd length, the mark plus two digits a byte: "x4142" is five characters
    // and gives "AB", while "x" alone gives an empty string.
    if (hex.empty() || hex[0] != 'x' || hex.size() % 2 != 1) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 1; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops at the first character that is no hex digit, so "4g" parses as 4
        // without an error and only the end check refuses it.
        if (error != std::errc() || end != hex.data() + i + 2) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(value));
    }
    return out;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<KeptChange> ParseLine(const std::string& line) {
    std::istringstream in(line);
    // Fields missing from the line stay empty: an empty key then fails in Unhex, while a fourth
    // field lands in extra and refuses the line.
    std::string op, key, value, extra;
    in >> op >> key >> value >> extra;
    const auto name = std::find(kOpNames.begin(), kOpNames.end(), op);
    const auto unhexedKey = Unhex(key);
    if (name == kOpNames.end() || !unhexedKey || !extra.empty()) {
        return std::nullopt;
    }
    KeptChange change;
    change.op = static_cast<KeptChange::Op>(name - kOpNames.begin());
    change.key = *unhexedKey;
    if (change.op == KeptChange::Op::Erase) {
        return value.empty() ? std::optional(change) : std::nullopt;
    }
    if (change.op == KeptChange::Op::SetText) {
        const auto text = Unhex(value);
        if (!text) {
            return std::nullopt;
        }
        change.text = *text;
        return change;
    }
    const auto number = Number(value);
    if (!number) {
        return std::nullopt;
    }
    change.number = *number;
    return change;
}

std::string Line(const KeptChange& change) {
    std::string line(kOpNames[static_cast<std::size_t>(change.op)]);
    line += ' ' + Hex(change.key);
    if (change.op == KeptChange::Op::SetText) {
        line += ' ' + Hex(change.text);
    } else if (change.op != KeptChange::Op::Erase) {
        line += ' ' + std::to_string(change.number);
    }
    return line + '\n';
}

bool WriteWhole(const fs::path& file, const std::string& bytes, std::string& why) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "short write";
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The contents go to disk before the caller's rename; the other way round, a crash could leave
    // the final name on an empty or partial file.
    const bool synced = ::fsync(fd) == 0;
    if (!synced) {
        why = std::strerror(errno);
    }
    return ::close(fd) == 0 && synced;
}

}  // namespace

fs::path KeptChangesFile(const fs::path& store) {
    fs::path file = store;
    file += ".pending";
    return file;
}

bool WriteKeptChanges(const fs::path& file, const std::vector<KeptChange>& changes,
                      std::string& why) {
    std::string bytes(kHeader);
    bytes += '\n';
    for (const KeptChange& change : changes) {
        bytes += Line(change);
    }
    fs::path temporary = file;
    // Beside the target, as a rename cannot cross file systems; the process id keeps two running
    // copies from writing the same temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    if (!WriteWhole(temporary, bytes, why)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        why = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::vector<KeptChange>> ReadKeptChanges(const fs::path& file, std::string& why) {
    std::error_code ec;
    // Does not follow a symbolic link, so a link is refused below as not a regular file.
    const auto status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) {
        // Leaves why untouched, which is how the caller tells a missing file from a refused one.
        return std::nullopt;
    }
    const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(file, ec) : 0;
    if (!fs::is_regular_file(status) || ec || size > kMaxBytes) {
        why = "not a regular file of at most 1 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        why = "not a file of kept preferences";
        return std::nullopt;
    }
    std::vector<KeptChange> changes;
    while (std::getline(in, line)) {
        const auto change = ParseLine(line);
        if (!change) {
            why = "line " + std::to_string(changes.size() + 2) + " is not a kept change";
            return std::nullopt;
        }
        changes.push_back(*change);
    }
    return changes;
}

}  // namespace engine
