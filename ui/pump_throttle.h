// ui/pump_throttle.h -- how often a window lets its messages run during a pass.
//
// The pass asks for pending messages once per line; letting them run is worth it only about
// 60 times a second, which is also how soon Cancel is noticed. Even the clock is read only
// every few lines: at tens of millions of lines its cost shows.
#pragma once

#include <chrono>

namespace ostrel::ui {

class PumpThrottle {
 public:
  static constexpr std::chrono::milliseconds kInterval{15};
  static constexpr int kLinesPerClockReading = 64;

  // Due()
  //
  // Called once per line: true when the window's messages are to run now (the first call, and
  // then at most once per kInterval).
  bool Due() {
    if (--lines_until_clock_ > 0) return false;
    lines_until_clock_ = kLinesPerClockReading;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_pump_) return false;
    next_pump_ = now + kInterval;
    return true;
  }

  // Whether the next Due() reads the clock (and so may be true).
  bool ClockDue() const { return lines_until_clock_ == 1; }

 private:
  std::chrono::steady_clock::time_point next_pump_{};
  int lines_until_clock_ = 1;
};

}  // namespace ostrel::ui
