/*
 * Maps a mail charset name to a Windows code page number through one table built at compile time.
 * A lookup first turns the name into its CharsetNameKey() form and then searches the table by
 * halves, so the entries must hold names in that same form and in byte order. The listing function
 * hands out the same table, so the two cannot disagree.
 */
#include "charset/windows_code_pages.h"

#include <algorithm>
#include <array>
#include <string>

#include "charset/charset_name.h"

namespace ostrel::charset {
namespace {

// By CharsetNameKey(), in byte order. Where glibc's charset and the code page differ (GB2312
// and GBK, EUC-JP and code page 51932, ...), the code page is the one Windows mail programs
// read the name with.
constexpr std::array kCodePages = std::to_array<CharsetCodePage>({
    {"ANSI_X3.4-1968", 20127},
    {"ASCII", 20127},
    {"ASMO-708", 708},
    {"BIG5", 950},
    {"CP1250", 1250},
    {"CP1251", 1251},
    {"CP1252", 1252},
    {"CP1253", 1253},
    {"CP1254", 1254},
    {"CP1255", 1255},
    {"CP1256", 1256},
    {"CP1257", 1257},
    {"CP1258", 1258},
    {"CP866", 866},
    {"CP874", 874},
    {"CP875", 875},
    {"CP936", 936},
    {"CP949", 949},
    {"CP950", 950},
    {"CSISO2022JP", 50220},  // not in wine 8
    {"CSISO2022KR", 50225},
    {"EUC-CN", 936},
    {"EUC-JP", 51932},  // not in wine 8
    {"EUC-KR", 51949},
    {"GB18030", 54936},
    {"GB2312", 936},
    {"GBK", 936},
    {"IBM037", 37},
    {"IBM1026", 1026},
    {"IBM1047", 1047},
    {"IBM1140", 1140},
    {"IBM1141", 1141},
    {"IBM1142", 1142},
    {"IBM1143", 1143},
    {"IBM1144", 1144},
    {"IBM1145", 1145},
    {"IBM1146", 1146},
    {"IBM1147", 1147},
    {"IBM1148", 1148},
    {"IBM1149", 1149},
    {"IBM437", 437},
    {"IBM500", 500},
    {"IBM775", 775},
    {"IBM850", 850},
    {"IBM852", 852},
    {"IBM855", 855},
    {"IBM857", 857},
    {"IBM858", 858},
    {"IBM860", 860},
    {"IBM861", 861},
    {"IBM862", 862},
    {"IBM863", 863},
    {"IBM864", 864},
    {"IBM865", 865},
    {"IBM866", 866},
    {"IBM869", 869},
    {"IBM870", 870},
    {"IBM875", 875},
    {"ISO-2022-JP", 50220},  // not in wine 8
    {"ISO-2022-KR", 50225},
    {"ISO-8859-1", 28591},
    {"ISO-8859-13", 28603},
    {"ISO-8859-15", 28605},
    {"ISO-8859-2", 28592},
    {"ISO-8859-3", 28593},
    {"ISO-8859-4", 28594},
    {"ISO-8859-5", 28595},
    {"ISO-8859-6", 28596},
    {"ISO-8859-7", 28597},
    {"ISO-8859-8", 28598},
    {"ISO-8859-9", 28599},
    {"JOHAB", 1361},
    {"KOI8-R", 20866},
    {"KOI8-U", 21866},
    {"LATIN1", 28591},
    {"MAC", 10000},
    {"MACINTOSH", 10000},
    {"TIS-620", 874},
    {"UHC", 949},
    {"UJIS", 51932},  // not in wine 8
    {"US-ASCII", 20127},
    {"UTF-7", 65000},
    {"UTF-8", 65001},
    {"UTF8", 65001},
    {"WINDOWS-1250", 1250},
    {"WINDOWS-1251", 1251},
    {"WINDOWS-1252", 1252},
    {"WINDOWS-1253", 1253},
    {"WINDOWS-1254", 1254},
    {"WINDOWS-1255", 1255},
    {"WINDOWS-1256", 1256},
    {"WINDOWS-1257", 1257},
    {"WINDOWS-1258", 1258},
    {"WINDOWS-874", 874},
});

// The binary search below relies on this order, which is that of bytes and not of numbers:
// "ISO-8859-13" stands before "ISO-8859-2" because '1' sorts before '2'. An entry put in the wrong
// place stops the build here.
static_assert(std::ranges::is_sorted(kCodePages, {}, &CharsetCodePage::name));

}  // namespace

std::optional<unsigned> WindowsCodePage(std::string_view name) {
  const std::string key = CharsetNameKey(name);
  const auto* found =
      std::ranges::lower_bound(kCodePages, std::string_view(key), {}, &CharsetCodePage::name);
  // lower_bound() gives the first entry not less than the key, so a miss still lands on a
  // neighbour: the key "CP1259" would stop at "CP866". Hence the comparison of names, and before
  // it the test for end(), which a key after the last entry yields and which must not be
  // dereferenced.
  if (found == kCodePages.end() || found->name != key) return std::nullopt;
  return found->code_page;
}

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const CharsetCodePage> CharsetCodePages() { return kCodePages; }

}  // namespace ostrel::charset
