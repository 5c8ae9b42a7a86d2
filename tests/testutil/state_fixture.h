// tests/testutil/state_fixture.h -- every case starts from the state of a fresh program.
#pragma once

#include <gtest/gtest.h>

#include "tests/testutil/program_state.h"

namespace ostrel::testutil {

class StateFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

}  // namespace ostrel::testutil
