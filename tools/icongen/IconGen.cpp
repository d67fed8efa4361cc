// Draws the game's window icon: a little board on the night theme's grey, three settled tiles
// and one falling into the gap, written as a 64×64 BMP with alpha that SDL loads without an
// image library. The same program writes the same bytes on every build.
//
//   geez_icongen FILE.bmp

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kSize = 64;

struct Rgba {
    double r, g, b, a;
};

// Sixteen samples a pixel, so the rounded corners come out smooth.
constexpr int kSamples = 4;

struct Plate {
    double x, y, w, h, radius;
    Rgba color;
};

bool Inside(const Plate& p, double x, double y) {
    const double cx = std::clamp(x, p.x + p.radius, p.x + p.w - p.radius);
    const double cy = std::clamp(y, p.y + p.radius, p.y + p.h - p.radius);
    return x >= p.x && x <= p.x + p.w && y >= p.y && y <= p.y + p.h &&
           std::hypot(x - cx, y - cy) <= p.radius;
}

// Paints `p` over the picture, "over" in straight alpha.
void Paint(std::vector<Rgba>& picture, const Plate& p) {
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    hits += Inside(p, px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples);
                }
            }
            const double cover = p.color.a * hits / (kSamples * kSamples);
            if (cover == 0) {
                continue;
            }
            Rgba& d = picture[static_cast<std::size_t>(py * kSize + px)];
            const double a = cover + d.a * (1 - cover);
            const auto mix = [&](double s, double t) {
                return (s * cover + t * d.a * (1 - cover)) / a;
            };
            d = {mix(p.color.r, d.r), mix(p.color.g, d.g), mix(p.color.b, d.b), a};
        }
    }
}

std::vector<Rgba> Draw() {
    std::vector<Rgba> picture(kSize * kSize, Rgba{0, 0, 0, 0});
    Paint(picture, {1, 1, 62, 62, 12, {0.25, 0.25, 0.25, 1}});  // the board
    constexpr double kCell = 17;
    constexpr double kStep = 19;
    constexpr double kLeft = 5.5;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Paint(picture, {kLeft + col * kStep,
                            kLeft + row * kStep,
                            kCell,
                            kCell,
                            4,
                            {0, 0, 0, 0.22}});  // the wells of empty cells
        }
    }
    const Rgba orange{0.95, 0.4, 0.2, 1};
    const Rgba teal{0.16, 0.55, 0.45, 1};
    const Rgba sun{1, 0.78, 0.2, 1};
    Paint(picture, {kLeft, kLeft + 2 * kStep, kCell, kCell, 4, teal});
    Paint(picture, {kLeft + 2 * kStep, kLeft + 2 * kStep, kCell, kCell, 4, sun});
    Paint(picture, {kLeft + 2 * kStep, kLeft + kStep, kCell, kCell, 4, teal});
    Paint(picture, {kLeft + kStep, kLeft, kCell, kCell, 4, orange});  // the falling tile
    // A short white bar on each tile stands for its numeral.
    for (const auto& [col, row] :
         std::array<std::array<int, 2>, 4>{{{0, 2}, {2, 2}, {2, 1}, {1, 0}}}) {
        Paint(picture,
              {kLeft + col * kStep + 5, kLeft + row * kStep + 7.5, 7, 2.5, 1.2, {1, 1, 1, 0.95}});
    }
    return picture;
}

void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint8_t Byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// A 32-bit BMP with a version-4 header, whose masks say where the alpha is.
bool WriteBmp(const char* path, const std::vector<Rgba>& picture) {
    std::ofstream out(path, std::ios::binary);
    constexpr std::uint32_t kHeader = 14 + 108;
    constexpr std::uint32_t kPixels = kSize * kSize * 4;
    out.write("BM", 2);
    Put32(out, kHeader + kPixels);
    Put32(out, 0);
    Put32(out, kHeader);
    Put32(out, 108);
    Put32(out, kSize);
    Put32(out, kSize);  // positive: rows from the bottom up
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 3);  // bit fields
    Put32(out, kPixels);
    Put32(out, 2835);  // 72 dots an inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0x00FF0000);  // red
    Put32(out, 0x0000FF00);  // green
    Put32(out, 0x000000FF);  // blue
    Put32(out, 0xFF000000);  // alpha
    Put32(out, 0x73524742);  // "sRGB"
    for (int i = 0; i < 9 + 3; ++i) {
        Put32(out, 0);  // end points and gamma, unused with sRGB
    }
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgba& p = picture[static_cast<std::size_t>(y * kSize + x)];
            out.put(static_cast<char>(Byte(p.b)))
                .put(static_cast<char>(Byte(p.g)))
                .put(static_cast<char>(Byte(p.r)))
                .put(static_cast<char>(Byte(p.a)));
        }
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: geez_icongen FILE.bmp\n");
        return 2;
    }
    if (!WriteBmp(argv[1], Draw())) {
        std::fprintf(stderr, "geez_icongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
