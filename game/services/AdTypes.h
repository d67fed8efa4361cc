#pragma once
// The small values the ad network hands over: a request, a banner's size and place, an error,
// a paid value and the state of a mediation adapter.

#include <cstdint>
#include <map>
#include <string>

namespace game {

struct AdRequest {
    std::map<std::string, std::string> Extras;
};

struct AdSize {
    // Asks for a banner as wide as the screen.
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;
};

enum class AdPosition { Bottom };

enum class AdapterState { NotReady, Ready };

// Why a load or a show failed.
struct AdError {
    std::string message;
    const std::string& GetMessage() const { return message; }
    std::string ToString() const { return "AdError: " + message; }
};

// What an ad earned: a currency code and an amount in millionths of it.
struct AdValue {
    std::string CurrencyCode;
    std::int64_t Value = 0;
};

}  // namespace game
