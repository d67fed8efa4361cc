// Writes the manual page geez-drop.6 from the command line's help text and the README's table
// of keys, at build time.
//
//   geez_mangen FILE.6 DATE README.md

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "geez/BuildSettings.h"
#include "tools/mangen/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: geez_mangen FILE.6 DATE README.md\n");
        return 2;
    }
    std::ifstream readme(argv[3], std::ios::binary);
    const std::string markdown((std::istreambuf_iterator<char>(readme)), {});
    const std::vector<tools::Key> keys = tools::KeysTable(markdown);
    if (keys.empty()) {
        std::fprintf(stderr, "geez_mangen: no table of keys (| key | what |) in %s\n", argv[3]);
        return 1;
    }
    const std::string page =
        tools::ManPage(app::Usage(), std::string("geez-drop ") + GEEZ_VERSION, argv[2], keys);
    std::ofstream out(argv[1], std::ios::binary);
    out << page;
    if (!out) {
        std::fprintf(stderr, "geez_mangen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
