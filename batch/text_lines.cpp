/*
 * Reads a file in blocks and passes each line, without its CR LF, CR or LF, to a callback, joining
 * lines that cross a block border.
 */
#include "batch/text_lines.h"

#include <memory>

#include "platform/file_system.h"

namespace ostrel::batch {

void ForEachLineOfFile(const std::string& path,
                       const std::function<void(std::string_view)>& on_line) {
  constexpr std::size_t kBlockSize = 256 * 1024;
  std::unique_ptr<platform::InputFile> file = platform::CurrentFileSystem().OpenForReading(path);
  std::string block(kBlockSize, '\0');
  std::string open_line;        // the start of a line that continues in the next block
  bool skip_next_lf = false;    // the last block ended with a CR, which an LF may complete
  while (const std::size_t got = file->Read(block.data(), block.size())) {
    std::string_view rest(block.data(), got);
    if (skip_next_lf && rest.front() == '\n') rest.remove_prefix(1);
    skip_next_lf = false;
    for (;;) {
      const std::size_t end = rest.find_first_of("\r\n");
      if (end == std::string_view::npos) {
        open_line.append(rest);
        break;
      }
      // The callback's view points into `block` or `open_line`, both reused afterwards, so it
      // holds only during the call.
      if (open_line.empty()) {
        on_line(rest.substr(0, end));
      } else {
        open_line.append(rest.substr(0, end));
        on_line(open_line);
        open_line.clear();
      }
      const bool cr = rest[end] == '\r';
      rest.remove_prefix(end + 1);
      // Tested before the LF is removed: after it, a block ending in "a\r\n" would also set the
      // flag, and an empty line opening the next block would be lost.
      if (cr && rest.empty()) skip_next_lf = true;
      if (cr && !rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
    }
  }
  // A last line without a line end still counts; a final line end adds no empty line.
  if (!open_line.empty()) on_line(open_line);
}

}  // namespace ostrel::batch
