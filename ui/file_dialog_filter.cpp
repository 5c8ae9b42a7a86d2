#include "ui/file_dialog_filter.h"

namespace ostrel::ui {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string CaseFreePatterns(std::string_view patterns) {
  std::string converted;
  for (char c : patterns) {
    if (c == ';') {
      converted += ' ';
    } else if (IsAsciiLetter(c)) {
      converted += {'[', AsciiLower(c), AsciiUpper(c), ']'};
    } else {
      converted += c;
    }
  }
  return converted;
}

}  // namespace

std::vector<std::string> NameFiltersFromPairs(std::string_view filter) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t bar = filter.find('|', start);
    fields.push_back(filter.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::vector<std::string> name_filters;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    name_filters.push_back(std::string(fields[i]) + " (" + CaseFreePatterns(fields[i + 1]) + ")");
  }
  return name_filters;
}

}  // namespace ostrel::ui
