// ui/file_dialog_filter.h -- a "description|pattern|..." filter as file-dialog name filters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel::ui {

// One name filter of a file dialog: "description (patterns)".
struct NameFilter {
  std::string description;
  std::string patterns;  // separated by blanks
  bool operator==(const NameFilter&) const = default;
};

// NameFiltersFromPairs()
//
// Turns a filter of "|"-separated pairs (a description shown to the user, then its patterns
// separated by ";") into name filters. Letters in the patterns become "[xX]" classes, so that
// the file system's case does not matter. A description without its pattern (an odd last
// field) is dropped.
// Example: "Text(*.txt)|*.TXT" -> {{"Text(*.txt)", "*.[tT][xX][tT]"}}
std::vector<NameFilter> NameFiltersFromPairs(std::string_view filter);

}  // namespace ostrel::ui
