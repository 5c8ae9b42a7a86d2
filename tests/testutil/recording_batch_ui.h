// tests/testutil/recording_batch_ui.h -- a BatchUi and PathBoxUi without a window: scripted
// answers and hooks, a record of what was shown, in order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_ui.h"
#include "tests/testutil/recording_ui.h"

namespace ostrel::testutil {

// The file pass's contacts go to a RecordingUi, whose fields appear here under the same names;
// the batch run's own contacts are recorded into the same ordered list of events.
class RecordingBatchUi : public batch::BatchUi, public batch::PathBoxUi {
 public:
  RecordingUi pass;

  // Scripted: the texts of the two boxes, and the ProcessMessages() call (from 1) that presses
  // Cancel (0: none).
  std::string& input_text = pass.input_text;
  std::string& output_text = pass.output_text;
  std::size_t& cancel_on_call = pass.cancel_on_call;
  // Scripted: the answer to every confirmation.
  bool answer_yes = false;
  // Scripted: called after each ProcessMessages() with its number, and whenever the file
  // counter is set, with its text; a test changes files or texts there, as a user might.
  std::function<void(std::size_t)> on_process_messages;
  std::function<void(std::string_view)> on_file_counter;

  // Recorded: information messages, every contact but the pump and the counters, in order.
  std::vector<std::string>& messages = pass.messages;
  std::vector<std::string>& events = pass.events;
  std::vector<std::string> questions;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  std::vector<std::string> file_counter_texts;

  void ProcessMessages() override {
    pass.ProcessMessages();
    if (on_process_messages) on_process_messages(pass.process_messages_calls);
  }
  void ShowInformation(std::string_view text) override { pass.ShowInformation(text); }
  // The counter is recorded as an event only when it is reset to "0" at the end of a run.
  void SetLineCounter(std::string_view text) override {
    pass.SetLineCounter(text);
    if (text == "0") Record("line counter 0");
  }
  void HideLineCounter() override { pass.HideLineCounter(); }
  void HideCancelButton() override { pass.HideCancelButton(); }
  void SetNormalCursor() override { pass.SetNormalCursor(); }
  std::string InputText() override { return input_text; }
  std::string OutputText() override { return output_text; }

  bool AskYesNo(std::string_view text) override {
    questions.emplace_back(text);
    Record("question: " + std::string(text));
    return answer_yes;
  }
  void ShowWarning(std::string_view text) override {
    warnings.emplace_back(text);
    Record("warning: " + std::string(text));
  }
  void ShowError(std::string_view text) override {
    errors.emplace_back(text);
    Record("error: " + std::string(text));
  }
  // Counted apart: most runs of the tests use the built-in settings, whose separator is empty.
  void WarnOfUnprotectedBodies() override { ++unprotected_body_warnings; }
  std::size_t unprotected_body_warnings = 0;
  void SetBusyCursor() override { Record("busy cursor"); }
  void ShowLineCounter() override { Record("show line counter"); }
  void ShowCancelButton() override { Record("show cancel button"); }
  void SetFileCounter(std::string_view text) override {
    file_counter_texts.emplace_back(text);
    if (on_file_counter) on_file_counter(text);
  }
  void ShowFileCounter() override { Record("show file counter"); }
  void HideFileCounter() override { Record("hide file counter"); }
  void PlaySound(const std::string& path) override { Record("sound: " + path); }
  void OpenInShell(const std::string& target, const std::string& working_folder) override {
    Record("open: " + target + " in " + working_folder);
  }

  std::string PathText(batch::PathBox box) override {
    return box == batch::PathBox::ComboBox1 ? input_text : output_text;
  }
  void ReplacePathItems(batch::PathBox box, const std::vector<std::string>& items) override {
    std::string event = box == batch::PathBox::ComboBox1 ? "ComboBox1:" : "ComboBox2:";
    for (const std::string& item : items) event += " [" + item + "]";
    Record(event);
  }

 private:
  void Record(std::string event) { events.push_back(std::move(event)); }
};

}  // namespace ostrel::testutil
