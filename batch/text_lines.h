// batch/text_lines.h -- reading the lines of the small text files the batch run keeps or adds to.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ostrel::batch {

// ForEachLineOfFile()
//
// Calls `on_line` for every line of the file at `path`, in order. Lines end at CR LF, a lone CR
// or a lone LF; a line break at the very end adds no line, an empty line between two breaks is
// an empty line. The file is read in blocks, so it may be of any size. Throws IoError when the
// file cannot be opened or read.
void ForEachLineOfFile(const std::string& path,
                       const std::function<void(std::string_view)>& on_line);

}  // namespace ostrel::batch
