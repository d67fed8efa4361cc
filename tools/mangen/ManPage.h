#pragma once
// Turns the command line's own help text into a manual page in roff, so `man geez-drop` and
// `geez-drop --help` always say the same.

#include <string>
#include <string_view>

namespace tools {

// One line of plain text as roff text: backslashes and hyphens escaped, and a line that would
// start with a roff control character guarded.
std::string RoffText(std::string_view line);

// The whole page, section 6, from the help text. The help's shape: a "Usage:" line, each way of
// running the game indented by two spaces, and what it does indented further below it.
std::string ManPage(std::string_view usage, std::string_view version);

}  // namespace tools
