// Makes the game's sounds: one 16-bit mono WAV file per clip the game knows, each exactly as long
// as the game says. Everything is synthesised here from sine partials and envelopes, so the
// repository holds no recordings, and the same program writes the same bytes on every build.
//
//   geez_soundgen FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/audio/SoundClips.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this would fold back into the audible range as harsh aliases.
constexpr double kHighestPartial = 0.45 * kRate;

using Samples = std::vector<double>;

// One mode of a struck thing: its frequency as a multiple of the note's, its loudness, and how
// much faster than the note as a whole it dies away (1 = as slowly as the note).
struct Partial {
    double ratio;
    double amplitude;
    double decayShare;
};

// A struck, plucked or chimed note.
struct Tone {
    double frequency = 440;
    double amplitude = 1;
    double attack = 0.004;  // seconds of soft onset, so no note starts with a click
    double decay = 0.3;     // seconds for the note to fall to about a third
    double length = 1;      // seconds until it has faded out completely
    double glide = 0;       // starts this share sharp and settles within a few milliseconds
    std::vector<Partial> partials = {{1, 1, 1}};
    double fmRatio = 0;  // frequency of a modulator as a multiple of the note's; 0 for none
    double fmIndex = 0;  // how deep that modulator starts; it fades twice as fast as the note
};

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double Decibels(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -999.0;
}

// A raised-cosine rise from 0 to 1 across `span` seconds.
double Rise(double t, double span) {
    if (span <= 0 || t >= span) {
        return 1;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / span);
}

// The soft onset and the closing fade over the last part of the note; the partials decay by
// themselves in between.
double Envelope(const Tone& tone, double t) {
    const double release = std::min(0.3 * tone.length, 0.25);
    return Rise(t, tone.attack) * Rise(tone.length - t, release);
}

// Adds one note to `out` starting at `start` seconds; whatever would fall past the end is left out.
void Strike(Samples& out, double start, const Tone& tone) {
    const std::size_t first = SampleCount(start);
    const std::size_t count =
        std::min(SampleCount(tone.length), out.size() - std::min(first, out.size()));
    double phase = 0;
    double modPhase = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double bend = 1.0 + tone.glide * std::exp(-t / 0.012);
        const double fm = tone.fmIndex * std::exp(-2.0 * t / tone.decay) * std::sin(modPhase);
        double value = 0;
        for (const Partial& p : tone.partials) {
            if (tone.frequency * p.ratio * bend > kHighestPartial) {
                continue;
            }
            value += p.amplitude * std::exp(-t / (tone.decay * p.decayShare)) *
                     std::sin(p.ratio * phase + fm);
        }
        out[first + k] += tone.amplitude * Envelope(tone, t) * value;
        phase += kTwoPi * tone.frequency * bend / kRate;
        modPhase += kTwoPi * tone.frequency * tone.fmRatio / kRate;
    }
}

// Fades the last `seconds` to silence, so a clip cut short of its natural decay ends softly.
void FadeOut(Samples& out, double seconds) {
    const std::size_t span = std::min(SampleCount(seconds), out.size());
    for (std::size_t k = 0; k < span; ++k) {
        const double t = static_cast<double>(k) / kRate;
        out[out.size() - 1 - k] *= Rise(t, seconds);
    }
}

double Peak(const Samples& samples) {
    double peak = 0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Scales the clip so its loudest sample sits at `peakDb` below full scale.
void Normalise(Samples& samples, double peakDb) {
    const double peak = Peak(samples);
    if (peak == 0) {
        return;
    }
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& s : samples) {
        s *= gain;
    }
}

// The timbres.

Tone Wood(double frequency) {
    Tone tone;
    tone.frequency = frequency;
    tone.attack = 0.0015;
    tone.decay = 0.028;
    tone.length = 0.12;
    tone.glide = 0.18;
    tone.partials = {{1, 1, 1}, {2.57, 0.35, 0.45}, {4.3, 0.12, 0.25}};
    return tone;
}

Tone Click(double frequency, double decay, double length) {
    Tone tone;
    tone.frequency = frequency;
    tone.attack = 0.0008;
    tone.decay = decay;
    tone.length = length;
    tone.glide = 0.08;
    tone.partials = {{1, 1, 1}, {2.3, 0.25, 0.5}};
    return tone;
}

Tone Chime(int note, double decay, double length) {
    Tone tone;
    tone.frequency = MidiToHz(note);
    tone.attack = 0.003;
    tone.decay = decay;
    tone.length = length;
    tone.partials = {{1, 1, 1}, {2, 0.25, 0.55}, {3, 0.12, 0.35}, {4.2, 0.05, 0.2}};
    tone.fmRatio = 2;
    tone.fmIndex = 0.9;
    return tone;
}

Tone Sparkle(int note) {
    Tone tone;
    tone.frequency = MidiToHz(note);
    tone.attack = 0.002;
    tone.decay = 0.07;
    tone.length = 0.2;
    tone.partials = {{1, 1, 1}, {2.76, 0.3, 0.4}, {5.4, 0.1, 0.2}};
    return tone;
}

// A soft electric-piano-like note for the closing phrase.
Tone Mellow(int note, double decay, double length) {
    Tone tone;
    tone.frequency = MidiToHz(note);
    tone.attack = 0.006;
    tone.decay = decay;
    tone.length = length;
    tone.partials = {{1, 1, 1}, {2, 0.18, 0.5}, {3.93, 0.05, 0.2}};
    tone.fmRatio = 1;
    tone.fmIndex = 0.7;
    return tone;
}

Tone Marimba(int note, double amplitude, double length) {
    Tone tone;
    tone.frequency = MidiToHz(note);
    tone.amplitude = amplitude;
    tone.attack = 0.004;
    tone.decay = 0.45;
    tone.length = length;
    tone.partials = {{1, 1, 1}, {3.93, 0.22, 0.3}, {9.4, 0.04, 0.12}};
    return tone;
}

Tone Bass(int note, double amplitude, double length) {
    Tone tone;
    tone.frequency = MidiToHz(note);
    tone.amplitude = amplitude;
    tone.attack = 0.08;
    tone.decay = 1.4;
    tone.length = length;
    tone.partials = {{1, 1, 1}, {2, 0.3, 0.7}, {3, 0.08, 0.4}};
    return tone;
}

// The effects.

Samples FallingStep(std::size_t count) {
    Samples out(count);
    Strike(out, 0, Wood(185));
    return out;
}

Samples Merge(std::size_t count) {
    Samples out(count);
    Strike(out, 0, Chime(79, 0.12, 0.35));      // G5
    Strike(out, 0.085, Chime(84, 0.14, 0.35));  // up to C6
    return out;
}

Samples GameOver(std::size_t count) {
    Samples out(count);
    Strike(out, 0.0, Mellow(67, 0.32, 1.0));   // G4
    Strike(out, 0.32, Mellow(64, 0.32, 1.0));  // E4
    Strike(out, 0.64, Mellow(60, 0.5, 0.76));  // C4, with a soft C3 beneath
    Tone low = Mellow(48, 0.5, 0.76);
    low.amplitude = 0.35;
    Strike(out, 0.64, low);
    return out;
}

Samples Button(std::size_t count) {
    Samples out(count);
    Strike(out, 0, Click(1400, 0.012, 0.08));
    return out;
}

Samples Tick(std::size_t count) {
    Samples out(count);
    Strike(out, 0, Click(2400, 0.006, 0.05));
    return out;
}

Samples Coin(std::size_t count) {
    Samples out(count);
    const int notes[] = {88, 91, 93, 96, 100};  // E6 G6 A6 C7 E7
    for (int i = 0; i < 5; ++i) {
        Tone tone = Sparkle(notes[i]);
        tone.amplitude = 0.55 + 0.1 * i;
        Strike(out, 0.032 * i, tone);
    }
    return out;
}

Samples Unlock(std::size_t count) {
    Samples out(count);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        Strike(out, 0.09 * i, Chime(notes[i], last ? 0.2 : 0.15, 0.6));
    }
    return out;
}

// The background music: eight bars of 4/4 at 80 beats a minute, exactly 24 seconds, in C major
// pentatonic (C D E G A). A marimba melody with a softer echo, quiet off-beat plucks, and a slow
// bass. Every note, echo included, has faded out by the last sample, and the first note rises
// from silence, so the loop joins without a click.

constexpr double kEighth = 0.375;
constexpr int kRest = 0;

struct Bar {
    int bass;
    int low;   // plucked on the second eighth
    int high;  // plucked on the sixth eighth
    int melody[8];
};

constexpr Bar kBars[] = {
    {48, 64, 67, {76, kRest, 79, kRest, 81, 79, 76, kRest}},        // C
    {45, 60, 64, {72, kRest, 76, kRest, 74, kRest, 72, kRest}},     // A
    {52, 62, 67, {79, kRest, 76, kRest, 74, 76, 79, kRest}},        // E
    {43, 62, 67, {81, kRest, 79, kRest, 74, kRest, kRest, kRest}},  // G
    {48, 64, 67, {76, kRest, 79, kRest, 84, kRest, 81, 79}},        // C
    {45, 60, 64, {76, kRest, 72, kRest, 74, 76, 72, kRest}},        // A
    {50, 62, 69, {74, kRest, 81, kRest, 79, kRest, 76, kRest}},     // D
    {43, 62, 67, {74, kRest, 72, kRest, 74, kRest, kRest, kRest}},  // G, back to the top
};

// A note shortened to end by the loop's end, or nothing if it would start too late to sound.
void StrikeInLoop(Samples& out, double start, Tone tone) {
    const double loopEnd = static_cast<double>(out.size()) / kRate;
    tone.length = std::min(tone.length, loopEnd - start);
    if (tone.length < 0.1) {
        return;
    }
    Strike(out, start, tone);
}

void PlayBar(Samples& out, const Bar& bar, double start) {
    StrikeInLoop(out, start, Bass(bar.bass, 0.7, 8 * kEighth));
    StrikeInLoop(out, start + 4 * kEighth, Bass(bar.bass, 0.4, 4 * kEighth));
    StrikeInLoop(out, start + 1 * kEighth, Marimba(bar.low, 0.28, 1.2));
    StrikeInLoop(out, start + 5 * kEighth, Marimba(bar.high, 0.28, 1.2));
    for (int i = 0; i < 8; ++i) {
        if (bar.melody[i] == kRest) {
            continue;
        }
        const double at = start + i * kEighth;
        StrikeInLoop(out, at, Marimba(bar.melody[i], 1.0, 2.0));
        // Two dotted-eighth echoes, each quieter, give the melody some air.
        StrikeInLoop(out, at + 1.5 * kEighth, Marimba(bar.melody[i], 0.26, 1.5));
        StrikeInLoop(out, at + 3.0 * kEighth, Marimba(bar.melody[i], 0.1, 1.2));
    }
}

Samples Background(std::size_t count) {
    Samples out(count);
    double start = 0;
    for (const Bar& bar : kBars) {
        PlayBar(out, bar, start);
        start += 8 * kEighth;
    }
    return out;
}

struct Composition {
    std::string_view clip;
    std::function<Samples(std::size_t)> compose;
    double peakDb;       // where the loudest sample sits
    double fadeSeconds;  // closing fade; none for the loop, which ends in silence of its own
};

const std::vector<Composition>& Compositions() {
    static const std::vector<Composition> compositions = {
        {"falling-step", FallingStep, -10, 0.03},
        {"merge", Merge, -6, 0.08},
        {"game-over", GameOver, -6, 0.25},
        {"button", Button, -12, 0.02},
        {"background", Background, -12, 0},
        {"coin", Coin, -8, 0.06},
        {"tick", Tick, -14, 0.015},
        {"unlock", Unlock, -6, 0.15},
    };
    return compositions;
}

const Composition* FindComposition(std::string_view clip) {
    for (const Composition& c : Compositions()) {
        if (c.clip == clip) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<std::int16_t> ToPcm(const Samples& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (double s : samples) {
        const double scaled = std::clamp(s, -1.0, 1.0) * 32767.0;
        pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return pcm;
}

void PutU32(std::ofstream& file, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        file.put(static_cast<char>((value >> shift) & 0xff));
    }
}

void PutU16(std::ofstream& file, std::uint16_t value) {
    file.put(static_cast<char>(value & 0xff));
    file.put(static_cast<char>((value >> 8) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    file.write("RIFF", 4);
    PutU32(file, 36 + dataBytes);
    file.write("WAVEfmt ", 8);
    PutU32(file, 16);
    PutU16(file, 1);  // plain PCM
    PutU16(file, 1);  // mono
    PutU32(file, kRate);
    PutU32(file, kRate * 2);  // bytes a second
    PutU16(file, 2);          // bytes a frame
    PutU16(file, 16);         // bits a sample
    file.write("data", 4);
    PutU32(file, dataBytes);
    for (std::int16_t s : pcm) {
        PutU16(file, static_cast<std::uint16_t>(s));
    }
    file.close();
    return !file.fail();
}

double PcmPeakDb(const std::vector<std::int16_t>& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return Decibels(peak / 32768.0);
}

bool MakeClip(const engine::AudioClip& clip, const std::filesystem::path& folder) {
    const Composition* composition = FindComposition(clip.name);
    if (composition == nullptr) {
        std::fprintf(stderr, "soundgen: no sound is composed for the clip \"%s\"\n",
                     clip.name.c_str());
        return false;
    }
    Samples samples = composition->compose(SampleCount(clip.length));
    FadeOut(samples, composition->fadeSeconds);
    Normalise(samples, composition->peakDb);
    const std::vector<std::int16_t> pcm = ToPcm(samples);
    const std::filesystem::path path = folder / (clip.name + ".wav");
    if (!WriteWav(path, pcm)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("soundgen: %-12s %6zu samples, peak %5.1f dBFS\n", clip.name.c_str(), pcm.size(),
                PcmPeakDb(pcm));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: geez_soundgen FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create the folder %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const engine::AudioClip& clip : game::SoundClips()) {
        if (!MakeClip(clip, folder)) {
            return 1;
        }
    }
    return 0;
}
