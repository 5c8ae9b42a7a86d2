// engine/run_context.h -- the state shared by the batch run and the file pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/line_list.h"
#include "platform/same_file_memo.h"

namespace ostrel::engine {

struct RunContextRecord {
  std::string InputPath;   // the file the pass reads; after a single-file backup, the backup
  std::string OutputPath;  // the file the pass writes (not used by the folder-to-file pattern)
  LineList OutputLines;    // the lines collected for the output file
  std::string CarryLine;   // the pass's line variable, handed from pass to pass and run to run
  bool CancelRequested = false;
  bool InBody = false;  // the current line lies in a mail body
  // On a known header line or a continuation of one; false in a body that HonbunFLAG keeps,
  // where no line is named (ClassifyLine says when).
  bool InKnownHeader = false;
  bool DropContinuation = false;  // the last header line was dropped: so are its continuations
  bool AfterEmptyLine = true;     // the last line was empty, or this file's first is next
  // A header line that ends in an encoded word (MIMEALL), or such lines joined, held back until
  // the next line shows whether it continues with another word.
  std::string HeldFoldLine;
  std::int32_t LineCount = 0;
  std::int32_t PassJobs = 1;  // threads that filter a file's lines: more only from ostrel-cli
  std::vector<std::string> FolderListing;  // the input folder's matching files, sorted
  std::int32_t FileIndex = 0;
  std::int32_t FirstIndex = 0;
  std::int32_t LastIndex = 0;
  std::string BackupFolder;      // where a folder run over its own folder moves the input files
  std::string OutputFolderSeen;  // the output folder last seen or made in this run
  platform::SameFileMemo SameInputOutput;  // whether the two box texts name one file or folder
};

// The one instance the program holds.
inline RunContextRecord RunContext;

}  // namespace ostrel::engine
