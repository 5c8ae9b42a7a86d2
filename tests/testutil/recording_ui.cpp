/*
 * Records what a pass shows and plays back scripted answers. Most contacts go into one ordered
 * event list, while pump calls and line counter texts are kept apart.
 */
#include "tests/testutil/recording_ui.h"

#include "engine/run_context.h"

namespace ostrel::testutil {

void RecordingUi::ProcessMessages() {
  ++process_messages_calls;
  // Compared after the increment, so the first call is 1 and a setting of 0 matches none. The hook
  // below already sees the cancel request.
  if (process_messages_calls == cancel_on_call) engine::RunContext.CancelRequested = true;
  if (during_messages) during_messages(process_messages_calls);
}

void RecordingUi::ShowInformation(std::string_view text) {
  messages.emplace_back(text);
  Record("information: " + std::string(text));
}

void RecordingUi::SetLineCounter(std::string_view text) { counter_texts.emplace_back(text); }

void RecordingUi::HideLineCounter() { Record("hide line counter"); }

void RecordingUi::HideCancelButton() { Record("hide cancel button"); }

void RecordingUi::SetNormalCursor() { Record("normal cursor"); }

std::string RecordingUi::InputText() { return input_text; }

std::string RecordingUi::OutputText() { return output_text; }

std::string RecordingUi::LastCounterText() const {
  return counter_texts.empty() ? std::string() : counter_texts.back();
}

}  // namespace ostrel::testutil
