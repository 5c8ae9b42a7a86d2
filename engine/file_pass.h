// engine/file_pass.h -- one input file through the keep rules into OutputLines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/pass_ui.h"
#include "platform/file_system.h"
#include "platform/line_end.h"

namespace ostrel::engine {

// FilePass()
//
// Processes the file RunContext.InputPath and returns the new CarryLine: the last line read
// (as converted and decoded), or `CarryLine` when the file has no lines.
// - A missing input file: returns `CarryLine`, and nothing else happens.
// - Each line: LowerLine, one ui.ProcessMessages(), the cancel check, the conversions the
//   settings ask for, ClassifyLine; a counted line counts LineCount, and the counter is set to
//   "<LineCount>lines" before the next line's ProcessMessages() when ui.LineCounterDue() (by
//   default at every line), and at the end of the file.
// - Cancel (RunContext.CancelRequested seen): shows "中断しました", hides the counter and the
//   Cancel button, sets the normal cursor and returns `CarryLine`; nothing is written.
// - At the end, when the input and output texts of `ui` name one file (however spelled): under
//   FileToFile the input's bytes get the first free name of InputPath + ".bak", ".bak.bak", ...
//   (InputPath keeps it); under FolderToFolder a name in BackupFolder (the input folder +
//   "_bak", "_bak_bak", ..., chosen at the first file of the range). The backup is a further
//   name of the input (see BackupToFreeName()), named in a message where the texts differ.
//   The output then replaces the name the output text gives; under FileToFile that folder is
//   then flushed. Else
//   FileToFile and FolderToFolder write OutputLines to OutputPath (its folder created) and
//   clear it;
//   FolderToFile appends the last line once more and HonbunSep.
// Failures throw IoError naming the file. An input whose backup cannot be made is never
// overwritten: the pass ends with an error before writing. A read error ends the pass with
// nothing written: OutputLines is cleared, the output and the input stay as they were, and
// the error says so. The end-of-pass steps follow the pattern the pass began with.
std::string FilePass(std::string CarryLine, PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1);

// The position a folder run's pass carries from one file into the next: every file starts
// outside a body and after an empty line, and with these as the file before left them.
struct FileEntry {
  bool InKnownHeader = false;
  bool DropContinuation = false;
  bool KanjiMode = false;
  bool KanaMode = false;

  bool operator==(const FileEntry&) const = default;
};

// The entry of the next file: RunContext's, with this thread's JIS shift state.
FileEntry NextFileEntry();

// The lines of one small file filtered away from the pass's thread, from a guessed entry
// (see FilterAhead()), with what the pass needs to give them line by line as it would have.
struct FilteredFile {
  // What a line read did, and the position after it.
  using Line = std::uint16_t;
  static constexpr Line kCounted = 1;    // the progress counts it
  static constexpr Line kStopAsked = 2;  // the reader asked its stop (the pass's pump) before it
  static constexpr Line kKept = 4;       // it gave the next of the output lines
  static constexpr Line kInBody = 8;
  static constexpr Line kAfterEmptyLine = 16;
  static constexpr Line kInKnownHeader = 32;
  static constexpr Line kDropContinuation = 64;
  static constexpr Line kKanjiMode = 128;
  static constexpr Line kKanaMode = 256;

  FileEntry entry;  // the position they were filtered from
  std::vector<Line> lines;
  // The output lines back to back, and where each ends: a LineList of its own would cost each
  // file a block of the list's size.
  std::string kept;
  std::vector<std::size_t> kept_ends;
  std::optional<platform::LineEnd> line_end;  // the output's, where the file decided it
  std::string last_line;                      // as the rules saw it: the CarryLine
  // False where the pass would have contacted the window within a line's decoding, or where
  // the lines are not the pass's on their own (held back by MIMEALL): the pass's own thread
  // then filters the file again.
  bool replayable = true;
};

// FilterAhead()
//
// The lines of `bytes` (a whole file) through the conversions and the keep rules as the file
// pass would filter them from `entry`, on any thread, without the window. The settings must be
// those the pass will find (ostrel-cli changes none during a run).
FilteredFile FilterAhead(std::string_view bytes, const FileEntry& entry,
                         const codec::TAutoSjisConv& AutoSjisConv1);

// FilePassOfReadFile()
//
// FilePass() for RunContext.InputPath, whose bytes are `bytes`, read ahead of its turn, and
// whose lines `filtered` holds where FilterAhead() filtered them. Everything the window is told
// and everything written is what FilePass() gives: where the pass would have filtered them
// otherwise (from another entry than NextFileEntry(), or under settings the lines carry no
// state of: see ParallelPassFits()), the bytes are filtered again here.
std::string FilePassOfReadFile(std::string bytes, FilteredFile filtered, std::string CarryLine,
                               PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1);

// StreamPass()
//
// The file pass for a stream, such as a pipe: the lines of `in` through the same conversions
// and keep rules into `out`, which gets them as they grow (memory stays flat), and is committed
// at the end. There is no path, so no backup; CarryLine is taken from RunContext and handed
// back there. Returns false after a cancel (shown as the file pass shows it; `out` is dropped
// uncommitted). A read error drops `out` uncommitted, as the file pass drops its output (what
// a stream was sent already stays sent); write errors throw IoError.
bool StreamPass(std::unique_ptr<platform::InputFile> in, std::unique_ptr<platform::OutputFile> out,
                PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1);

// BackupToFreeName()
//
// Gives the bytes of `file` (through symbolic links) the first of `backup`, `backup` + ".bak",
// ... that no file has, as a further name (a copy where they cannot share the file), on the
// disk; returns that name. `file` keeps its name. Throws IoError.
std::string BackupToFreeName(const std::string& file, std::string backup);

// WriteOutputLines()
//
// Writes RunContext.OutputLines to the file `path` in the output format, its folder (everything
// up to the last "/") created with every missing level, then clears OutputLines. A path
// without a folder part is refused with an IoError before anything is written.
void WriteOutputLines(const std::string& path);

}  // namespace ostrel::engine
