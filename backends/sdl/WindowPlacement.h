#pragma once
// Where the window opens and how big: pure rules over the displays' rectangles, so they can be
// checked without a display.
//
// A first window is portrait 9:16 and as tall as the display's usable height allows, less the
// frame the desktop puts round it (title bar and edges), up to 540×960, never below 378×672
// unless the display itself is smaller, and never taller than the display. 378×672 is what a
// 1280×720 laptop leaves under a title bar, and the size at which the smallest text the game
// sets (40 of the canvas's 1920 rows) is still 14 pixels tall. It grows no further by itself
// because every pixel costs the software drawing time and memory: 540×960 paints first in under 40
// ms, 1053×1872 takes 60 to 110 ms and 7 MB more. A player who makes it bigger gets it back bigger.
// A window the player sized and moved comes back where it was, unless that place is now off every
// display (a monitor that was unplugged): then it opens centred.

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

// The frame the desktop draws round the window's inside, in pixels.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const Borders&, const Borders&) = default;
};
// What a first window leaves for a frame before the desktop has said how big its frame is: a
// tall title bar and thin edges (most desktops draw 20 to 40 rows of title).
inline constexpr Borders kFrameAllowance{40, 4, 8, 4};

inline constexpr int kMinOpenWidth = 378;
inline constexpr int kMaxOpenHeight = 960;
inline constexpr int kMinOpenHeight = 672;
// The smallest window the player can size it to: the smallest text stays 14 pixels tall.
inline constexpr int kMinWidth = kMinOpenWidth;
inline constexpr int kMinHeight = kMinOpenHeight;

// A first window on `display` with room for `frame`: its inside's size, and the place of its
// frame's top-left corner (where the desktop puts a new window's frame), the whole frame
// centred in the usable part.
Box FitWindow(const Display& display, const Borders& frame = kFrameAllowance);
// Once the desktop has framed a first window: where its inside must go (and how big it may be)
// for the whole frame to lie within the usable part of the display it is on, or nothing when it
// already does. `inside` is the window's inside on the desktop.
std::optional<Box> KeepFrameOnScreen(const Box& inside, const Borders& frame,
                                     std::span<const Display> displays);
// True when enough of `window` lies on one of `displays` to be seen and dragged back.
bool ShowsOnADisplay(const Box& window, std::span<const Display> displays);
// The window's place: `stored` (a size, and a position when it has one) where it still fits
// and shows, else a fitted window on the first display.
Box PlaceWindow(const std::optional<Box>& storedSize, const std::optional<Box>& storedPosition,
                std::span<const Display> displays);

}  // namespace sdl
