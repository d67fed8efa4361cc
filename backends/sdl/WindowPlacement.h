#pragma once
// Where the window opens and how big: pure rules over the displays' rectangles, so they can be
// checked without a display.
//
// A first window is portrait 9:16 and as tall as the display's usable height allows (a little
// less, for the title bar) up to 540×960, never below 360×640 unless the display itself is
// smaller, and never taller than the display. It grows no further by itself because every pixel
// costs the software drawing time and memory: 540×960 paints first in under 40 ms, 1053×1872
// takes 60 to 110 ms and 7 MB more. A player who makes it bigger gets it back bigger. A window the
// player sized and moved comes back where it was, unless that place is now off every display (a
// monitor that was unplugged): then it opens centred.

#include <optional>
#include <span>

namespace sdl {

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// One display: its whole rectangle and the part free of panels and docks.
struct Display {
    Box bounds;
    Box usable;
};

inline constexpr int kMinOpenWidth = 360;
inline constexpr int kMaxOpenHeight = 960;
inline constexpr int kMinOpenHeight = 640;
// The smallest window the player can size it to.
inline constexpr int kMinWidth = 270;
inline constexpr int kMinHeight = 480;

// The size of a first window on `display`, centred in its usable part below room for the
// title bar.
Box FitWindow(const Display& display);
// True when enough of `window` lies on one of `displays` to be seen and dragged back.
bool ShowsOnADisplay(const Box& window, std::span<const Display> displays);
// The window's place: `stored` (a size, and a position when it has one) where it still fits
// and shows, else a fitted window on the first display.
Box PlaceWindow(const std::optional<Box>& storedSize, const std::optional<Box>& storedPosition,
                std::span<const Display> displays);

}  // namespace sdl
