// Convert on a run of lines from one input, so the shift state carries from line to line.
// The first byte sets KanjiMode (bit 0) and KanaMode (bit 1); the rest is split at CR bytes,
// as the file pass splits a file. Every line: never longer, and the same bytes and flags as the
// rules read one step at a time. That reference is quadratic, so it checks lines of up to 1 KiB.
// ConvertToUtf8 from the same flags: what SjisToUtf8 makes of the result, and the same flags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/sjisconv.h"
#include "codec/utf8_text.h"
#include "tests/testutil/convert_reference.h"
#include "tests/testutil/program_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ostrel::testutil::ResetProgramState();
  ostrel::codec::KanjiMode = (data[0] & 1) != 0;
  ostrel::codec::KanaMode = (data[0] & 2) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const ostrel::codec::TAutoSjisConv converter;
  std::string storage, work, utf8;
  for (;;) {
    const std::size_t cr = rest.find('\r');
    const std::string_view text = rest.substr(0, cr);
    ostrel::testutil::ShiftState state{.kanji = ostrel::codec::KanjiMode,
                                       .kana = ostrel::codec::KanaMode};
    const std::string converted = converter.Convert(text);
    if (converted.size() > text.size()) __builtin_trap();  // it never grows
    const ostrel::testutil::ShiftState after{.kanji = ostrel::codec::KanjiMode,
                                             .kana = ostrel::codec::KanaMode};
    ostrel::codec::KanjiMode = state.kanji;
    ostrel::codec::KanaMode = state.kana;
    const auto direct = converter.ConvertToUtf8(text, work, storage);
    const bool converts = ostrel::codec::SjisToUtf8(converted, utf8);
    if (direct.has_value() != converts || (converts && *direct != utf8) ||
        ostrel::codec::KanjiMode != after.kanji || ostrel::codec::KanaMode != after.kana) {
      __builtin_trap();
    }
    if (text.size() <= 1024 &&
        (converted != ostrel::testutil::ReferenceConvert(std::string(text), state) ||
         state.kanji != ostrel::codec::KanjiMode || state.kana != ostrel::codec::KanaMode)) {
      __builtin_trap();
    }
    if (cr == std::string_view::npos) break;
    rest.remove_prefix(cr + 1);
  }
  return 0;
}
