// tests/win32/message_box_answerer.h -- answers the message boxes of the test's thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ostrel::win32 {

// While it lives, every MessageBoxW of this thread is answered as soon as it is made: a box
// with Yes and No by the next of `answers` (No, and a test failure, when none is left), any
// other box by OK. Each box's text is kept, line breaks as "\n".
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  std::vector<int> answers;  // IDYES or IDNO, for the questions to come, in order
  std::vector<std::string> texts;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam);
  void Answer(HWND box);

  HHOOK hook_;
};

}  // namespace ostrel::win32
