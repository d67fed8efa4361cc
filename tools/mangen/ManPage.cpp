/*
 * Builds a manual page as one roff string and reads the rows for its KEYS section out of Markdown.
 * ManPage goes through the help text once, sorting lines by their indent into a synopsis and an
 * options section that grow side by side, then joins these with fixed sections in page order.
 * KeysTable hands back plain text, because ManPage escapes keys, help lines, date and version
 * itself through RoffText, and escaping twice would print the escapes. Nothing is kept between
 * calls; the line helpers return views into the caller's text, which must outlive them.
 */
#include "tools/mangen/ManPage.h"

#include <cstdio>
#include <vector>

namespace tools {

namespace {

// Blank lines inside the text are kept as empty views, but a final newline adds none: "a\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// Counts spaces only, not tabs. A line of nothing but spaces counts as all indent, so Trimmed
// leaves it empty and ManPage skips it.
std::size_t Indent(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

std::string_view Trimmed(std::string_view line) {
    line.remove_prefix(Indent(line));
    return line;
}

// The UTF-8 sequence at `at` as roff's \[uXXXX], moving `at` past it; a byte that starts no
// sequence, or a broken one, becomes a question mark.
std::string CodePointEscape(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte tells the sequence's length. A continuation byte (0x80 to 0xBF) cannot start
    // one and gets 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return "?";
    }
    // The mask keeps the lead's payload bits, and each later byte adds six. For E2 86 90 the
    // length is 3, the mask 0x0F and the start 2; then 0x86 and finally 0x2190, written \[u2190].
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead is passed over, so the byte that broke the sequence is read afresh and
            // an ordinary letter there survives.
            ++at;
            return "?";
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(code));
    return escape;
}

// This and the other fixed sections are already roff and go into the page as they stand, so
// hyphens in new text here must be escaped by hand. RoffText would spoil their requests by
// guarding the leading dots.
constexpr std::string_view kName =
    ".SH NAME\n"
    "geez\\-drop \\- a falling\\-tile merge puzzle written in Ge'ez numerals\n";

constexpr std::string_view kDescription =
    ".SH DESCRIPTION\n"
    "Tiles numbered in Ge'ez (Ethiopic) numerals drop into a 6\\(mu6 board. Steer the falling\n"
    "tile sideways with the mouse, a finger or the arrow keys; equal neighbours merge into\n"
    "double, triple or four times their value, and the fall speeds up as the score grows. The\n"
    "game ends when a tile comes to rest in the top row without merging. It is played in\n"
    "English or Amharic.\n";

constexpr std::string_view kEnvironment =
    ".SH ENVIRONMENT\n"
    ".TP\n"
    ".B XDG_DATA_HOME\n"
    "The data folder is\n"
    ".IR $XDG_DATA_HOME/geez\\-drop\n"
    "(unless\n"
    ".B \\-\\-data\\-dir\n"
    "names one); a relative value is ignored.\n"
    ".TP\n"
    ".B HOME\n"
    "Without an absolute\n"
    ".BR XDG_DATA_HOME ,\n"
    "the data folder is\n"
    ".IR ~/.local/share/geez\\-drop ;\n"
    "with neither, the game says so and saves nothing.\n"
    ".TP\n"
    ".B USER\n"
    "The name of the local profile on the leaderboard screen (\\(lqPlayer\\(rq when unset).\n"
    ".TP\n"
    ".BR DISPLAY \", \" WAYLAND_DISPLAY\n"
    "The display the window opens on; without one the game says there is no display (a\n"
    "headless run or a screenshot needs none).\n"
    ".TP\n"
    ".B SDL_VIDEODRIVER\n"
    "The display driver, when one is chosen by name (for example\n"
    ".BR x11 \" or \" wayland ).\n"
    ".TP\n"
    ".B SDL_AUDIODRIVER\n"
    "The sound driver (for example\n"
    ".BR pulseaudio ,\n"
    ".B alsa\n"
    "or\n"
    ".B dummy\n"
    "for none); without a sound device the game runs silent.\n";

constexpr std::string_view kFiles =
    ".SH FILES\n"
    "The data folder (see\n"
    ".BR ENVIRONMENT )\n"
    "holds three files; removing the game leaves them in place.\n"
    ".TP\n"
    ".I prefs.db\n"
    "The preferences, the best score and the window's place (SQLite). A damaged file is moved\n"
    "aside as\n"
    ".IR prefs.db.damaged\\-TIME ,\n"
    "never deleted.\n"
    ".TP\n"
    ".I services.db\n"
    "The local leaderboard and the achievements (SQLite).\n"
    ".TP\n"
    ".I font\\-path\n"
    "The Ge'ez font found at the last start, so the next start need not search for it again;\n"
    "deleting it is harmless.\n"
    ".TP\n"
    ".I /usr/share/geez\\-drop\n"
    "The language tables, the sounds and the window icon, found from the executable's own\n"
    "folder (\\fI../share/geez\\-drop\\fR, then \\fIassets\\fR beside it).\n";

constexpr std::string_view kSeeAlso =
    ".SH SEE ALSO\n"
    ".BR fc\\-list (1),\n"
    ".BR sqlite3 (1),\n"
    ".I /usr/share/doc/geez\\-drop/README.md\n";

// The head lines of the ways of running it, each as a line of the synopsis: the name in bold.
std::string SynopsisLine(std::string_view head) {
    constexpr std::string_view kProgram = "geez-drop";
    if (head.substr(0, kProgram.size()) != kProgram) {
        return RoffText(head) + "\n.br\n";
    }
    head.remove_prefix(kProgram.size());
    // The request makes only its own line bold; the arguments follow as ordinary text, which roff
    // sets on the same output line until the break.
    return ".B geez\\-drop\n" + RoffText(Trimmed(head)) + "\n.br\n";
}

}  // namespace

std::string RoffText(std::string_view line) {
    std::string out;
    if (!line.empty() && (line.front() == '.' || line.front() == '\'')) {
        // A zero-width character, so the dot or quote is no longer first on the line and prints as
        // text.
        out += "\\&";
    }
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // The call moves i past the whole sequence itself, hence the continue around the
            // increment below.
            out += CodePointEscape(line, i);
            continue;
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare hyphen may be typeset as a typographic one; the escaped form keeps options
            // such as --data-dir searchable and fit to copy.
            out += "\\-";
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

std::vector<Key> KeysTable(std::string_view markdown) {
    std::vector<Key> keys;
    bool inTable = false;
    for (std::string_view line : Lines(markdown)) {
        // The heading must match to the character; until it is found, every line is passed over.
        if (line == "| key | what |") {
            inTable = true;
            continue;
        }
        if (!inTable || line.starts_with("|---")) {
            continue;
        }
        const std::size_t middle = line.find(" | ");
        if (!line.starts_with("| ") || !line.ends_with(" |") || middle == std::string_view::npos) {
            break;  // the table is over
        }
        // For "| P | pause |" the middle is 3 and the size 13, so the key is the 1 character at 2
        // and the description the 5 characters at 6.
        keys.push_back({std::string(line.substr(2, middle - 2)),
                        std::string(line.substr(middle + 3, line.size() - 2 - (middle + 3)))});
    }
    return keys;
}

std::string ManPage(std::string_view usage, std::string_view version, std::string_view date,
                    const std::vector<Key>& keys) {
    std::string synopsis = ".SH SYNOPSIS\n";
    std::string options = ".SH OPTIONS\n";
    std::size_t headIndent = std::string_view::npos;  // the indent of the ways of running it
    bool inBody = false;
    for (std::string_view line : Lines(usage)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || (headIndent == std::string_view::npos && text == "Usage:")) {
            continue;
        }
        const std::size_t indent = Indent(line);
        if (headIndent == std::string_view::npos) {
            // The first line that is neither blank nor "Usage:" sets the indent that marks a way
            // of running the game; deeper lines describe the one above them.
            headIndent = indent;
        }
        if (indent <= headIndent) {
            synopsis += SynopsisLine(text);
            options += ".TP\n\\fB" + RoffText(text) + "\\fR\n";
            inBody = false;
            continue;
        }
        // Roff would run the lines of a description together, so a break goes before each one but
        // the first after its head.
        options += (inBody ? ".br\n" : "") + RoffText(text) + '\n';
        inBody = true;
    }
    // The quotes keep a value with spaces, such as a program name and version, as one argument of
    // the title line.
    std::string page =
        ".TH GEEZ\\-DROP 6 \"" + RoffText(date) + "\" \"" + RoffText(version) + "\" \"Games\"\n";
    page += kName;
    page += synopsis;
    page += kDescription;
    page += options;
    page += ".SH KEYS\n";
    for (const Key& key : keys) {
        // The line after .TP becomes the hanging tag, so the keys must come directly after it and
        // their description next.
        page += ".TP\n.B " + RoffText(key.keys) + '\n' + RoffText(key.what) + '\n';
    }
    page += kEnvironment;
    page += kFiles;
    page += kSeeAlso;
    return page;
}

}  // namespace tools
