// codec/internal/iconv_converter.h -- one iconv conversion, kept open for many texts.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace ostrel::codec::internal {

class IconvConverter {
 public:
  // A converter from the charset `from` to `to`, as iconv names them; Known() is false when
  // iconv knows either of them not.
  IconvConverter(const char* to, const char* from);
  ~IconvConverter();
  IconvConverter(IconvConverter&& other) noexcept;
  IconvConverter& operator=(IconvConverter&& other) noexcept;
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool Known() const;

  // AppendConverted()
  //
  // `text`, converted from its start in the initial shift state, appended to `out`. False, with
  // `out` as it was, for a text that is malformed, holds a character the target charset cannot
  // hold, or took a substitute; also when the converter is not Known().
  bool AppendConverted(std::string_view text, std::string& out);

 private:
  iconv_t handle_;
};

}  // namespace ostrel::codec::internal
