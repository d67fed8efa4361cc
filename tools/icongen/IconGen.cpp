// Draws the game's icon: a little board on the night theme's grey, three settled tiles and one
// falling into the gap. As a 64×64 BMP with alpha it is the window icon, which SDL loads without
// an image library; as a PNG of any size it is the desktop's icon. The same program writes the
// same bytes on every build.
//
//   geez_icongen FILE.bmp
//   geez_icongen FILE.png SIZE

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

// The drawing is laid out on a 64-pixel grid and scaled to the size asked for.
constexpr int kGrid = 64;
constexpr int kBmpSize = 64;
constexpr int kMaxSize = 1024;

struct Rgba {
    double r, g, b, a;
};

// Sixteen samples a pixel, so the rounded corners come out smooth.
constexpr int kSamples = 4;

struct Plate {
    double x, y, w, h, radius;
    Rgba color;
};

struct Picture {
    int size;
    std::vector<Rgba> pixels;
};

bool Inside(const Plate& p, double x, double y) {
    const double cx = std::clamp(x, p.x + p.radius, p.x + p.w - p.radius);
    const double cy = std::clamp(y, p.y + p.radius, p.y + p.h - p.radius);
    return x >= p.x && x <= p.x + p.w && y >= p.y && y <= p.y + p.h &&
           std::hypot(x - cx, y - cy) <= p.radius;
}

// Paints `p` (in grid units) over the picture, "over" in straight alpha.
void Paint(Picture& picture, const Plate& p) {
    const int size = picture.size;
    const double unit = static_cast<double>(kGrid) / size;  // grid units a pixel
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    hits += Inside(p, (px + (sx + 0.5) / kSamples) * unit,
                                   (py + (sy + 0.5) / kSamples) * unit);
                }
            }
            const double cover = p.color.a * hits / (kSamples * kSamples);
            if (cover == 0) {
                continue;
            }
            Rgba& d = picture.pixels[static_cast<std::size_t>(py * size + px)];
            const double a = cover + d.a * (1 - cover);
            const auto mix = [&](double s, double t) {
                return (s * cover + t * d.a * (1 - cover)) / a;
            };
            d = {mix(p.color.r, d.r), mix(p.color.g, d.g), mix(p.color.b, d.b), a};
        }
    }
}

Picture Draw(int size) {
    Picture picture{size, std::vector<Rgba>(static_cast<std::size_t>(size * size), Rgba{})};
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
bool WriteBmp(const char* path, const Picture& picture) {
    std::ofstream out(path, std::ios::binary);
    const int size = picture.size;
    constexpr std::uint32_t kHeader = 14 + 108;
    const std::uint32_t pixels = static_cast<std::uint32_t>(size * size * 4);
    out.write("BM", 2);
    Put32(out, kHeader + pixels);
    Put32(out, 0);
    Put32(out, kHeader);
    Put32(out, 108);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(size));  // positive: rows from the bottom up
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 3);  // bit fields
    Put32(out, pixels);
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
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const Rgba& p = picture.pixels[static_cast<std::size_t>(y * size + x)];
            out.put(static_cast<char>(Byte(p.b)))
                .put(static_cast<char>(Byte(p.g)))
                .put(static_cast<char>(Byte(p.r)))
                .put(static_cast<char>(Byte(p.a)));
        }
    }
    return static_cast<bool>(out);
}

// PNG: chunks with big-endian lengths and a CRC-32 each; the pixels are a zlib stream of
// "stored" (uncompressed) blocks, so no compression library is needed. The package compresses
// the files anyway.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PushBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void PushChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
               const std::vector<std::uint8_t>& data) {
    PushBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PushBig32(out, Crc32(out, typeAt));
}

std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    constexpr std::size_t kBlock = 65535;
    std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32K window, no preset dictionary
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);  // a stored block, the last one or not
        out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    PushBig32(out, Adler32(raw));
    return out;
}

// An 8-bit RGBA PNG, rows from the top down, each row with filter 0 (none).
bool WritePng(const char* path, const Picture& picture) {
    const int size = picture.size;
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(size * (size * 4 + 1)));
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        for (int x = 0; x < size; ++x) {
            const Rgba& p = picture.pixels[static_cast<std::size_t>(y * size + x)];
            raw.insert(raw.end(), {Byte(p.r), Byte(p.g), Byte(p.b), Byte(p.a)});
        }
    }
    std::vector<std::uint8_t> header;
    PushBig32(header, static_cast<std::uint32_t>(size));
    PushBig32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PushChunk(file, "IHDR", header);
    PushChunk(file, "sRGB", {0});  // perceptual
    PushChunk(file, "IDAT", Zlib(raw));
    PushChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: geez_icongen FILE.bmp          (the %d-pixel window icon)\n"
                 "       geez_icongen FILE.png SIZE     (SIZE from 16 to %d pixels)\n",
                 kBmpSize, kMaxSize);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && EndsWith(argv[1], ".bmp")) {
        if (!WriteBmp(argv[1], Draw(kBmpSize))) {
            std::fprintf(stderr, "geez_icongen: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    if (argc != 3 || !EndsWith(argv[1], ".png")) {
        return Usage();
    }
    const std::string_view text = argv[2];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > kMaxSize) {
        return Usage();
    }
    if (!WritePng(argv[1], Draw(size))) {
        std::fprintf(stderr, "geez_icongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
