// ui/file_dialog_filter.h -- a "description|pattern|..." filter as file-dialog name filters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel::ui {

// NameFiltersFromPairs()
//
// Turns a filter of "|"-separated pairs (a description shown to the user, then its patterns
// separated by ";") into name filters of the form "description (pattern pattern)". Letters in
// the patterns become "[xX]" classes, so that the file system's case does not matter. A
// description without its pattern (an odd last field) is dropped.
// Example: "Text(*.txt)|*.TXT" -> {"Text(*.txt) (*.[tT][xX][tT])"}
std::vector<std::string> NameFiltersFromPairs(std::string_view filter);

}  // namespace ostrel::ui
