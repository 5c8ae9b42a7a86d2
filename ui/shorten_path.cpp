/*
 * Shortens a path by splitting it at the separator, putting the ellipsis over the second part and
 * rejoining the parts after each removal until the result fits.
 */
#include "ui/shorten_path.h"

#include <vector>

namespace ostrel::ui {
namespace {

// A negative limit fits nothing; testing it first keeps the cast from turning it into a huge size.
bool Fits(std::string_view text, int limit) {
  return limit >= 0 && text.size() <= static_cast<std::size_t>(limit);
}

std::vector<std::string_view> Split(std::string_view path, std::string_view separator) {
  std::vector<std::string_view> parts;
  // find() matches an empty separator without moving `start`, so the loop below would never end.
  if (separator.empty()) return {path};
  std::size_t start = 0;
  for (std::size_t found; (found = path.find(separator, start)) != std::string_view::npos;
       start = found + separator.size()) {
    parts.push_back(path.substr(start, found - start));
  }
  parts.push_back(path.substr(start));
  return parts;
}

std::string Join(const std::vector<std::string_view>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

}  // namespace

std::string ShortenPath(std::string_view path, std::string_view separator,
                        std::string_view ellipsis, int limit) {
  if (Fits(path, limit)) return std::string(path);
  std::vector<std::string_view> parts = Split(path, separator);
  if (parts.size() < 3) return std::string(path);
  parts[1] = ellipsis;
  std::string shortened = Join(parts, separator);
  while (!Fits(shortened, limit) && parts.size() > 3) {
    // Index 2 is the part right after the ellipsis, so the first and last parts survive.
    parts.erase(parts.begin() + 2);
    shortened = Join(parts, separator);
  }
  return shortened;
}

}  // namespace ostrel::ui
