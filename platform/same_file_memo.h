// platform/same_file_memo.h -- whether two path texts name one file, asked once per pair.
#pragma once

#include <string>

namespace ostrel::platform {

// SameFileMemo
//
// FileSystem::SameFile() of the current file system, remembered for the last pair of texts
// asked about. A folder run asks about its two box texts twice per file; each answer costs a
// look-up of both paths, which was a third of the run's own time over many small files. A
// changed text (the boxes are read anew for every file) is asked again. Meant for one run:
// Forget() at its start, so that a run never trusts what an earlier one saw.
class SameFileMemo {
 public:
  bool SameFile(const std::string& a, const std::string& b);
  void Forget() { known_ = false; }

 private:
  std::string a_;
  std::string b_;
  bool same_ = false;
  bool known_ = false;
};

}  // namespace ostrel::platform
