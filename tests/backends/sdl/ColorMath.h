#pragma once
// Colour measures for the pixel tests: relative luminance and contrast ratio as the web's
// accessibility guidelines define them, and CIE L*a*b* lightness and colour difference.

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/backends/sdl/DrawFixture.h"

namespace sdltest {

inline double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(Pixel p) {
    return 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b);
}

inline double Contrast(Pixel a, Pixel b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline std::array<double, 3> Lab(Pixel p) {
    const double r = Linear(p.r);
    const double g = Linear(p.g);
    const double b = Linear(p.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Lightness(Pixel p) {
    return Lab(p)[0];
}

// CIE76: about 2.3 is the smallest difference most people see; 25 is plain at a glance.
inline double ColourDifference(Pixel a, Pixel b) {
    const auto la = Lab(a);
    const auto lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

}  // namespace sdltest
