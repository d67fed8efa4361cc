#pragma once
// Turns the command line's own help text into a manual page in roff, so `man geez-drop` and
// `geez-drop --help` always say the same.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One row of the README's table of keys: the keys, and what they do.
struct Key {
    std::string keys;
    std::string what;
};

// The rows of the Markdown table whose heading is "| key | what |" (none without one).
std::vector<Key> KeysTable(std::string_view markdown);

// One line of plain text as roff text: backslashes and hyphens escaped, a line that would start
// with a roff control character guarded, and every character beyond ASCII written as its code
// point (\[u2190]), so the page reads the same whatever the reader's encoding.
std::string RoffText(std::string_view line);

// The whole page, section 6, from the help text: its ways of running the game make the
// SYNOPSIS and, with what each does, the OPTIONS; the KEYS are the README's table; the
// environment, the data files and the date (YYYY-MM-DD, the release's) come with it. The help's
// shape: a "Usage:" line, each way of running the game indented by two spaces, and what it does
// indented further below it.
std::string ManPage(std::string_view usage, std::string_view version, std::string_view date,
                    const std::vector<Key>& keys);

}  // namespace tools
