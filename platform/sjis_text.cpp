/*
 * Converts whole texts through the program's own code page 932 table. The two strict functions
 * give a result only when the whole text converts. Utf8ToSjis() looks for the culprit only after a
 * failure, so a good text is converted once; SjisToUtf8Escaped() goes character by character, so
 * that one bad byte spoils nothing else.
 */
#include "platform/sjis_text.h"

#include <cstdio>

#include "bytes/bytes.h"
#include "charset/table_charsets.h"

namespace ostrel::platform {

using charset::AppendCp932AsUtf8;
using charset::AppendUtf8AsCp932;

std::optional<std::string> Utf8ToSjis(std::string_view utf8, std::string* refused) {
  std::string out;
  out.reserve(utf8.size());
  if (AppendUtf8AsCp932(utf8, out)) return out;
  if (refused != nullptr) {
    // Find the first character that does not convert, to name it.
    for (std::size_t i = 0; i < utf8.size();) {
      const std::size_t length = bytes::Utf8SequenceLength(utf8, i);
      std::string ignored;
      if (!AppendUtf8AsCp932(utf8.substr(i, length), ignored)) {
        *refused = std::string(utf8.substr(i, length));
        break;
      }
      i += length;
    }
  }
  return std::nullopt;
}

std::optional<std::string> SjisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  if (AppendCp932AsUtf8(sjis, out)) return out;
  return std::nullopt;
}

std::string SjisToUtf8Escaped(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  std::size_t i = 0;
  while (i < sjis.size()) {
    const bool pair =
        bytes::IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size();
    const std::size_t length = pair ? 2 : 1;
    // When a pair does not convert, only its first byte is escaped and the second is tried again
    // by itself: 81 20 gives "\x81" and a space.
    if (AppendCp932AsUtf8(sjis.substr(i, length), out)) {
      i += length;
      continue;
    }
    // Backslash, "x", two digits and the terminating zero. The cast below keeps a negative char
    // from printing as eight digits.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(sjis[i]));
    out += escaped;
    ++i;
  }
  return out;
}

}  // namespace ostrel::platform
