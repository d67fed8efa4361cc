#include "backends/sdl/WindowPlacement.h"

#include <algorithm>

namespace sdl {

namespace {

// Room left above the window for the title bar the desktop adds.
constexpr int kTitleRoom = 48;
// How much of a window must lie on a display for the player to see it and take hold of it.
constexpr int kVisibleWidth = 120;
constexpr int kVisibleHeight = 48;

// Centred below the title bar's room in the usable part, but never hanging off the display.
Box Centred(int w, int h, const Display& display) {
    const Box& usable = display.usable;
    const Box& bounds = display.bounds;
    const int x = usable.x + (usable.w - w) / 2;
    const int y = usable.y + kTitleRoom + (usable.h - kTitleRoom - h) / 2;
    return {std::clamp(x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - w)),
            std::clamp(y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - h)), w, h};
}

// The tallest 9:16 size within `w` × `h`.
Box Portrait(int w, int h) {
    const int byHeight = h * 9 / 16;
    return byHeight <= w ? Box{0, 0, byHeight, h} : Box{0, 0, w, w * 16 / 9};
}

}  // namespace

Box FitWindow(const Display& display) {
    const Box& usable = display.usable;
    Box size = Portrait(usable.w, std::clamp(usable.h - kTitleRoom, 0, kMaxOpenHeight));
    if (size.h < kMinOpenHeight) {
        size = {0, 0, kMinOpenWidth, kMinOpenHeight};
    }
    if (size.h > display.bounds.h || size.w > display.bounds.w) {
        size = Portrait(display.bounds.w, display.bounds.h);  // a display smaller than that
    }
    return Centred(size.w, size.h, display);
}

bool ShowsOnADisplay(const Box& window, std::span<const Display> displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const Display& display) {
        const Box& b = display.bounds;
        const int w = std::min(window.x + window.w, b.x + b.w) - std::max(window.x, b.x);
        const int h = std::min(window.y + window.h, b.y + b.h) - std::max(window.y, b.y);
        return w >= std::min(kVisibleWidth, window.w) && h >= std::min(kVisibleHeight, window.h);
    });
}

Box PlaceWindow(const std::optional<Box>& storedSize, const std::optional<Box>& storedPosition,
                std::span<const Display> displays) {
    if (displays.empty()) {
        return {0, 0, kMinOpenWidth, kMinOpenHeight};
    }
    const Display& first = displays.front();
    Box window = FitWindow(first);
    const bool sizeFits = storedSize && storedSize->w >= kMinWidth && storedSize->h >= kMinHeight &&
                          storedSize->w <= first.bounds.w && storedSize->h <= first.bounds.h;
    if (sizeFits) {
        window = Centred(storedSize->w, storedSize->h, first);
    }
    if (storedPosition) {
        const Box there{storedPosition->x, storedPosition->y, window.w, window.h};
        if (ShowsOnADisplay(there, displays)) {
            window = there;
        }
    }
    return window;
}

}  // namespace sdl
