// platform/text_lines.h -- the small line-list files: recent paths, preset names, old outputs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_end.h"

namespace ostrel::platform {

// ForEachLineOfFile()
//
// Calls `on_line` for every line of the file at `path`, in order. Lines end at CR LF, a lone CR
// or a lone LF; a line break at the very end adds no line, an empty line between two breaks is
// an empty line. The file is read in blocks, so it may be of any size. Throws IoError when the
// file cannot be opened or read. Returns the file's first line break: kCrLf for a CR (with or
// without an LF after it), kLf for a lone LF; empty when there is none.
std::optional<LineEnd> ForEachLineOfFile(const std::string& path,
                                         const std::function<void(std::string_view)>& on_line);

// ReadLineList()
//
// The lines of the file, split as ForEachLineOfFile() does.
std::vector<std::string> ReadLineList(const std::string& path);

// WriteLineList()
//
// Replaces the file with the lines, each followed by CR LF (an empty list gives an empty file).
void WriteLineList(const std::string& path, const std::vector<std::string>& lines);

}  // namespace ostrel::platform
