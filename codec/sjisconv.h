// codec/sjisconv.h -- JIS, EUC-JP or Shift_JIS text, recognised and turned into Shift_JIS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::codec {

// The JIS shift state, shared by every TAutoSjisConv and carried from one call to the next for
// the whole run of the program, so that a run of lines behaves like one JIS stream. One per
// thread: the workers of a parallel pass each start their part of the file from the state the
// lines before it leave, and hand their own back (engine/parallel_pass.h).
inline thread_local bool KanjiMode = false;  // two-byte mode
inline thread_local bool KanaMode = false;   // half-width katakana mode

// TAutoSjisConv
//
// Decides afresh for every text whether it is JIS (7-bit, plain ASCII included), EUC-JP or
// Shift_JIS, from the bytes before its first NUL, SUB, CR or LF, and returns it in Shift_JIS;
// KanjiMode and KanaMode carry over to the next call. The bytes after a NUL are converted as
// the rest, whatever the class (a NUL itself stays). Never fails and never reads or writes
// outside the text:
// - a row byte without its cell at the very end stays as it is;
// - shift codes and escapes that are removed close up the whole rest of the text, so nothing
//   after a LF is lost.
//
// Example: Convert("\xA4\xA2") == "\x82\xA0" (EUC-JP), Convert("\x1B$B$\"") == "\x82\xA0" with
// KanjiMode left on.
class TAutoSjisConv {
 public:
  std::string Convert(std::string_view text) const;

  // ConvertInPlace()
  //
  // Convert() on `text` itself, for a caller that goes on with the result in place of the
  // text: no allocation, so nothing to throw, and a plain ASCII line (the common case) is not
  // touched at all.
  void ConvertInPlace(std::string& text) const noexcept;

  // ConvertToUtf8()
  //
  // The UTF-8 text that SjisToUtf8() makes of what ConvertInPlace() makes of `text`, in one
  // step: JIS and EUC-JP text goes into UTF-8 straight, one table look-up a character. nullopt
  // when a byte of that Shift_JIS would form no character. The modes move on as in
  // ConvertInPlace() either way. The UTF-8 is written into `storage`, which only grows, so that
  // a caller that keeps it pays for neither an allocation nor its filling per text; the view is
  // valid until `storage` changes. `work` is storage for the steps that change the text as
  // they go (JIS text), likewise kept; its bytes are unspecified after.
  std::optional<std::string_view> ConvertToUtf8(std::string_view text, std::string& work,
                                                std::string& storage) const;

  // LeavesAsIs()
  //
  // True for a text that Convert() returns unchanged, with both modes as they are: a plain
  // ASCII text while neither mode is on. A cheap test, so that a caller can skip copying such
  // a text; false says nothing.
  bool LeavesAsIs(std::string_view text) const noexcept;

  // ScanFor()
  //
  // LeavesAsIs() and, for a text it accepts, whether the text holds the byte `also`, in one
  // scan, for a caller whose own next step acts on that byte: kAsIs, kAsIsWithAlso, or
  // kMayChange where LeavesAsIs() says false. NUL is never plain, so `also` NUL adds nothing.
  enum class Scan { kAsIs, kAsIsWithAlso, kMayChange };
  Scan ScanFor(std::string_view text, char also) const noexcept;
};

}  // namespace ostrel::codec
