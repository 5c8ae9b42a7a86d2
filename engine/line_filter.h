// engine/line_filter.h -- the steps of one line, the same in every pass.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "codec/rfc2047.h"
#include "codec/sjisconv.h"
#include "engine/keep_rules.h"
#include "engine/run_context.h"
#include "engine/utf8_lines.h"

namespace ostrel::engine {

// LineFilter
//
// A line as read through the conversions the settings ask for (JisSjis, MIME_DECODE, MIMEALL,
// UTF8OUT) and the keep rules (ClassifyLine), with the storage those steps reuse from line to
// line. One per thread: a parallel pass gives each worker its own.
class LineFilter {
 public:
  explicit LineFilter(const codec::TAutoSjisConv& AutoSjisConv1) : convert_(AutoSjisConv1) {}

  // `stop` is asked within a long line's MIMEALL decoding (Rfc2047Decoder::StopWithinLongLines);
  // a line whose decoding it ended is dropped unclassified, for the caller to cancel.
  void StopWithinLongLines(const std::function<bool()>& stop);

  // Pass()
  //
  // Appends `read` (converted) to context.OutputLines or drops it, updating the position flags
  // of `context` and this thread's JIS shift state. True for a line the progress counts; false
  // also for a line whose decoding was stopped.
  bool Pass(std::string_view read, RunContextRecord& context);

  // The last line passed as the rules saw it, given `read`, the view that Pass() got for it
  // (which the caller may have kept elsewhere meanwhile): the pass's CarryLine.
  std::string_view LastLine(std::string_view read) const { return last_converted_.value_or(read); }

 private:
  // The line as the rules see it: converted as the switches ask, into storage of this
  // filter's when a step changes it; else the line as read, uncopied.
  std::string_view Converted(std::string_view read);

  const codec::TAutoSjisConv& convert_;
  std::string converted_;
  std::string lower_line_;
  KeepRules rules_;
  codec::Rfc2047Decoder any_charset_words_;
  Utf8Lines utf8_lines_;
  std::optional<std::string_view> last_converted_;  // the last line, when a step changed it
  bool stopped_ = false;  // the stop said true during this line's decoding
};

}  // namespace ostrel::engine
