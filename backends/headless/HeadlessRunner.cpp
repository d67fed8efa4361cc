/*
 * Drives the engine frame by frame on a clock that only its own steps move, so game time does not
 * depend on how fast the machine runs.
 */
#include "backends/headless/HeadlessRunner.h"

namespace headless {

namespace {
// A run that echoes its log says its problems only; the information lines stay in the log.
engine::Log& Quiet(engine::Log& log, bool echo) {
    log.SetEcho(echo);
    log.SetEchoLevel(engine::LogLevel::Error);
    return log;
}
}  // namespace

HeadlessRunner::HeadlessRunner(const std::optional<std::filesystem::path>& prefsFile, bool echoLog,
                               engine::InputSource* input)
    : prefs_(Quiet(log_, echoLog)),
      engine_(log_, prefs_, audio_,
              input != nullptr ? *input : static_cast<engine::InputSource&>(input_)) {
    engine_.SetPlatform(&platform_);
    if (prefsFile) {
        prefs_.Open(*prefsFile);
    } else {
        prefs_.OpenInMemory();
    }
}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        const int rate = engine_.time().targetFrameRate > 0 ? engine_.time().targetFrameRate : 30;
        engine_.RunFrame(realTime_);
        realTime_ += 1.0 / rate;
        ++frames_;
    }
}

void HeadlessRunner::Advance(double seconds) {
    // The billionth of a second absorbs rounding: without it, 30 steps of 1/30 that add up to a
    // hair under 1 would let Advance(1) run a 31st frame.
    const double end = realTime_ + seconds - 1e-9;
    while (realTime_ < end) {
        Step();
    }
}

}  // namespace headless
