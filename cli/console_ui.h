// cli/console_ui.h -- the Start command's window contacts on a terminal.
//
// Messages go to standard error as UTF-8, each followed by a line break; the append question
// is answered by --append. The cursor, the sound and the shell have no console form. With
// progress on, the file and line counters are drawn on one line of standard error a few times
// a second while they are shown.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "batch/batch_ui.h"

namespace ostrel::cli {

// The warning that body lines are not protected, with the option that mends it.
std::string UnprotectedBodiesWarning();

class ConsoleUi final : public batch::BatchUi {
 public:
  ConsoleUi(std::string input_text, std::string output_text, bool append, bool progress);

  void ProcessMessages() override;
  void ShowInformation(std::string_view text) override { Print(text); }
  void SetLineCounter(std::string_view text) override { line_counter_.assign(text); }
  bool LineCounterDue() const override { return progress_; }
  void HideLineCounter() override;
  void HideCancelButton() override {}
  void SetNormalCursor() override {}
  std::string InputText() override { return input_text_; }
  std::string OutputText() override { return output_text_; }

  bool AskYesNo(std::string_view text) override;
  void ShowWarning(std::string_view text) override { Print(text); }
  void ShowError(std::string_view text) override { Print(text); }
  void WarnOfUnprotectedBodies() override;
  void SetBusyCursor() override {}
  void ShowLineCounter() override { line_counter_shown_ = true; }
  void ShowCancelButton() override {}
  void SetFileCounter(std::string_view text) override;
  void ShowFileCounter() override { file_counter_shown_ = true; }
  void HideFileCounter() override;
  // The command line plays no sound and opens nothing.
  void PlaySound(const std::string&) override {}
  void OpenInShell(const std::string&, const std::string&) override {}

 private:
  // Writes a message on a line of its own, with its CR LF line breaks as the console's.
  void Print(std::string_view text);
  // Draws the counters that are shown, at most once per period.
  void DrawProgressWhenDue();
  void ClearProgress();

  const std::string input_text_;
  const std::string output_text_;
  const bool append_;
  const bool progress_;
  std::string line_counter_;
  std::string file_counter_;
  bool line_counter_shown_ = false;
  bool file_counter_shown_ = false;
  bool progress_drawn_ = false;
  std::chrono::steady_clock::time_point next_draw_{};
};

}  // namespace ostrel::cli
