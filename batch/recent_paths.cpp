#include "batch/recent_paths.h"

#include <algorithm>

#include "bytes/bytes.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/text_lines.h"

namespace ostrel::batch {
namespace {

using bytes::EqualIgnoringAsciiCase;

}  // namespace

std::vector<std::string>& RecentPaths(PathBox box) {
  return box == PathBox::ComboBox1 ? RecentInputPaths : RecentOutputPaths;
}

void MoveToFront(std::vector<std::string>& list, const std::string& text) {
  const auto found = std::ranges::find_if(
      list, [&text](const std::string& entry) { return EqualIgnoringAsciiCase(entry, text); });
  if (found != list.end()) {
    // The entries above the found one move down one place over it; the count stays.
    std::move_backward(list.begin(), found, std::next(found));
  } else {
    // Grows up to the capacity; beyond it the entry at the last place drops out, and entries
    // past the capacity (from a longer file) stay where they are.
    const auto moved = static_cast<std::ptrdiff_t>(std::min(list.size(), kRecentPathPlaces - 1));
    if (list.size() < kRecentPathPlaces) list.emplace_back();
    std::move_backward(list.begin(), list.begin() + moved, list.begin() + moved + 1);
  }
  list.front() = text;
}

void LoadRecentPaths(PathBoxUi& ui) {
  platform::FileSystem& files = platform::CurrentFileSystem();
  for (const auto& [box, name] : {std::pair{PathBox::ComboBox1, kRecentInputFile},
                                  std::pair{PathBox::ComboBox2, kRecentOutputFile}}) {
    const std::string path = platform::DataFilePath(name);
    if (files.FileExists(path)) {
      RecentPaths(box) = platform::ReadLineList(path);
      ui.ReplacePathItems(box, RecentPaths(box));
    } else {
      platform::WriteWholeFile(path, "");
      RecentPaths(box).clear();
    }
  }
}

void RememberPath(PathBox box, std::string_view fileName, PathBoxUi& ui) {
  std::vector<std::string>& list = RecentPaths(box);
  MoveToFront(list, ui.PathText(box));
  ui.ReplacePathItems(box, list);
  platform::WriteLineList(platform::DataFilePath(fileName), list);
}

}  // namespace ostrel::batch
