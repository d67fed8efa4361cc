/*
 * Reads WAV files in two ways: as a clip whose samples stay in the file until they are asked for,
 * or as one vector converted to 16-bit mono at a chosen rate. Both ways open the file, let
 * `ReadHeader` walk the chunks and stop at the first sample, then check the claimed data size
 * against a limit and the real file size. The clip accepts only samples that need no conversion
 * and refills one small buffer as reads move on. The vector is made by pushing pieces through an
 * SDL audio stream, drained after each piece.
 */
#include "backends/sdl/WavReader.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace sdl {

namespace {

// `unique_ptr` calls a deleter only for a non-null pointer, so a failed open never reaches
// `SDL_RWclose`.
struct RwClose {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
struct StreamFree {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using File = std::unique_ptr<SDL_RWops, RwClose>;

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;

// Complete only once `ReadHeader` has returned true. `dataBytes` is merely what the header claims,
// so both callers compare it with the file's real size.
struct WavFormat {
    SDL_AudioFormat format = 0;
    int channels = 0;
    int rate = 0;
    int frameBytes = 0;
    std::uint32_t dataBytes = 0;
};

// Consumes four bytes whether or not they match. `tag` has five elements because of its
// terminator, which is not compared.
bool ReadTag(SDL_RWops* file, const char (&tag)[5]) {
    std::array<char, 4> got{};
    return SDL_RWread(file, got.data(), 1, 4) == 4 && std::equal(got.begin(), got.end(), tag);
}

// Other pairs, 24-bit PCM for instance, give nullopt, which `ReadHeader` reports as unplayable.
std::optional<SDL_AudioFormat> SampleFormat(std::uint16_t code, std::uint16_t bits) {
    if (code == kPcm && bits == 8) {
        return AUDIO_U8;
    }
    if (code == kPcm && bits == 16) {
        return AUDIO_S16LSB;
    }
    if (code == kPcm && bits == 32) {
        return AUDIO_S32LSB;
    }
    if (code == kFloat && bits == 32) {
        return AUDIO_F32LSB;
    }
    return std::nullopt;
}

// Reads the header up to the first sample, leaving the file there.
bool ReadHeader(SDL_RWops* file, WavFormat& wav, std::string& problem) {
    const bool riff = ReadTag(file, "RIFF");
    SDL_ReadLE32(file);  // the size of the rest of the file
    if (!riff || !ReadTag(file, "WAVE")) {
        problem = "not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (;;) {
        std::array<char, 4> id{};
        if (SDL_RWread(file, id.data(), 1, 4) != 4) {
            problem = "the file ends before its samples";
            return false;
        }
        const std::uint32_t size = SDL_ReadLE32(file);
        const std::string name(id.begin(), id.end());
        if (name == "data") {
            if (!haveFormat) {
                problem = "the samples come before their format";
                return false;
            }
            wav.dataBytes = size;
            return true;
        }
        // Taken before the chunk's fields are read, so the seek below lands right however many of
        // them were used. A chunk of 5 bytes starting at offset 20 gives 20 + 5 + 1 = 26.
        const Sint64 next = SDL_RWtell(file) + size + (size & 1);  // chunks are padded to even
        // The six fields read here take exactly 16 bytes; a longer chunk's extra bytes are skipped
        // by the seek.
        if (name == "fmt " && size >= 16) {
            const std::uint16_t code = SDL_ReadLE16(file);
            wav.channels = SDL_ReadLE16(file);
            wav.rate = static_cast<int>(SDL_ReadLE32(file));
            SDL_ReadLE32(file);  // bytes a second
            SDL_ReadLE16(file);  // bytes a frame
            const std::uint16_t bits = SDL_ReadLE16(file);
            const std::optional<SDL_AudioFormat> format = SampleFormat(code, bits);
            // A rate too big for an int turns negative in the cast and is refused here too. These
            // bounds also keep `rate` and `frameBytes` from being zero when `ReadWavMono` divides
            // by them.
            if (!format || wav.channels < 1 || wav.channels > 8 || wav.rate < 1000 ||
                wav.rate > 384000) {
                problem = "a sample format the game cannot play (format " + std::to_string(code) +
                          ", " + std::to_string(bits) + " bits, " + std::to_string(wav.channels) +
                          " channels, " + std::to_string(wav.rate) + " Hz)";
                return false;
            }
            wav.format = *format;
            // 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
            wav.frameBytes = wav.channels * bits / 8;
            haveFormat = true;
        }
        if (SDL_RWseek(file, next, RW_SEEK_SET) < 0) {
            problem = "the file ends inside its header";
            return false;
        }
    }
}

// Moves whatever the stream has ready to the end of `samples`.
void Drain(SDL_AudioStream* stream, std::vector<std::int16_t>& samples) {
    // `ready` and `got` count bytes, the vector counts samples: 4096 bytes ready add 2048 samples.
    // The second resize cuts off what was not delivered, and all of the addition on an error.
    while (const int ready = SDL_AudioStreamAvailable(stream)) {
        const std::size_t have = samples.size();
        samples.resize(have + static_cast<std::size_t>(ready) / sizeof(std::int16_t));
        const int got = SDL_AudioStreamGet(stream, samples.data() + have, ready);
        samples.resize(have + static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
        if (got <= 0) {
            return;
        }
    }
}

// Samples read from the file as the mixer comes to them, one piece kept at a time.
class StreamedClip : public Mixer::ClipData {
  public:
    StreamedClip(File file, Sint64 dataStart, std::size_t frames)
        : ClipData(frames), file_(std::move(file)), dataStart_(dataStart) {}

    // May return fewer than `count` samples: with frames 4096 to 8191 loaded, asking for 1024 at
    // 8000 gives 192. Empty means the end or a failed read. The span points into `piece_`, so it
    // holds only until a later call loads another piece. Although const, this moves the file and
    // rewrites the buffer, so calls must not overlap.
    std::span<const Mixer::Sample> Read(std::size_t position, std::size_t count) const override {
        if (position < pieceStart_ || position >= pieceStart_ + pieceSize_) {
            ReadPieceAt(position);
        }
        const std::size_t offset = position - pieceStart_;
        if (offset >= pieceSize_) {
            return {};
        }
        return std::span<const Mixer::Sample>(piece_).subspan(offset,
                                                              std::min(count, pieceSize_ - offset));
    }

  private:
    // About 0.19 s at our rate: the music's file is read five times a second while it plays.
    static constexpr std::size_t kPieceFrames = 4096;

    void ReadPieceAt(std::size_t position) const {
        // Emptying the piece first means a failed seek leaves nothing stale to hand out, and the
        // next `Read` tries again.
        pieceStart_ = position;
        pieceSize_ = 0;
        // The inner min keeps the unsigned subtraction from wrapping past the end: of 5000 frames,
        // position 4096 leaves 904 and position 6000 leaves 0.
        const std::size_t want = std::min(kPieceFrames, size() - std::min(size(), position));
        const auto at = dataStart_ + static_cast<Sint64>(position * sizeof(Mixer::Sample));
        if (want == 0 || SDL_RWseek(file_.get(), at, RW_SEEK_SET) < 0) {
            return;
        }
        pieceSize_ = SDL_RWread(file_.get(), piece_.data(), sizeof(Mixer::Sample), want);
        for (std::size_t i = 0; i < pieceSize_; ++i) {
            // WAV samples are little-endian; the swap changes nothing on a machine that is too.
            piece_[i] = static_cast<Mixer::Sample>(SDL_SwapLE16(static_cast<Uint16>(piece_[i])));
        }
    }

    File file_;
    Sint64 dataStart_;
    mutable std::array<Mixer::Sample, kPieceFrames> piece_{};
    mutable std::size_t pieceStart_ = 0;
    mutable std::size_t pieceSize_ = 0;
};

}  // namespace

// Returns null on every failure and drops the reason. The format must match exactly, because
// `StreamedClip` hands out the file's samples without converting or resampling.
Mixer::Clip OpenWavStream(const std::filesystem::path& path, int rate) {
    File file(SDL_RWFromFile(path.string().c_str(), "rb"));
    if (file == nullptr) {
        return nullptr;
    }
    WavFormat wav;
    std::string problem;
    if (!ReadHeader(file.get(), wav, problem) || wav.format != AUDIO_S16LSB || wav.channels != 1 ||
        wav.rate != rate || wav.dataBytes > kMaxWavDataBytes) {
        return nullptr;
    }
    const Sint64 dataStart = SDL_RWtell(file.get());
    // Also refuses a file whose size SDL cannot tell, since -1 makes the left side negative.
    if (SDL_RWsize(file.get()) - dataStart < static_cast<Sint64>(wav.dataBytes)) {
        return nullptr;
    }
    const std::size_t frames = wav.dataBytes / sizeof(Mixer::Sample);
    return std::make_shared<const StreamedClip>(std::move(file), dataStart, frames);
}

// `problem` is set whenever nullopt is returned.
std::optional<std::vector<std::int16_t>> ReadWavMono(const std::filesystem::path& path, int rate,
                                                     std::string& problem) {
    const File file(SDL_RWFromFile(path.string().c_str(), "rb"));
    if (file == nullptr) {
        problem = SDL_GetError();
        return std::nullopt;
    }
    WavFormat wav;
    if (!ReadHeader(file.get(), wav, problem)) {
        return std::nullopt;
    }
    // The stream does all the converting: sample type, mixing down to one channel, and rate.
    const std::unique_ptr<SDL_AudioStream, StreamFree> stream(SDL_NewAudioStream(
        wav.format, static_cast<Uint8>(wav.channels), wav.rate, AUDIO_S16SYS, 1, rate));
    if (stream == nullptr) {
        problem = SDL_GetError();
        return std::nullopt;
    }
    // Checked before the reserve below, whose size follows from the header's claim.
    if (wav.dataBytes > kMaxWavDataBytes) {
        problem = "its sound data is " + std::to_string(wav.dataBytes) + " bytes, more than the " +
                  std::to_string(kMaxWavDataBytes) + " allowed";
        return std::nullopt;
    }
    const Sint64 rest = SDL_RWsize(file.get()) - SDL_RWtell(file.get());
    if (rest < static_cast<Sint64>(wav.dataBytes)) {
        problem = "the file ends before its last sample";  // and its size cannot be trusted
        return std::nullopt;
    }
    const std::uint32_t frames = wav.dataBytes / static_cast<std::uint32_t>(wav.frameBytes);
    // Room for every sample up front (and a little for the resampler's rounding), so the buffer
    // never grows by copying itself.
    const auto expected = static_cast<std::size_t>(static_cast<std::uint64_t>(frames) *
                                                   static_cast<std::uint64_t>(rate) /
                                                   static_cast<std::uint64_t>(wav.rate));
    std::vector<std::int16_t> samples;
    samples.reserve(expected + 16384);
    std::array<std::uint8_t, 16384> piece{};
    // Whole frames only; a trailing partial frame is left unread.
    std::uint32_t left = frames * static_cast<std::uint32_t>(wav.frameBytes);
    while (left > 0) {
        const auto want = static_cast<std::uint32_t>(std::min<std::size_t>(left, piece.size()));
        if (SDL_RWread(file.get(), piece.data(), 1, want) != want) {
            problem = "the file ends before its last sample";
            return std::nullopt;
        }
        left -= want;
        if (SDL_AudioStreamPut(stream.get(), piece.data(), static_cast<int>(want)) != 0) {
            problem = SDL_GetError();
            return std::nullopt;
        }
        // Draining after each piece keeps the converted sound from piling up inside the stream.
        Drain(stream.get(), samples);
    }
    if (wav.rate != rate) {
        // The resampler holds the last stretch back, and flushing it does not give it out in
        // every SDL: a little silence pushes it through, and what comes after it is cut off.
        piece.fill(wav.format == AUDIO_U8 ? 0x80 : 0);
        // Silence is 0x80 in unsigned 8-bit samples, the middle of their range, and 0 in the other
        // formats.
        SDL_AudioStreamPut(stream.get(), piece.data(), static_cast<int>(piece.size()));
    }
    SDL_AudioStreamFlush(stream.get());
    Drain(stream.get(), samples);
    // Only ever shortens: 1000 frames at 22050 Hz read for 44100 Hz are cut to 2000 samples, and a
    // shorter result is not padded.
    samples.resize(std::min(samples.size(), expected));
    return samples;
}

}  // namespace sdl
