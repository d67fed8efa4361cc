// The command line takes any arguments: it gives options or a message saying what is wrong,
// never both and never neither, and the options it gives hold together.

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments are separated by NUL bytes, as they are in the process's memory.
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    fuzz::Check(parsed.options.has_value() != !parsed.error.empty(), "either options or a message");
    if (parsed.options) {
        const app::Options& o = *parsed.options;
        fuzz::Check(o.games >= 1, "at least one game");
        fuzz::Check(!(o.headless && o.screenshot), "no screenshot without a window");
        fuzz::Check(o.command != app::Command::Numeral || !o.numbers.empty(), "numbers to say");
    }
    return 0;
}
