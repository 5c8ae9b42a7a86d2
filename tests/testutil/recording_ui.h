// tests/testutil/recording_ui.h -- a PassUi without a window: scripted answers, a record of
// what was shown.
//
// Suites of later layers derive from it and add their own contacts; Record() keeps every
// contact in one ordered list, so a test can check what happened and in which order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pass_ui.h"

namespace ostrel::testutil {

class RecordingUi : public engine::PassUi {
 public:
  // Scripted: the texts of the input and output boxes.
  std::string input_text;
  std::string output_text;
  // Scripted: the ProcessMessages() call (counted from 1) that sets RunContext.CancelRequested,
  // as a press of Cancel would; 0 for none.
  std::size_t cancel_on_call = 0;
  // Scripted: what the window does during a ProcessMessages() call (given its number), e.g. an
  // edit of FilterSettings in the Settings dialog.
  std::function<void(std::size_t)> during_messages;
  // Scripted: what LineCounterDue() says (a console without progress: never).
  bool line_counter_due = true;

  // Recorded.
  std::size_t process_messages_calls = 0;
  std::vector<std::string> messages;       // information messages, in order
  std::vector<std::string> counter_texts;  // every text the line counter was set to
  std::vector<std::string> events;         // every contact but the pump and the counter

  void ProcessMessages() override;
  void ShowInformation(std::string_view text) override;
  void SetLineCounter(std::string_view text) override;
  bool LineCounterDue() const override { return line_counter_due; }
  void HideLineCounter() override;
  void HideCancelButton() override;
  void SetNormalCursor() override;
  std::string InputText() override;
  std::string OutputText() override;

  // The last counter text, or "" when it was never set.
  std::string LastCounterText() const;

 protected:
  void Record(std::string event) { events.push_back(std::move(event)); }
};

}  // namespace ostrel::testutil
