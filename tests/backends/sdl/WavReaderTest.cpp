// The sound files read a piece at a time give exactly the samples SDL's own whole-file loader
// and converter give, so the mixer plays the same music and effects as before; damaged files
// are refused with a reason.

#include "backends/sdl/WavReader.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/SoundClips.h"

namespace {

constexpr int kRate = 22050;

// The samples as SDL's loader and converter make them from the whole file.
std::vector<float> SdlReference(const std::filesystem::path& path, int rate) {
    SDL_AudioSpec format{};
    Uint8* raw = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &format, &raw, &bytes) == nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    SDL_AudioCVT cvt{};
    SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, rate);
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), raw, bytes);
    SDL_FreeWAV(raw);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    cvt.len_cvt = cvt.len;
    if (cvt.needed != 0) {
        SDL_ConvertAudio(&cvt);
    }
    std::vector<float> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}

void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

struct WavSpec {
    std::uint16_t code = 1;  // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = kRate;
    std::uint16_t bits = 16;
    std::uint32_t frames = 3000;
    bool extraChunk = false;         // a chunk before the format that must be skipped
    std::int64_t declaredExtra = 0;  // the data chunk claims this many bytes more than it has
};

// A little tune of two tones, in the given format.
std::filesystem::path WriteWav(const std::string& name, const WavSpec& spec) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t frameBytes = spec.channels * spec.bits / 8u;
    const std::uint32_t dataBytes = spec.frames * frameBytes;
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes + (spec.extraChunk ? 14 : 0));
    out.write("WAVE", 4);
    if (spec.extraChunk) {
        out.write("LIST", 4);
        Put32(out, 5);  // odd: padded with one byte
        out.write("hello\0", 6);
    }
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, spec.code);
    Put16(out, spec.channels);
    Put32(out, spec.rate);
    Put32(out, spec.rate * frameBytes);
    Put16(out, static_cast<std::uint16_t>(frameBytes));
    Put16(out, spec.bits);
    out.write("data", 4);
    Put32(out, static_cast<std::uint32_t>(dataBytes + spec.declaredExtra));
    for (std::uint32_t i = 0; i < spec.frames; ++i) {
        for (std::uint16_t c = 0; c < spec.channels; ++c) {
            const double t = static_cast<double>(i) / spec.rate;
            const double s = 0.6 * std::sin(2 * M_PI * (c == 0 ? 440 : 660) * t);
            if (spec.code == 3) {
                const float f = static_cast<float>(s);
                std::uint32_t word = 0;
                std::memcpy(&word, &f, 4);
                Put32(out, word);
            } else if (spec.bits == 8) {
                out.put(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + 127 * s))));
            } else {
                Put16(out, static_cast<std::uint16_t>(
                               static_cast<std::int16_t>(std::lround(32767 * s))));
            }
        }
    }
    return path;
}

TEST(WavReaderTest, EveryGeneratedClipGivesSdlsOwnSamples) {
    for (const engine::AudioClip& clip : game::SoundClips()) {
        const std::filesystem::path path =
            std::filesystem::path(GEEZ_SOUND_DIR) / (clip.name + ".wav");
        std::string problem;
        const std::optional<std::vector<float>> samples = sdl::ReadWavMono(path, kRate, problem);
        ASSERT_TRUE(samples) << clip.name << ": " << problem;
        EXPECT_EQ(*samples, SdlReference(path, kRate)) << clip.name;
        EXPECT_NEAR(static_cast<double>(samples->size()) / kRate, clip.length, 0.01) << clip.name;
    }
}

struct FormatCase {
    const char* name;
    WavSpec spec;
};

class WavFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormatTest, ReadsLikeSdlDoes) {
    const std::filesystem::path path =
        WriteWav(std::string(GetParam().name) + ".wav", GetParam().spec);
    std::string problem;
    const std::optional<std::vector<float>> samples = sdl::ReadWavMono(path, kRate, problem);
    ASSERT_TRUE(samples) << problem;
    const std::vector<float> reference = SdlReference(path, kRate);
    ASSERT_NEAR(static_cast<double>(samples->size()), static_cast<double>(reference.size()),
                reference.size() * 0.01 + 2);
    const std::size_t n = std::min(samples->size(), reference.size());
    double difference = 0;
    for (std::size_t i = 0; i < n; ++i) {
        difference =
            std::max(difference, static_cast<double>(std::abs((*samples)[i] - reference[i])));
    }
    // The same rate converts sample by sample; another rate goes through a resampler.
    EXPECT_LE(difference, GetParam().spec.rate == kRate ? 1e-6 : 0.05);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormatTest,
    ::testing::Values(FormatCase{"Mono16", {}}, FormatCase{"Stereo16", {1, 2}},
                      FormatCase{"Mono8", {1, 1, kRate, 8}}, FormatCase{"Float", {3, 1, kRate, 32}},
                      FormatCase{"SkipsOtherChunks", {1, 1, kRate, 16, 3000, true}},
                      FormatCase{"Resampled", {1, 1, 44100, 16, 8000}},
                      FormatCase{"LongerThanAPiece", {1, 2, kRate, 16, 40000}}),
    [](const ::testing::TestParamInfo<FormatCase>& format) {
        return std::string(format.param.name);
    });

TEST(WavReaderTest, DamagedOrUnknownFilesAreRefusedWithAReason) {
    struct Bad {
        const char* name;
        std::filesystem::path path;
        const char* reason;
    };
    const std::filesystem::path dir = testing::TempDir();
    std::ofstream(dir / "text.wav") << "not a sound at all";
    const Bad cases[] = {
        {"missing", dir / "no-such-sound.wav", ""},
        {"text", dir / "text.wav", "not a WAV file"},
        {"adpcm", WriteWav("adpcm.wav", {2, 1, kRate, 4}), "cannot play"},
        {"cut short", WriteWav("short.wav", {1, 1, kRate, 16, 3000, false, 4000}), "ends before"},
        {"huge size", WriteWav("huge.wav", {1, 1, kRate, 16, 10, false, 0x7FFF0000}),
         "ends before"},
    };
    for (const Bad& bad : cases) {
        std::string problem;
        EXPECT_FALSE(sdl::ReadWavMono(bad.path, kRate, problem)) << bad.name;
        EXPECT_FALSE(problem.empty()) << bad.name;
        EXPECT_NE(problem.find(bad.reason), std::string::npos) << bad.name << ": " << problem;
        std::filesystem::remove(bad.path);
    }
}

}  // namespace
