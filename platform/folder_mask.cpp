/*
 * Lists a folder's names, drops those the mask refuses and sorts the rest, since the file system
 * gives them in no particular order. The matcher remembers only the last star it met.
 */
#include "platform/folder_mask.h"

#include <algorithm>
#include <cstddef>

#include "bytes/bytes.h"
#include "platform/file_system.h"

namespace ostrel::platform {
namespace {

using bytes::AsciiLower;
using bytes::Utf8SequenceLength;

// Byte order settles names equal but for case, such as "A.log" and "a.log"; otherwise std::sort
// could leave them either way round.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  if (bytes::LessIgnoringAsciiCase(a, b)) return true;
  if (bytes::LessIgnoringAsciiCase(b, a)) return false;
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
      n += Utf8SequenceLength(name, n);
    } else if (m < mask.size() && AsciiLower(mask[m]) == AsciiLower(name[n])) {
      ++m;
      ++n;
    } else if (star_mask != std::string_view::npos) {
      // The last star takes one more character and matching resumes after it: for "aab" with
      // "*ab", "b" fails against the second "a", so the star takes the first "a" and "ab" then
      // matches.
      m = star_mask + 1;
      star_name += Utf8SequenceLength(name, star_name);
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
