// engine/keep_rules.h -- which lines of a mail file reach the output.
//
// A header whose switch in FilterSettings is off is dropped with its continuation lines (lines
// that begin with a space or a tab); listed X- headers and the further names sonota1..sonota5
// are kept only when asked for; any other X- header is dropped; every other line is kept. With
// HonbunFLAG on, the lines of a mail body (from the first line without a colon after a header
// block up to the next HonbunSep line) are kept untested, so body text that looks like a header
// survives. The position in the file is carried in RunContext (InBody, InKnownHeader,
// DropContinuation); settings are read at each use.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace ostrel::engine {

// KeepRules
//
// The rules, with what they make of the settings kept from line to line, so that a line costs
// no conversion, lock or allocation: the UTF-8 forms of the separator and the further names
// (for UTF8OUT), made again when a stored text changes, and the entries of the keep list whose
// switch is on, made again when one of those switches changes. One per thread (a LineFilter
// holds one); the settings may change between two lines, and the next line follows them.
class KeepRules {
 public:
  KeepRules();
  ~KeepRules();
  KeepRules(const KeepRules&) = delete;
  KeepRules& operator=(const KeepRules&) = delete;

  // ClassifyLine()
  //
  // Appends `line` to context.OutputLines or drops it, and updates its position flags:
  // RunContext for a pass on the main thread, a record of its own for a worker of a parallel
  // pass. Header names are matched against `lower_line` (LowerLine of the line as read, before
  // any conversion); the continuation, colon and separator tests and the keep test of sonota1..5
  // look at `line` itself. A body line that HonbunFLAG keeps is kept untested and leaves
  // InKnownHeader false (unless the separator begins with a space or a tab). Returns false only
  // for a dropped continuation line, which the progress does not count.
  bool ClassifyLine(std::string_view line, std::string_view lower_line,
                    RunContextRecord& context = RunContext);

  // The same, lowering `read` (the line as read) by LowerLineForRules into the storage `lower`
  // only for a line whose names are looked at: a body line that HonbunFLAG keeps is not lowered.
  bool ClassifyLine(std::string_view line, std::string_view read, std::string& lower,
                    RunContextRecord& context);

  // LowerLineForRules()
  //
  // The part of LowerLine(line) that ClassifyLine looks at, made in the storage `lower`: the
  // whole copy for a Content-Type line (whose charset is searched for anywhere in it), else no
  // more bytes than the longest name it can be compared with (by its first byte), and at least
  // a word; or `line` itself, uncopied, when no name can begin with its first byte and no
  // further name is set. Most lines are body text, and lowering all of them would be a good
  // part of the pass's work. ClassifyLine gives the same result with this as with the whole
  // copy, as long as the further names do not change in between.
  std::string_view LowerLineForRules(std::string_view line, std::string& lower);

 private:
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace ostrel::engine
