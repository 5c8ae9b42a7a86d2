#include "engine/line_filter.h"

#include "codec/mime.h"
#include "engine/filter_settings.h"
#include "engine/keep_rules.h"

namespace ostrel::engine {

void LineFilter::StopWithinLongLines(const std::function<bool()>& stop) {
  // Either decoder may be the one stopped; the line then goes nowhere.
  const auto noted = [this, stop] {
    if (stop()) stopped_ = true;
    return stopped_;
  };
  any_charset_words_.StopWithinLongLines(noted);
  utf8_lines_.StopWithinLongLines(noted);
}

bool LineFilter::Pass(std::string_view read, RunContextRecord& context) {
  stopped_ = false;
  // LowerLine is a copy of the line as read, not as converted.
  const std::string_view line = Converted(read);
  if (stopped_) return false;
  return rules_.ClassifyLine(line, read, lower_line_, context);
}

std::string_view LineFilter::Converted(std::string_view read) {
  last_converted_.reset();
  if (!FilterSettings.JisSjis && !FilterSettings.MIME_DECODE) return read;
  // Most lines are plain ASCII without a '=': no step changes them (an encoded word begins
  // with "=?"), so they are not copied. One scan tells, and tells the JIS steps whether they
  // have anything to do.
  const char decoded_at = FilterSettings.MIME_DECODE ? '=' : '\0';
  bool ascii = false;  // plain ASCII that the JIS steps leave as it is
  if (FilterSettings.JisSjis) {
    const codec::TAutoSjisConv::Scan scan = convert_.ScanFor(read, decoded_at);
    if (scan == codec::TAutoSjisConv::Scan::kAsIs) return read;
    ascii = scan == codec::TAutoSjisConv::Scan::kAsIsWithAlso;
  } else if (read.find(decoded_at) == std::string_view::npos) {
    return read;
  }
  if (FilterSettings.UTF8OUT) {
    last_converted_ = utf8_lines_.Converted(read, ascii, convert_);
    return last_converted_.value_or(read);
  }
  converted_.assign(read);
  if (FilterSettings.JisSjis && !ascii) convert_.ConvertInPlace(converted_);
  if (FilterSettings.MIME_DECODE) {
    if (FilterSettings.MIMEALL) {
      any_charset_words_.DecodeInPlace(converted_);
    } else {
      codec::DecodeEncodedWordsInPlace(converted_);
    }
  }
  last_converted_ = converted_;
  return converted_;
}

}  // namespace ostrel::engine
