// ui/screen_cursor.h -- the busy cursor of the whole program as a state, not a stack.
#pragma once

namespace ostrel::ui {

// Busy and normal may be set in any order and any number of times: at most one override
// cursor is ever pushed, and it is taken back when the object goes.
class ScreenCursor {
 public:
  ScreenCursor() = default;
  ~ScreenCursor() { SetBusy(false); }
  ScreenCursor(const ScreenCursor&) = delete;
  ScreenCursor& operator=(const ScreenCursor&) = delete;

  void SetBusy(bool busy);
  bool Busy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace ostrel::ui
