// tests/testutil/state_fixture.h -- every case starts from the state of a fresh program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"

namespace ostrel::testutil {

// Resets the records that exist once (FilterSettings, RunContext) and the JIS shift state
// before every case.
class StateFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }

 public:
  static void ResetProgramState() {
    engine::FilterSettings = {};
    // Suites that CTest runs once more under another line-end rule (tests/CMakeLists.txt).
    if (const char* rule = std::getenv("OSTREL_TEST_LINEEND")) {
      engine::FilterSettings.LINEEND = std::atoi(rule);
    }
    engine::RunContext = {};
    codec::KanjiMode = codec::KanaMode = false;
  }
};

}  // namespace ostrel::testutil
