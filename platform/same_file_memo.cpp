/*
 * Answers from memory while both texts match the last pair, in the same order, and otherwise asks
 * the file system.
 */
#include "platform/same_file_memo.h"

#include "platform/file_system.h"

namespace ostrel::platform {

bool SameFileMemo::SameFile(const std::string& a, const std::string& b) {
  if (!known_ || a != a_ || b != b_) {
    same_ = CurrentFileSystem().SameFile(a, b);
    a_ = a;
    b_ = b;
    known_ = true;
  }
  return same_;
}

}  // namespace ostrel::platform
