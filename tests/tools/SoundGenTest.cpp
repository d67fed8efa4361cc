// Checks what the sound generator wrote at build time: one plain WAV file per clip of the game,
// exactly as long as the game says, loud enough to hear and nowhere near clipping.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/audio/SoundClips.h"

namespace {

// Samples a second. A clip's length in seconds times this is the sample count its file must hold,
// so half a second is 11025.
constexpr int kRate = 22050;

// What the tests need from one file. The zeros stay when no usable format chunk is found, and they
// then fail the format checks.
struct Wav {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads `width` bytes, four at most, lowest byte first, by starting at the highest and shifting:
// 0x22 0x56 gives 0x5622, or 22050. The cast to unsigned char keeps a byte above 0x7F from
// spreading its sign over the value. The caller makes sure the bytes are there.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Walks the RIFF chunks; a file that is not RIFF/WAVE comes back with format 0.
Wav ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    Wav wav;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return wav;
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk. What was read before it is
        // kept, so a cut-off data chunk leaves the samples empty.
        if (body + size > bytes.size()) {
            break;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<std::uint16_t>(Le(bytes, body, 2));
            wav.channels = static_cast<std::uint16_t>(Le(bytes, body + 2, 2));
            wav.rate = Le(bytes, body + 4, 4);
            wav.bits = static_cast<std::uint16_t>(Le(bytes, body + 14, 2));
        }
        if (id == "data") {
            // Pairs of bytes are taken as 16-bit samples whatever the format chunk said, which is
            // why the tests check bits and channels too. An odd last byte is dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(Le(bytes, body + i, 2)));
            }
        }
        // RIFF pads chunks to an even length without counting the pad: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return wav;
}

// The peak in decibels below full scale: 16384 gives about -6. Samples are widened to int because
// -32768 has no positive 16-bit twin, and a peak of at least 1 keeps the logarithm finite, so pure
// silence reads as about -90.
double PeakDb(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

TEST(SoundGenTest, EveryClipHasAPlainWavOfItsExactLength) {
    for (const engine::AudioClip& clip : game::SoundClips()) {
        SCOPED_TRACE(clip.name);
        const Wav wav = ReadWav(std::filesystem::path(GEEZ_SOUND_DIR) / (clip.name + ".wav"));
        EXPECT_EQ(wav.format, 1) << "plain PCM";
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, static_cast<std::uint32_t>(kRate));
        EXPECT_EQ(wav.bits, 16);
        // Rounded, since a product a hair under a whole number would lose a sample if cut off.
        EXPECT_EQ(wav.samples.size(),
                  static_cast<std::size_t>(std::lround(static_cast<double>(clip.length) * kRate)));
    }
}

TEST(SoundGenTest, EveryClipIsAudibleUnclippedAndStartsAndEndsInSilence) {
    constexpr int kNearSilence = 33;  // about -60 dBFS
    for (const engine::AudioClip& clip : game::SoundClips()) {
        SCOPED_TRACE(clip.name);
        const Wav wav = ReadWav(std::filesystem::path(GEEZ_SOUND_DIR) / (clip.name + ".wav"));
        // Stops the test here, because front() and back() below need at least one sample.
        ASSERT_FALSE(wav.samples.empty());
        const double peak = PeakDb(wav.samples);
        EXPECT_LT(peak, -3.0);
        EXPECT_GT(peak, -24.0);
        // Silent ends: no click when an effect starts or stops, nor where the music loops.
        EXPECT_LE(std::abs(wav.samples.front()), kNearSilence);
        EXPECT_LE(std::abs(wav.samples.back()), kNearSilence);
        if (clip.name == "background") {
            EXPECT_NEAR(peak, -12.0, 1.0) << "the music stays quiet under the effects";
        }
    }
}

}  // namespace
