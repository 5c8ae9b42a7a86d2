#include "platform/folder_mask.h"

#include <algorithm>
#include <cstddef>

#include "platform/file_system.h"

namespace ostrel::platform {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }

// Length of the UTF-8 sequence that starts at name[i]; 1 for a stray byte.
std::size_t CharacterLength(std::string_view name, std::size_t i) {
  const auto lead = static_cast<unsigned char>(name[i]);
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  length = std::min(length, name.size() - i);
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower_less = [](char x, char y) { return AsciiLower(x) < AsciiLower(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower_less)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower_less)) {
    return false;
  }
  return a < b;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*") return true;
  // Greedy matching with one backtrack point: linear in practice, never exponential.
  std::size_t n = 0, m = 0;
  std::size_t star_mask = std::string_view::npos, star_name = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star_mask = m++;
      star_name = n;
    } else if (m < mask.size() && mask[m] == '?') {
      ++m;
      n += CharacterLength(name, n);
    } else if (m < mask.size() && AsciiLower(mask[m]) == AsciiLower(name[n])) {
      ++m;
      ++n;
    } else if (star_mask != std::string_view::npos) {
      m = star_mask + 1;
      star_name += CharacterLength(name, star_name);
      n = star_name;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::vector<std::string> ListFolder(const std::string& folder, std::string_view mask) {
  std::vector<std::string> names = CurrentFileSystem().ListFiles(folder);
  std::erase_if(names, [mask](const std::string& name) { return !MatchesMask(name, mask); });
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace ostrel::platform
