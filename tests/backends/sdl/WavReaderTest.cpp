// The sound files read a piece at a time give exactly the samples SDL's own whole-file loader
// and converter give, and the mixer plays the same music from them as from SDL's float samples,
// and the same again when the music is played from its file; damaged files are refused with a
// reason.

#include "backends/sdl/WavReader.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/Mixer.h"
#include "game/audio/SoundClips.h"

namespace {

// The rate the tests ask the reader for, and the rate of each written file whose shape does not
// name another.
constexpr int kRate = 22050;

// The samples as SDL's loader and converter make them from the whole file, in `format`.
template <class T>
std::vector<T> SdlReference(const std::filesystem::path& path, int rate, SDL_AudioFormat format) {
    // T has to be the C++ type of one sample in `format`, because the converted bytes are copied
    // into a vector of T unchecked: std::int16_t goes with AUDIO_S16SYS and float with
    // AUDIO_F32SYS. A file SDL cannot load fails the running test and gives an empty vector.
    SDL_AudioSpec loaded{};
    Uint8* raw = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &loaded, &raw, &bytes) == nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    SDL_AudioCVT cvt{};
    SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq, format, 1, rate);
    // SDL converts in place, so the buffer needs len_mult times the loaded bytes to hold the
    // largest intermediate form. The lower bound of 1 keeps room for the copy below in every case.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), raw, bytes);
    SDL_FreeWAV(raw);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    // SDL_ConvertAudio overwrites len_cvt with the converted length. When the file already has the
    // wanted format no conversion runs, and this starting value is what the sample count below is
    // taken from.
    cvt.len_cvt = cvt.len;
    if (cvt.needed != 0) {
        SDL_ConvertAudio(&cvt);
    }
    std::vector<T> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(T));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(T));
    return samples;
}

std::vector<std::int16_t> SdlReference16(const std::filesystem::path& path, int rate) {
    return SdlReference<std::int16_t>(path, rate, AUDIO_S16SYS);
}

// WAV fields are little-endian, so the low byte goes first whatever the host's order: 0x1234 is
// written as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The test cases fill this by position, so the order of the members matters: {1, 2} is PCM with
// two channels, and the rest keeps its defaults. A new member belongs at the end.
struct WavShape {
    std::uint16_t code = 1;  // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = kRate;
    std::uint16_t bits = 16;
    std::uint32_t frames = 3000;
    bool extraChunk = false;         // a chunk before the format that must be skipped
    std::int64_t declaredExtra = 0;  // the data chunk claims this many bytes more than it has
};

// A little tune of two tones, in the given format.
std::filesystem::path WriteWav(const std::string& name, const WavShape& wav) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream out(path, std::ios::binary);
    // One frame is a sample for each channel: 2 channels of 16 bits make 4 bytes.
    const std::uint32_t frameBytes = wav.channels * wav.bits / 8u;
    const std::uint32_t dataBytes = wav.frames * frameBytes;
    out.write("RIFF", 4);
    // The 36 bytes are "WAVE" (4), the whole format chunk (24) and the data chunk's header (8).
    // The extra chunk adds 14: a header of 8, 5 bytes of content and 1 of padding. The size counts
    // the bytes really written, not declaredExtra.
    Put32(out, 36 + dataBytes + (wav.extraChunk ? 14 : 0));
    out.write("WAVE", 4);
    if (wav.extraChunk) {
        out.write("LIST", 4);
        Put32(out, 5);  // odd: padded with one byte
        out.write("hello\0", 6);
    }
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, wav.code);
    Put16(out, wav.channels);
    Put32(out, wav.rate);
    Put32(out, wav.rate * frameBytes);
    Put16(out, static_cast<std::uint16_t>(frameBytes));
    Put16(out, wav.bits);
    out.write("data", 4);
    // Only this field carries the false claim. With 3000 mono 16-bit frames and declaredExtra 4000
    // it says 10000 bytes, while 6000 follow.
    Put32(out, static_cast<std::uint32_t>(dataBytes + wav.declaredExtra));
    for (std::uint32_t i = 0; i < wav.frames; ++i) {
        for (std::uint16_t c = 0; c < wav.channels; ++c) {
            const double t = static_cast<double>(i) / wav.rate;
            // The channels carry different tones, so a reader that took just one of them would not
            // match SDL's mix of both. The factor 0.6 keeps the peaks clear of the sample range's
            // ends.
            const double s = 0.6 * std::sin(2 * M_PI * (c == 0 ? 440 : 660) * t);
            if (wav.code == 3) {
                const float f = static_cast<float>(s);
                std::uint32_t word = 0;
                // The float's bits are copied into an integer so that Put32 can write them in
                // little-endian order.
                std::memcpy(&word, &f, 4);
                Put32(out, word);
            } else if (wav.bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so this tone runs from about
                // 52 to 204.
                out.put(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + 127 * s))));
            } else {
                Put16(out, static_cast<std::uint16_t>(
                               static_cast<std::int16_t>(std::lround(32767 * s))));
            }
        }
    }
    // The stream is flushed and closed as the function returns, so the caller can read the
    // complete file at once.
    return path;
}

// The game's own clips must match SDL exactly, with no tolerance. The length each clip declares
// may differ from its file by 0.01 seconds, about 220 samples at kRate.
TEST(WavReaderTest, EveryGeneratedClipGivesSdlsOwnSamples) {
    for (const engine::AudioClip& clip : game::SoundClips()) {
        const std::filesystem::path path =
            std::filesystem::path(GEEZ_SOUND_DIR) / (clip.name + ".wav");
        std::string problem;
        const auto samples = sdl::ReadWavMono(path, kRate, problem);
        ASSERT_TRUE(samples) << clip.name << ": " << problem;
        EXPECT_EQ(*samples, SdlReference16(path, kRate)) << clip.name;
        EXPECT_NEAR(static_cast<double>(samples->size()) / kRate, clip.length, 0.01) << clip.name;
    }
}

// The name becomes both the file's name and the test's name, so it must be unique and made of
// letters, digits or underscores.
struct FormatCase {
    const char* name;
    WavShape wav;
};

class WavFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormatTest, ReadsLikeSdlDoes) {
    const std::filesystem::path path =
        WriteWav(std::string(GetParam().name) + ".wav", GetParam().wav);
    std::string problem;
    const auto samples = sdl::ReadWavMono(path, kRate, problem);
    ASSERT_TRUE(samples) << problem;
    const std::vector<std::int16_t> reference = SdlReference16(path, kRate);
    // Resamplers may round the length differently, so the sizes may differ by one percent and two
    // samples: 32 for a reference of 3000. The comparison below then covers the length both share.
    ASSERT_NEAR(static_cast<double>(samples->size()), static_cast<double>(reference.size()),
                reference.size() * 0.01 + 2);
    const std::size_t n = std::min(samples->size(), reference.size());
    int difference = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The subtraction is done in int, so even samples at opposite ends of the 16-bit range
        // cannot overflow it.
        difference = std::max(difference, std::abs((*samples)[i] - reference[i]));
    }
    // The same rate converts sample by sample; another rate goes through a resampler.
    EXPECT_LE(difference, GetParam().wav.rate == kRate ? 1 : 1600);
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

// The music as the mixer plays it from the 16-bit samples is the music as it played from SDL's
// float samples before: the same numbers, sample for sample, across the loop's turn.
TEST(WavReaderTest, TheMixerPlaysTheSameMusicAsFromSdlsFloats) {
    const std::filesystem::path path = std::filesystem::path(GEEZ_SOUND_DIR) / "background.wav";
    std::string problem;
    auto samples = sdl::ReadWavMono(path, kRate, problem);
    ASSERT_TRUE(samples) << problem;
    const std::vector<float> floats = SdlReference<float>(path, kRate, AUDIO_F32SYS);
    ASSERT_EQ(samples->size(), floats.size());

    sdl::Mixer mixer;
    const sdl::Mixer::ChannelId music = mixer.AddChannel();
    mixer.SetClip(music, sdl::Mixer::Hold(std::move(*samples)));
    mixer.SetLoop(music, true);
    mixer.Play(music);
    const std::size_t frames = floats.size() + 1000;  // once through and into the next turn
    std::vector<float> out(2 * frames);
    for (std::size_t done = 0; done < frames; done += 512) {
        mixer.Mix(out.data() + 2 * done, std::min<std::size_t>(512, frames - done));
    }
    std::size_t different = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float want = std::clamp(floats[i % floats.size()], -1.0f, 1.0f);
        different += out[2 * i] != want || out[2 * i + 1] != want;
    }
    EXPECT_EQ(different, 0u);
    EXPECT_EQ(mixer.position(music), 1000u);
}

// Every sample of a clip played from its file, as the mixer would come to them.
std::vector<sdl::Mixer::Sample> ReadAll(const sdl::Mixer::ClipData& clip) {
    std::vector<sdl::Mixer::Sample> all;
    while (all.size() < clip.size()) {
        const auto piece = clip.Read(all.size(), clip.size() - all.size());
        if (piece.empty()) {
            ADD_FAILURE() << "unreadable at " << all.size();
            break;
        }
        all.insert(all.end(), piece.begin(), piece.end());
    }
    return all;
}

// The music played from its file sounds exactly as the music held in memory: across the pieces
// read from the file (the buffers here end inside them), a muted stretch that only counts, the
// time skipped while the output was stopped, and the loop's turn.
TEST(WavReaderTest, TheMixerPlaysTheSameMusicFromItsFileAsFromMemory) {
    const std::filesystem::path path = std::filesystem::path(GEEZ_SOUND_DIR) / "background.wav";
    std::string problem;
    auto held = sdl::ReadWavMono(path, kRate, problem);
    ASSERT_TRUE(held) << problem;
    const sdl::Mixer::Clip streamed = sdl::OpenWavStream(path, kRate);
    ASSERT_NE(streamed, nullptr);
    ASSERT_EQ(streamed->size(), held->size());

    sdl::Mixer mixers[2];
    const sdl::Mixer::Clip clips[2] = {sdl::Mixer::Hold(std::move(*held)), streamed};
    for (int m = 0; m < 2; ++m) {
        mixers[m].AddChannel();
        mixers[m].SetClip(0, clips[m]);
        mixers[m].SetLoop(0, true);
        mixers[m].Play(0);
    }
    constexpr std::size_t kBuffer = 500;
    const std::size_t frames = streamed->size() + 9000;  // once through and into the next turn
    std::size_t different = 0;
    std::vector<float> out[2] = {std::vector<float>(2 * kBuffer), std::vector<float>(2 * kBuffer)};
    for (std::size_t done = 0; done < frames; done += kBuffer) {
        const bool muted = done >= 100'000 && done < 140'000;
        for (int m = 0; m < 2; ++m) {
            mixers[m].SetMute(0, muted);
            if (done == 200'000) {
                mixers[m].Skip(12'345);
            }
            mixers[m].Mix(out[m].data(), kBuffer);
        }
        different += static_cast<std::size_t>(
            std::count_if(out[0].begin(), out[0].end(),
                          [&, i = std::size_t{0}](float v) mutable { return v != out[1][i++]; }));
        ASSERT_EQ(mixers[0].position(0), mixers[1].position(0)) << "after frame " << done;
    }
    EXPECT_EQ(different, 0u);
}

// Only a file already in the mixer's own form is played from the file, and it gives the samples
// the whole-file reader gives; any other file is left to that reader, which converts it or says
// what is wrong with it.
TEST(WavReaderTest, OnlyAFileInTheMixersOwnFormIsPlayedFromTheFile) {
    struct Case {
        const char* name;
        WavShape wav;
        bool streams;
    };
    const Case cases[] = {
        {"mono16", {1, 1, kRate, 16, 10'000}, true},
        {"other chunks first", {1, 1, kRate, 16, 5000, true}, true},
        {"stereo", {1, 2, kRate, 16, 3000}, false},
        {"8 bits", {1, 1, kRate, 8, 3000}, false},
        {"float", {3, 1, kRate, 32, 3000}, false},
        {"another rate", {1, 1, 44100, 16, 3000}, false},
        {"cut short", {1, 1, kRate, 16, 3000, false, 4000}, false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path =
            WriteWav(std::string("stream-") + c.name + ".wav", c.wav);
        const sdl::Mixer::Clip streamed = sdl::OpenWavStream(path, kRate);
        EXPECT_EQ(streamed != nullptr, c.streams) << c.name;
        if (streamed != nullptr) {
            std::string problem;
            const auto held = sdl::ReadWavMono(path, kRate, problem);
            ASSERT_TRUE(held) << c.name << ": " << problem;
            EXPECT_EQ(ReadAll(*streamed), *held) << c.name;
        }
        std::filesystem::remove(path);
    }
    EXPECT_EQ(sdl::OpenWavStream(std::filesystem::path(testing::TempDir()) / "none.wav", kRate),
              nullptr);
}

TEST(WavReaderTest, DamagedOrUnknownFilesAreRefusedWithAReason) {
    struct Bad {
        const char* name;
        std::filesystem::path path;
        const char* reason;
    };
    const std::filesystem::path dir = testing::TempDir();
    std::ofstream(dir / "text.wav") << "not a sound at all";
    // A sparse file whose data really is there, far longer than any sound of ours.
    constexpr std::uint32_t kSparse = 64u << 20;
    const std::filesystem::path sparse =
        WriteWav("sparse.wav", {1, 1, kRate, 16, 10, false, kSparse});
    std::filesystem::resize_file(sparse, std::filesystem::file_size(sparse) + kSparse);
    const Bad cases[] = {
        {"sparse and long", sparse, "more than"},
        {"missing", dir / "no-such-sound.wav", ""},
        {"text", dir / "text.wav", "not a WAV file"},
        {"adpcm", WriteWav("adpcm.wav", {2, 1, kRate, 4}), "cannot play"},
        {"cut short", WriteWav("short.wav", {1, 1, kRate, 16, 3000, false, 4000}), "ends before"},
        {"huge size", WriteWav("huge.wav", {1, 1, kRate, 16, 10, false, 0x7FFF0000}), "more than"},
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
