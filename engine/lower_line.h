// engine/lower_line.h -- the copy of a mail line that header names are matched against.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::engine {

// LowerLine()
//
// `line` with every ASCII capital lowered, except where the byte is the second byte of a
// two-byte Shift_JIS character (the byte after a lead byte 0x81..0x9F or 0xE0..0xFC): there
// 0x41..0x5A are character codes, not letters. Same length as `line`; all other bytes unchanged.
// Example: "Subject: " 83 41 "A" gives "subject: " 83 41 "a".
std::string LowerLine(std::string_view line);

// The same into `lower`, reusing its capacity.
void LowerLine(std::string_view line, std::string& lower);

// The same into out[0, line.size()), for a caller that keeps storage of its own: the file pass
// lowers a part of every line.
void LowerLineInto(std::string_view line, char* out);

}  // namespace ostrel::engine
