// platform/line_end.h -- the two ways a line of a text file can end.
#pragma once

namespace ostrel::platform {

// kCrLf: the lines end at CR or CR LF and are written with CR LF. kLf: they end at LF (a CR
// just before it included) and are written with LF.
enum class LineEnd { kCrLf, kLf };

}  // namespace ostrel::platform
