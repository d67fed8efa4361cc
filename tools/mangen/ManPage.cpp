/*
 * Turns the plain help text into a roff manual page by reading its indentation. The first line
 * with text after the "Usage:" heading sets the indent of an entry; deeper lines become the
 * description of the entry above them. Help text and version pass through the escaping on their
 * way in, while the fixed sections before and after are already roff and are added as they are.
 */
#include "tools/mangen/ManPage.h"

#include <vector>

namespace tools {

namespace {

// The views point into `text`, which must outlive them. A final newline adds no empty line, but a
// blank line in the middle is kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// A line of spaces alone counts as indented by its whole length, so trimming it leaves nothing and
// the page skips it.
std::size_t Indent(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

std::string_view Trimmed(std::string_view line) {
    line.remove_prefix(Indent(line));
    return line;
}

constexpr std::string_view kHeader =
    ".SH NAME\n"
    "geez\\-drop \\- a falling\\-tile merge puzzle written in Ge'ez numerals\n"
    ".SH DESCRIPTION\n"
    "Tiles numbered in Ge'ez (Ethiopic) numerals drop into a 6\\(mu6 board. Steer the falling\n"
    "tile sideways with the mouse, a finger or the arrow keys; equal neighbours merge into\n"
    "double, triple or four times their value, and the fall speeds up as the score grows. The\n"
    "game ends when a tile comes to rest in the top row without merging. It is played in\n"
    "English or Amharic.\n"
    ".SH USAGE\n";

constexpr std::string_view kFooter =
    ".SH FILES\n"
    ".TP\n"
    ".I $XDG_DATA_HOME/geez\\-drop/prefs.db\n"
    "The preferences and the best score (by default under\n"
    ".IR ~/.local/share/geez\\-drop );\n"
    "a damaged file is moved aside, never deleted.\n"
    ".TP\n"
    ".I /usr/share/geez\\-drop\n"
    "The language tables and the sounds, found from the executable's own folder\n"
    "(\\fI../share/geez\\-drop\\fR, then \\fIassets\\fR beside it).\n";

}  // namespace

// Takes one line at a time, as the guard for a leading dot or quote looks only at the first
// character. The result is built in a new string, so the backslashes it adds are not escaped
// again.
std::string RoffText(std::string_view line) {
    std::string out;
    if (!line.empty() && (line.front() == '.' || line.front() == '\'')) {
        out += "\\&";
    }
    for (char c : line) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ManPage(std::string_view usage, std::string_view version) {
    std::string page = ".TH GEEZ\\-DROP 6 \"\" \"" + RoffText(version) + "\" \"Games\"\n";
    page += kHeader;
    std::size_t headIndent = std::string_view::npos;  // the indent of the ways of running it
    bool inBody = false;
    for (std::string_view line : Lines(usage)) {
        const std::string_view text = Trimmed(line);
        // The heading is dropped only before the first entry. Blank lines are dropped anywhere and
        // leave the current entry open.
        if (text.empty() || (headIndent == std::string_view::npos && text == "Usage:")) {
            continue;
        }
        const std::size_t indent = Indent(line);
        if (headIndent == std::string_view::npos) {
            headIndent = indent;
        }
        // With a first entry indented by 2, a line at 2 or less starts a new entry and a line at 6
        // belongs to the one above.
        if (indent <= headIndent) {
            page += ".TP\n\\fB" + RoffText(text) + "\\fR\n";
            inBody = false;
            continue;
        }
        // Roff would run neighbouring lines together into one paragraph, so a break goes before
        // each description line but the first.
        page += (inBody ? ".br\n" : "") + RoffText(text) + '\n';
        inBody = true;
    }
    page += kFooter;
    return page;
}

}  // namespace tools
