/*
 * Finds a code page in two steps: the fixed table first, then the number written in the name
 * itself. The table must come first, since it holds names whose number is missing or is not the
 * code page, such as "windows-31j" for 932. Nothing here asks Windows whether the code page is
 * installed.
 */
#include "platform/windows_code_pages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "bytes/bytes.h"

namespace ostrel::platform {
namespace {

struct CharsetCodePage {
  std::string_view name;  // lower case
  unsigned code_page;
};

// Searched from the top with an exact comparison against a lowered name, so an entry with a
// capital letter would never be found.
constexpr std::array kCharsets = std::to_array<CharsetCodePage>({
    {"us-ascii", 20127},    {"ascii", 20127},      {"utf-8", 65001},        {"utf8", 65001},
    {"utf-7", 65000},       {"cp932", 932},        {"shift_jis", 932},      {"shift-jis", 932},
    {"sjis", 932},          {"x-sjis", 932},       {"ms_kanji", 932},       {"csshiftjis", 932},
    {"windows-31j", 932},   {"ms932", 932},        {"euc-jp-ms", 20932},    {"euc-jp", 20932},
    {"eucjp", 20932},       {"x-euc-jp", 20932},   {"iso-2022-jp", 50220},  {"csiso2022jp", 50220},
    {"iso-8859-1", 28591},  {"latin1", 28591},     {"iso-8859-2", 28592},   {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},  {"iso-8859-5", 28595}, {"iso-8859-6", 28596},   {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},  {"iso-8859-9", 28599}, {"iso-8859-13", 28603},  {"iso-8859-15", 28605},
    {"koi8-r", 20866},      {"koi8-u", 21866},     {"gb2312", 936},         {"gbk", 936},
    {"cp936", 936},         {"gb18030", 54936},    {"hz-gb-2312", 52936},   {"big5", 950},
    {"cp950", 950},         {"euc-kr", 949},       {"ks_c_5601-1987", 949}, {"cp949", 949},
    {"iso-2022-kr", 50225}, {"euc-cn", 936},       {"tis-620", 874},        {"windows-874", 874},
    {"utf-16", 1200},       {"utf-16le", 1200},    {"utf-16be", 1201},
});

// "windows-1252", "cp1252", "ibm437": the number is the code page.
std::optional<unsigned> NumberedCodePage(std::string_view name) {
  // At most one prefix can fit a name, as none of them begins with another; "x-cp1250" is
  // therefore not caught by "cp".
  for (const std::string_view prefix : {"windows-", "cp", "ibm", "x-cp"}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = name.substr(prefix.size());
    unsigned code_page = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code_page);
    // The digits must reach the end of the name: "cp1252" gives 1252, while "windows-31x" stops at
    // the "x" and is refused. A bare "cp" and a number too large for unsigned are refused too.
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
      return code_page;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<unsigned> CodePageOfCharset(std::string_view name) {
  std::string lowered(name);
  // Lowers ASCII letters only, which serves both the table and the prefixes.
  std::ranges::transform(lowered, lowered.begin(), bytes::AsciiLower);
  for (const CharsetCodePage& entry : kCharsets) {
    if (entry.name == lowered) return entry.code_page;
  }
  // A number is returned as it stands, without a range check: "cp99999" gives 99999.
  return NumberedCodePage(lowered);
}

}  // namespace ostrel::platform
