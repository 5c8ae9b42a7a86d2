// batch/start_command.h -- the Start command: one run over a file or a folder.
//
// The run checks the two path texts against FilterSettings.FileFol, asks before it adds to an
// existing output file, lists the input folder through settings::FolderMask for the folder
// patterns and cuts the listing to the range HANNI, calls the file pass once per input file,
// and finishes with the recent path lists, the optional sound, "完了しました" and optionally
// opening the result. It reaches the window only through BatchUi, and reads the path texts and
// the settings afresh each time it needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "batch/batch_ui.h"
#include "codec/sjisconv.h"
#include "platform/file_system.h"

namespace ostrel::batch {

// How a run ended. The window ignores it; the command line turns it into its exit status.
enum class RunOutcome {
  Completed,       // every finishing step ran
  Refused,         // a check refused the paths or the settings, or No to the append question
  Cancelled,       // the Cancel button (RunContext.CancelRequested) stopped the run
  Collision,       // an output file of the folder run existed already
  Failed,          // a file-system or settings failure, shown through BatchUi::ShowError()
  AlreadyRunning,  // Start was pressed again during a run; nothing happened
};

// StartCommand()
//
// One press of Start. `recent_boxes` is the window's path boxes, whose recent path lists a
// completed run updates; the command line, which keeps no recent lists, passes nullptr.
// A call made while a run is in progress (from inside the run's message pumping) returns
// AlreadyRunning at once. IoErrors are caught: shown with ShowError(), the window brought back
// to idle, Failed returned. `jobs` is how many threads the run may use: with more than one, a
// FolderToFile run reads its next input files on a thread of their own while the pass works
// through them in order (see platform::FilePrefetch), and a FolderToFolder run that does not
// write in place reads and filters them on threads of their own (see engine::FilesAhead);
// what it writes and shows is the same. The settings must then stay as they are during the run.
RunOutcome StartCommand(BatchUi& ui, const codec::TAutoSjisConv& AutoSjisConv1,
                        PathBoxUi* recent_boxes, std::size_t jobs = 1);

// FilterCommand()
//
// A run as a filter in a pipeline: the lines of `in` (standard input, say) through the file
// pass into `out` (standard output, say) as a stream, with the settings of a file run. No path
// is checked, nothing is backed up or appended to, no recent list, sound or message of
// completion. Outcomes and errors as StartCommand(); Refused and Collision do not occur.
RunOutcome FilterCommand(std::unique_ptr<platform::InputFile> in,
                         std::unique_ptr<platform::OutputFile> out, BatchUi& ui,
                         const codec::TAutoSjisConv& AutoSjisConv1);

// The message of a file run whose input file does not exist.
std::string InputFileMissing(std::string_view input_text);

// Whether a run is in progress.
bool RunInProgress();

// The first and last position of the folder range, counted from 0.
struct FolderRange {
  std::int32_t FirstIndex;
  std::int32_t LastIndex;
};

// RangeForHanni()
//
// The range that HANNI (with SE1..SE4) selects in a listing of `count` names. Only the upper
// ends are clamped to count - 1; a FromTo start below 1 is taken from the first listed file.
// `previous` is returned for a HANNI outside 0..3. An empty range has LastIndex < FirstIndex.
FolderRange RangeForHanni(std::int32_t HANNI, std::int32_t SE1, std::int32_t SE2, std::int32_t SE3,
                          std::int32_t SE4, std::int32_t count, FolderRange previous);

}  // namespace ostrel::batch
