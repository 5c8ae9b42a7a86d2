// tests/testutil/state_fixture.h -- every case starts from the state of a fresh program.
#pragma once

#include <gtest/gtest.h>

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
    engine::RunContext = {};
    codec::KanjiMode = codec::KanaMode = false;
  }
};

}  // namespace ostrel::testutil
