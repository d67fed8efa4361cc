#pragma once
// A preference store with a quiet log of its own, for a test that seeds or reads a store
// outside a running game: `testdirs::TestStore prefs; prefs.OpenInMemory();`, or
// `ASSERT_TRUE(prefs.Open(dir / "prefs.db"));` for a data folder's file.

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace testdirs {

// Made before the store, which keeps a reference to it.
struct QuietLog {
    QuietLog() { log.SetEcho(false); }
    engine::Log log;
};

class TestStore : private QuietLog, public engine::PreferenceStore {
  public:
    TestStore() : PreferenceStore(QuietLog::log) {}
    engine::Log& log() { return QuietLog::log; }
};

}  // namespace testdirs
