// codec/sjisconv.h -- JIS, EUC-JP or Shift_JIS text, recognised and turned into Shift_JIS.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::codec {

// The JIS shift state, shared by every TAutoSjisConv and carried from one call to the next for
// the whole run of the program, so that a run of lines behaves like one JIS stream.
inline bool KanjiMode = false;  // two-byte mode
inline bool KanaMode = false;   // half-width katakana mode

// TAutoSjisConv
//
// Decides afresh for every text whether it is JIS (7-bit, plain ASCII included), EUC-JP or
// Shift_JIS, and returns it in Shift_JIS. The text ends at its first NUL. Never fails and
// never reads or writes outside the text.
class TAutoSjisConv {
 public:
  std::string Convert(std::string_view text) const;

  // ConvertInPlace()
  //
  // Convert() on `text` itself, for a caller that goes on with the result in place of the
  // text: no allocation, and a plain ASCII line (the common case) is not touched at all.
  void ConvertInPlace(std::string& text) const;
};

}  // namespace ostrel::codec
