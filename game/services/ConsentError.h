#pragma once
// An error the consent service reports: a code of its own and a message for the log.

#include <string>

namespace game {

struct ConsentError {
    int ErrorCode = 0;
    std::string Message;

    // The line the log gets: "Consent error <code>: <message>".
    std::string ToString() const {
        return "Consent error " + std::to_string(ErrorCode) + ": " + Message;
    }
};

}  // namespace game
