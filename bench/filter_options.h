// bench/filter_options.h -- the options that set the filter's switches, shared by the bench
// programs: --jis-sjis, --mime-decode, --mimeall and --separator LINE (or --separator=LINE,
// LINE taken as Shift_JIS bytes as given).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/filter_settings.h"

namespace ostrel::bench {

// TakeFilterOption()
//
// True when argv[i] is one of the options, which it applies to FilterSettings (the separator to
// `separator`, for the caller to check it was given); `i` then stands on the option's last word.
inline bool TakeFilterOption(int argc, char** argv, int& i, std::optional<std::string>& separator) {
  const std::string_view arg = argv[i];
  constexpr std::string_view kSeparatorIs = "--separator=";
  if (arg == "--jis-sjis") {
    engine::FilterSettings.JisSjis = true;
  } else if (arg == "--mime-decode") {
    engine::FilterSettings.MIME_DECODE = true;
  } else if (arg == "--mimeall") {
    engine::FilterSettings.MIMEALL = true;
  } else if (arg == "--separator" && i + 1 < argc) {
    separator = argv[++i];
  } else if (arg.starts_with(kSeparatorIs)) {
    separator = std::string(arg.substr(kSeparatorIs.size()));
  } else {
    return false;
  }
  return true;
}

}  // namespace ostrel::bench
