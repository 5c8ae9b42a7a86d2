/*
 * Shows the messages and counters of a run on standard error. Setting a counter only stores its
 * text; drawing happens in ProcessMessages() and SetFileCounter(), limited by a period. The status
 * line has no line break, so a message or a hidden counter erases it first.
 */
#include "cli/console_ui.h"

#include <cstdio>

#include "cli/console_platform.h"
#include "engine/run_context.h"
#include "platform/interruption.h"
#include "platform/message_text.h"

namespace ostrel::cli {
namespace {

constexpr std::chrono::milliseconds kProgressPeriod{200};

void WriteError(std::string_view bytes) { WriteStandardError(bytes); }

}  // namespace

ConsoleUi::ConsoleUi(std::string input_text, std::string output_text, bool append, bool progress)
    : input_text_(std::move(input_text)),
      output_text_(std::move(output_text)),
      append_(append),
      progress_(progress) {}

std::string UnprotectedBodiesWarning() {
  return Message(
      "警告: HonbunFLAG が 1 で HonbunSep が空のため、本文の行は保護されません"
      "（--set HonbunSep=区切り行 で指定してください）");
}

void ConsoleUi::WarnOfUnprotectedBodies() { Print(UnprotectedBodiesWarning()); }

void ConsoleUi::ProcessMessages() {
  // The flag is only ever raised here, so a cancel requested elsewhere is not undone.
  if (platform::InterruptionRequested) engine::RunContext.CancelRequested = true;
  DrawProgressWhenDue();
}

void ConsoleUi::HideLineCounter() {
  line_counter_shown_ = false;
  // This erases the whole status line; a file counter still shown returns with the next draw.
  ClearProgress();
}

bool ConsoleUi::AskYesNo(std::string_view text) {
  Print(text);
  Print(append_ ? Message("-> はい (--append)") : Message("-> いいえ (追加するには --append)"));
  return append_;
}

void ConsoleUi::SetFileCounter(std::string_view text) {
  file_counter_.assign(text);
  DrawProgressWhenDue();
}

void ConsoleUi::HideFileCounter() {
  file_counter_shown_ = false;
  ClearProgress();
}

void ConsoleUi::Print(std::string_view text) {
  ClearProgress();
  std::string line;
  line.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i];
  }
  line += '\n';
  WriteError(line);
}

void ConsoleUi::DrawProgressWhenDue() {
  if (!progress_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_draw_) return;
  // The period starts even if nothing is drawn below, so a counter shown just afterwards may wait
  // up to 200 ms.
  next_draw_ = now + kProgressPeriod;
  std::string status;
  if (file_counter_shown_) status += file_counter_;
  if (line_counter_shown_ && !line_counter_.empty()) {
    if (!status.empty()) status += "  ";
    status += line_counter_;
  }
  if (status.empty()) return;
  // CR returns to the start of the line, and the escape sequence erases what a longer earlier
  // status left behind.
  WriteError("\r" + status + "\x1b[K");
  std::fflush(stderr);
  progress_drawn_ = true;
}

void ConsoleUi::ClearProgress() {
  // Without --progress nothing is ever drawn, so no escape sequence reaches a redirected standard
  // error.
  if (!progress_drawn_) return;
  WriteError("\r\x1b[K");
  progress_drawn_ = false;
}

}  // namespace ostrel::cli
