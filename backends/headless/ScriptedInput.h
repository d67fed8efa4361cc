#pragma once
// Input for the headless backend: a test or the built-in player says what the pointer does,
// and the next frame samples it exactly like real mouse or touch input.

#include "engine/PointerLatch.h"

namespace headless {

class ScriptedInput : public engine::PointerLatch {};

}  // namespace headless
