// iconv.h for the Windows build: iconv's interface over the system's code pages
// (MultiByteToWideChar and WideCharToMultiByte), so that the code that converts charsets is one
// on every platform. Only what the program uses: stateless conversions, whole characters, a
// failure for any character the target cannot hold (no best fit, no substitute).
#pragma once

#include <cstddef>

using iconv_t = void*;

// A converter from the charset `from` to `to`, or (iconv_t)-1 with errno EINVAL when either
// is not known.
iconv_t iconv_open(const char* to, const char* from);

// As POSIX iconv: converts as many whole characters as fit and advances the pointers;
// (size_t)-1 with errno E2BIG when the output is full, EILSEQ for a sequence that does not
// convert (the input then points at it), EINVAL for one cut off at the end. A call with a null
// input resets nothing (no converter keeps a state) and returns 0.
std::size_t iconv(iconv_t cd, char** in, std::size_t* in_left, char** out, std::size_t* out_left);

int iconv_close(iconv_t cd);
