// Writes the manual page geez-drop.6 from the command line's help text, at build time.
//
//   geez_mangen FILE.6 DATE

#include <cstdio>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "geez/BuildSettings.h"
#include "tools/mangen/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: geez_mangen FILE.6 DATE\n");
        return 2;
    }
    const std::string page =
        tools::ManPage(app::Usage(), std::string("geez-drop ") + GEEZ_VERSION, argv[2]);
    std::ofstream out(argv[1], std::ios::binary);
    out << page;
    if (!out) {
        std::fprintf(stderr, "geez_mangen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
