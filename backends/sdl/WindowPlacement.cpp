/*
 * Turns display rectangles into a window's size and place with integer arithmetic, holding no
 * state between calls. Opening a window and correcting it later share one 9:16 fit and one
 * centring step, whose result pairs the inside's size with the frame's corner. The correction
 * picks the display under the framed window, then adds the frame's left and top to get the
 * inside's own corner.
 */
#include "backends/sdl/WindowPlacement.h"

#include <algorithm>

namespace sdl {

namespace {

// How much of a window must lie on a display for the player to see it and take hold of it.
constexpr int kVisibleWidth = 120;
constexpr int kVisibleHeight = 48;

// A window of inside `w` × `h` whose frame is centred in the usable part: the place of the
// frame's corner, never hanging off the display.
Box Centred(int w, int h, const Display& display, const Borders& frame = kFrameAllowance) {
    const Box& usable = display.usable;
    const Box& bounds = display.bounds;
    const int frameW = w + frame.left + frame.right;
    const int frameH = h + frame.top + frame.bottom;
    const int x = usable.x + (usable.w - frameW) / 2;
    const int y = usable.y + (usable.h - frameH) / 2;
    // The inner max keeps clamp's upper limit from falling below its lower one when the frame is
    // larger than the display; the corner then sits on the display's own corner.
    return {std::clamp(x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - frameW)),
            std::clamp(y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - frameH)), w, h};
}

// The display whose bounds hold most of `window`; the first when it is on none.
const Display& DisplayUnder(const Box& window, std::span<const Display> displays) {
    const Display* best = &displays.front();
    long most = 0;
    for (const Display& display : displays) {
        const Box& b = display.bounds;
        const long w = std::min(window.x + window.w, b.x + b.w) - std::max(window.x, b.x);
        const long h = std::min(window.y + window.h, b.y + b.h) - std::max(window.y, b.y);
        // Both sign tests are needed, as two negative overlaps would multiply to a positive area.
        // A tie stays with the earlier display.
        if (w > 0 && h > 0 && w * h > most) {
            most = w * h;
            best = &display;
        }
    }
    return *best;
}

// The tallest 9:16 size within `w` × `h`.
Box Portrait(int w, int h) {
    // Height sets the size unless the width is too small: 1272 × 672 gives 378 × 672, while 360 ×
    // 960 gives 360 × 640.
    const int byHeight = h * 9 / 16;
    return byHeight <= w ? Box{0, 0, byHeight, h} : Box{0, 0, w, w * 16 / 9};
}

}  // namespace

Box FitWindow(const Display& display, const Borders& frame) {
    const Box& usable = display.usable;
    Box size = Portrait(std::max(0, usable.w - frame.left - frame.right),
                        std::clamp(usable.h - frame.top - frame.bottom, 0, kMaxOpenHeight));
    if (size.h < kMinOpenHeight) {
        size = {0, 0, kMinOpenWidth, kMinOpenHeight};
    }
    // The minimum above ignores the display: 1024 × 600 first gets 378 × 672 and is cut here to
    // 337 × 600.
    if (size.h > display.bounds.h || size.w > display.bounds.w) {
        size = Portrait(display.bounds.w, display.bounds.h);  // a display smaller than that
    }
    return Centred(size.w, size.h, display, frame);
}

std::optional<Box> KeepFrameOnScreen(const Box& inside, const Borders& frame,
                                     std::span<const Display> displays) {
    if (displays.empty()) {
        return std::nullopt;
    }
    const Box framed{inside.x - frame.left, inside.y - frame.top,
                     inside.w + frame.left + frame.right, inside.h + frame.top + frame.bottom};
    const Display& display = DisplayUnder(framed, displays);
    const Box& u = display.usable;
    if (framed.x >= u.x && framed.y >= u.y && framed.x + framed.w <= u.x + u.w &&
        framed.y + framed.h <= u.y + u.h) {
        return std::nullopt;
    }
    Box fitted = FitWindow(display, frame);
    // Both sides must fit, or the window takes the whole fitted size rather than having one side
    // trimmed.
    if (inside.w <= fitted.w && inside.h <= fitted.h) {
        fitted = Centred(inside.w, inside.h, display, frame);  // small enough: only move it
    }
    return Box{fitted.x + frame.left, fitted.y + frame.top, fitted.w, fitted.h};
}

bool ShowsOnADisplay(const Box& window, std::span<const Display> displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const Display& display) {
        const Box& b = display.bounds;
        const int w = std::min(window.x + window.w, b.x + b.w) - std::max(window.x, b.x);
        const int h = std::min(window.y + window.h, b.y + b.h) - std::max(window.y, b.y);
        // A window narrower than 120 must show its full width. On a 1920-wide display at 0, a
        // 540-wide window has enough width showing at x = 1800 but not at 1801.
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
    // Only the first display limits the size, even when the stored position lies on a larger one.
    const bool sizeFits = storedSize && storedSize->w >= kMinWidth && storedSize->h >= kMinHeight &&
                          storedSize->w <= first.bounds.w && storedSize->h <= first.bounds.h;
    if (sizeFits) {
        window = Centred(storedSize->w, storedSize->h, first);
    }
    if (storedPosition) {
        // The position is tried with whichever size was chosen, so it can outlive a rejected
        // stored size.
        const Box there{storedPosition->x, storedPosition->y, window.w, window.h};
        if (ShowsOnADisplay(there, displays)) {
            window = there;
        }
    }
    return window;
}

}  // namespace sdl
