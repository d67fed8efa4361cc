#pragma once
// The window sizes the text tests draw at, named once: each test picks the ones it checks.

#include "backends/sdl/WindowPlacement.h"

namespace sdltest {

struct WindowSize {
    const char* name;
    sdl::Box box;
};

// The smallest text a player may read: 14 pixels of the window, at every size it may have.
constexpr int kSmallestPx = 14;

// What opens on a 1366×768 laptop screen with nothing but the title bar above it.
inline const WindowSize kLaptopWindow{"Laptop",
                                      sdl::FitWindow({{0, 0, 1366, 768}, {0, 0, 1366, 768}})};
inline const WindowSize kSmallestWindow{"Smallest", {0, 0, sdl::kMinWidth, sdl::kMinHeight}};
inline const WindowSize kLargestWindow{"Largest", {0, 0, 540, sdl::kMaxOpenHeight}};
inline const WindowSize kDefaultWindow{"Default", {0, 0, 540, 960}};

}  // namespace sdltest
