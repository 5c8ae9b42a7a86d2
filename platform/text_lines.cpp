/*
 * Reads and writes line lists through the current file system. ForEachLineOfFile() does the
 * splitting, one byte at a time with its state kept across blocks, and ReadLineList() only
 * collects what it is handed.
 */
#include "platform/text_lines.h"

#include <memory>

#include "platform/file_system.h"

namespace ostrel::platform {

std::optional<LineEnd> ForEachLineOfFile(const std::string& path,
                                         const std::function<void(std::string_view)>& on_line) {
  std::unique_ptr<InputFile> in = CurrentFileSystem().OpenForReading(path);
  std::string block(std::size_t{64} * 1024, '\0');
  std::string line;
  bool after_cr = false;  // the last byte seen was a CR, so an LF now ends nothing more
  bool pending = false;   // `line` holds bytes, or an empty line has begun
  std::optional<LineEnd> first_break;
  while (const std::size_t got = in->Read(block.data(), block.size())) {
    for (std::size_t i = 0; i < got; ++i) {
      const char c = block[i];
      // The second half of a CR LF, whose CR has already ended the line. As after_cr outlives the
      // block, this also holds when CR is the last byte of one block and LF the first of the next.
      if (c == '\n' && after_cr) {
        after_cr = false;
        continue;
      }
      after_cr = c == '\r';
      if (c == '\r' || c == '\n') {
        if (!first_break) first_break = c == '\r' ? LineEnd::kCrLf : LineEnd::kLf;
        on_line(line);
        line.clear();
        pending = false;
      } else {
        line.push_back(c);
        pending = true;
      }
    }
  }
  // A last line without a break. After "a\n" nothing is pending, so no empty line follows.
  if (pending) on_line(line);
  return first_break;
}

std::vector<std::string> ReadLineList(const std::string& path) {
  std::vector<std::string> lines;
  ForEachLineOfFile(path, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void WriteLineList(const std::string& path, const std::vector<std::string>& lines) {
  std::unique_ptr<OutputFile> out = CurrentFileSystem().ReplaceFile(path);
  for (const std::string& line : lines) {
    out->Write(line);
    out->Write("\r\n");
  }
  // Not reached when a Write() throws, so a partly written list is not committed.
  out->Commit();
}

}  // namespace ostrel::platform
