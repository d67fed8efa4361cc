/*
 * Holds the shared LinkFailed event and tests whether text has the form of a web address.
 */
#include "engine/Platform.h"

namespace engine {

Event<std::string_view> Platform::LinkFailed;

bool IsWebAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() > 2048) {
        return false;
    }
    for (const char c : url) {
        // As a signed char, bytes from 0x80 up would be negative and be refused as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
