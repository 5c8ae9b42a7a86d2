// tests/testutil/program_state.h -- the records that exist once, as a fresh program has them.
//
// Header-only: the fuzz targets use it without the libraries that hold the functions of
// batch/ and settings/; the records themselves are inline variables of those headers.
#pragma once

#include <cstdlib>

#include "batch/recent_paths.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/interruption.h"
#include "settings/presets.h"
#include "settings/settings_store.h"

namespace ostrel::testutil {

// ResetProgramState()
//
// FilterSettings, RunContext, the JIS shift state, the recent path lists, PresetList,
// PresetName, FolderMask and InterruptionRequested back to their values at start-up. A record added
// beside them belongs here too.
inline void ResetProgramState() {
  engine::FilterSettings = {};
  // Suites that CTest runs once more under another line-end rule (tests/CMakeLists.txt).
  if (const char* rule = std::getenv("OSTREL_TEST_LINEEND")) {
    engine::FilterSettings.LINEEND = std::atoi(rule);
  }
  engine::RunContext = {};
  codec::KanjiMode = false;
  codec::KanaMode = false;
  batch::RecentInputPaths.clear();
  batch::RecentOutputPaths.clear();
  settings::PresetList.clear();
  settings::PresetName.clear();
  settings::FolderMask = "*.*";
  platform::InterruptionRequested = false;
}

}  // namespace ostrel::testutil
