/*
 * Cuts a filter string at "|", takes the fields two at a time as description and patterns, and
 * rewrites the patterns so that their ASCII letters match in either case.
 */
#include "ui/file_dialog_filter.h"

#include "bytes/bytes.h"

namespace ostrel::ui {
namespace {

using bytes::AsciiLower;
using bytes::AsciiUpper;

// "*.*" matches every name, with or without a dot, as in a folder run's listing.
std::string CaseFreePattern(std::string_view pattern) {
  if (pattern == "*.*") return "*";
  std::string converted;
  for (char c : pattern) {
    if (bytes::IsAsciiLetter(static_cast<unsigned char>(c))) {
      converted += {'[', AsciiLower(c), AsciiUpper(c), ']'};
    } else {
      converted += c;
    }
  }
  return converted;
}

// Returns views into `text`, which must outlive them. An empty text gives one empty field, so the
// result is never empty. At the last field `end` is npos, and substr() cuts the oversized length
// down to what is left: "a;b" gives "a" and "b", "a;" gives "a" and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::string CaseFreePatterns(std::string_view patterns) {
  std::string converted;
  for (std::string_view pattern : Split(patterns, ';')) {
    if (!converted.empty()) converted += ' ';
    converted += CaseFreePattern(pattern);
  }
  return converted;
}

}  // namespace

std::vector<NameFilter> NameFiltersFromPairs(std::string_view filter) {
  const std::vector<std::string_view> fields = Split(filter, '|');
  std::vector<NameFilter> name_filters;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    name_filters.push_back({std::string(fields[i]), CaseFreePatterns(fields[i + 1])});
  }
  return name_filters;
}

}  // namespace ostrel::ui
