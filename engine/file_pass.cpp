#include "engine/file_pass.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/encoded_word_folds.h"
#include "engine/filter_settings.h"
#include "engine/line_filter.h"
#include "engine/line_list.h"
#include "engine/line_reader.h"
#include "engine/parallel_pass.h"
#include "engine/run_context.h"
#include "platform/file_prefetch.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/message_text.h"

namespace ostrel::engine {
namespace {

constexpr std::string_view kCancelled = "中断しました";
constexpr std::string_view kNoBackup =
    "バックアップを作成できないため、入力ファイルを上書きしません";
constexpr std::string_view kNoOutputFolder = "出力ファイルのフォルダが指定されていません";

// "<count>lines" for a count that goes up from 0.
class LineCounterText {
 public:
  // One more than the count before is counted up in place, so that a line costs neither an
  // allocation nor a division; any other count is written anew.
  std::string_view For(std::int32_t count) {
    if (count == count_ + 1) {
      CountUp();
    } else if (count != count_) {
      Write(count);
    }
    count_ = count;
    return std::string_view(text_.data() + first_, text_.size() - first_);
  }

 private:
  void CountUp() {
    std::size_t i = kDigits;
    while (i > first_ && text_[i - 1] == '9') text_[--i] = '0';
    if (i == first_) {
      text_[--first_] = '1';
    } else {
      ++text_[i - 1];
    }
  }

  void Write(std::int32_t count) {
    std::array<char, kDigits> digits;
    const std::size_t size = static_cast<std::size_t>(
        std::to_chars(digits.begin(), digits.end(), count).ptr - digits.begin());
    first_ = kDigits - size;
    std::copy_n(digits.begin(), size, text_.begin() + static_cast<std::ptrdiff_t>(first_));
  }

  static constexpr std::size_t kDigits = 10;  // 2147483647, where the count stops
  std::array<char, kDigits + 5> text_ = {'0', '0', '0', '0', '0', '0', '0', '0',
                                         '0', '0', 'l', 'i', 'n', 'e', 's'};
  std::size_t first_ = kDigits - 1;  // the leading digit
  std::int32_t count_ = 0;
};

IoError BackupError(const std::string& input_file, const std::string& reason) {
  return IoError(Message(kNoBackup) + ": " + input_file + "\n" + reason);
}

// A stored or typed value out of range reads as the default, files decided one by one.
LineEndRule LineEndRuleOf(std::int32_t LINEEND) {
  switch (LINEEND) {
    case CrLineEnds:
      return LineEndRule::kCr;
    case LfLineEnds:
      return LineEndRule::kLf;
    default:
      return LineEndRule::kPerFile;
  }
}

void CancelPass(PassUi& ui, std::unique_ptr<LineReader>& input) {
  ui.ShowInformation(Message(kCancelled));
  ui.HideLineCounter();
  ui.HideCancelButton();
  input.reset();
  ui.SetNormalCursor();
}

// The pass's contacts with the window around its lines: the pump and the cancel check before
// each line, with the line counter before them where it is due, and the count.
class LineContacts {
 public:
  explicit LineContacts(PassUi& ui) : ui_(ui) {}

  // False when a cancel was seen; CancelPass() is the caller's.
  bool BeforeLine() {
    if (counter_behind_ && ui_.LineCounterDue()) SetCounter();
    return CancelSeen();
  }

  bool CancelSeen() {
    ui_.ProcessMessages();
    return !RunContext.CancelRequested;
  }

  // Billions of dropped header lines cost no memory; the count stops rather than overflow.
  void Count() {
    if (RunContext.LineCount < std::numeric_limits<std::int32_t>::max()) ++RunContext.LineCount;
    counter_behind_ = true;
  }

  // Only where the window may read it: a long file counts millions of lines.
  void AtEnd() {
    if (counter_behind_) SetCounter();
  }

 private:
  void SetCounter() {
    ui_.SetLineCounter(counter_.For(RunContext.LineCount));
    counter_behind_ = false;
  }

  PassUi& ui_;
  LineCounterText counter_;
  bool counter_behind_ = false;  // lines were counted since the counter's text was set
};

// An input whose output is to take its place, and its backup: a further name of its bytes.
struct KeptInput {
  std::string from;  // the input's own name
  std::string to;    // its backup
};

// The input gets the first name of InputPath, ".bak", ".bak.bak", ... that no file has as a
// further name: its own name never names nothing.
KeptInput MakeFileBackup(const std::string& input_text) {
  try {
    RunContext.InputPath = BackupToFreeName(input_text, RunContext.InputPath);
  } catch (const IoError& error) {
    throw BackupError(input_text, error.what());
  }
  return {input_text, RunContext.InputPath};
}

// The input file gets a further name in BackupFolder, which the first file of the range
// chooses (or the first written in place, where the boxes were edited during the run).
KeptInput MakeFolderBackup(const std::string& input_text) {
  platform::FileSystem& fs = platform::CurrentFileSystem();
  if (RunContext.FileIndex == RunContext.FirstIndex || RunContext.BackupFolder.empty()) {
    RunContext.BackupFolder = input_text;
    while (fs.FolderExists(RunContext.BackupFolder)) RunContext.BackupFolder += "_bak";
  }
  const std::string& name =
      RunContext.FolderListing.at(static_cast<std::size_t>(RunContext.FileIndex));
  const std::string input_file = input_text + "/" + name;
  const std::string target = RunContext.BackupFolder + "/" + name;
  if (fs.FileExists(target)) {
    throw BackupError(input_file,
                      Message("バックアップ先に同じ名前のファイルがあります: %1", {target}));
  }
  try {
    if (!fs.FolderExists(RunContext.BackupFolder)) fs.CreateFolders(RunContext.BackupFolder);
    fs.LinkFile(input_file, target);
  } catch (const IoError& error) {
    throw BackupError(input_file, error.what());
  }
  return {input_file, target};
}

// The folder of the output file `path`, created with every missing level; a path without a
// folder part is refused.
void MakeOutputFolder(const std::string& path) {
  const std::string folder(platform::FolderPart(path));
  if (folder.empty()) {
    throw IoError(Message(kNoOutputFolder) + ": " + path + "\n" +
                  Message("フォルダを含めて指定してください"));
  }
  // The outputs of a folder run share one folder: looked up for every file, it was a tenth of
  // the run's look-ups. One that vanishes later in the run fails the next output's write.
  if (folder == RunContext.OutputFolderSeen) return;
  platform::FileSystem& fs = platform::CurrentFileSystem();
  if (!fs.FolderExists(folder)) fs.CreateFolders(folder);
  RunContext.OutputFolderSeen = folder;
}

std::string BackupLine(const std::string& backup) {
  return Message("入力ファイルのバックアップ: %1", {backup});
}

// The commit of an output that replaces its input failed: the input still has its name, and
// its backup goes again.
IoError DropBackup(const KeptInput& kept, const IoError& failure) {
  std::string where = Message("入力ファイルは元の名前のままです: %1", {kept.from});
  try {
    platform::CurrentFileSystem().RemoveFile(kept.to);
  } catch (const IoError&) {
    where += "\n" + BackupLine(kept.to);
  }
  return IoError(std::string(failure.what()) + "\n" + where);
}

// The texts of the input and output boxes when a pass began. The boxes stay editable during a
// run; a pass decides whether it writes over its input by the texts it was started with, since
// its paths come from them: a text changed meanwhile could make it overwrite its input without
// a backup. The change takes effect from the next file.
struct BoxTexts {
  std::string input;
  std::string output;
};

// The output replaces the input: it is written and on the disk before the backup is made, so
// that a full disk or a failed write leaves the input as it was. The backup is a further name
// of the input, made before the output takes the name the output was given: at every moment
// the input's name names the input or the output, and every other name of the input (a link,
// another spelling) keeps the input. A backup under a name the user did not type is named in
// a message.
void ReplaceInput(PassUi& ui, std::int32_t pattern, const BoxTexts& texts) {
  MakeOutputFolder(RunContext.OutputPath);
  std::unique_ptr<platform::OutputFile> out =
      WrittenOutputFile(RunContext.OutputPath, RunContext.OutputLines);
  out->FlushToDisk();
  const KeptInput kept =
      pattern == FolderToFolder ? MakeFolderBackup(texts.input) : MakeFileBackup(texts.input);
  ui.SetNormalCursor();
  try {
    out->CommitFlushed();  // named now, in a folder run too
  } catch (const IoError& failure) {
    if (pattern != FolderToFolder) RunContext.InputPath = kept.from;
    throw DropBackup(kept, failure);
  }
  // The name is on the disk before the run reports it. A folder run leaves it to the system,
  // as it leaves the names of its other outputs: a flush per file doubled the time of a run
  // in place, and a crash before the flush can only bring back the input whole under its name,
  // beside its backup, which was flushed before the rename.
  if (pattern == FileToFile) {
    try {
      platform::CurrentFileSystem().FlushFolder(
          std::string(platform::FolderPart(RunContext.OutputPath)));
    } catch (const IoError& failure) {
      throw IoError(std::string(failure.what()) + "\n" + BackupLine(kept.to));
    }
  }
  RunContext.OutputLines.clear();
  if (pattern == FileToFile && texts.input != texts.output) ui.ShowInformation(BackupLine(kept.to));
}

// `pattern` is the one the pass began with: a pattern switched during the pass takes effect
// at no file, since the run stops after this one.
void EndPass(PassUi& ui, std::int32_t pattern, const std::string& line, const BoxTexts& texts) {
  RunContext.OutputLines.WaitForSpool();
  if (pattern == FileToFile || pattern == FolderToFolder) {
    if (RunContext.SameInputOutput.SameFile(texts.input, texts.output)) {
      ReplaceInput(ui, pattern, texts);
    } else {
      ui.SetNormalCursor();
      WriteOutputLines(RunContext.OutputPath);
    }
  } else {
    ui.SetNormalCursor();
    if (pattern == FolderToFile) {
      RunContext.OutputLines.Append(line);
      RunContext.OutputLines.Append(SeparatorAsWritten());
    }
  }
}

// A pass's reader of `file`.
std::unique_ptr<LineReader> StartReading(std::unique_ptr<platform::InputFile> file) {
  auto input = std::make_unique<LineReader>(std::move(file), LineEndRuleOf(FilterSettings.LINEEND));
  if (const auto line_end = input->LineEnd()) RunContext.OutputLines.DecideLineEnd(*line_end);
  return input;
}

// PassLines()
//
// Every line of `input` through the conversions and the keep rules, counted. False after a
// cancel, which CancelPass() has shown; `CarryLine` is then as given. Else `CarryLine` is the
// last line, if there was one, and `read_error` holds a read error that ended the lines; the
// input is closed.
bool PassLines(std::unique_ptr<LineReader>& input, PassUi& ui,
               const codec::TAutoSjisConv& AutoSjisConv1, std::string& CarryLine,
               std::exception_ptr& read_error) {
  // Inside a line without an end (/dev/zero, a pipe that never ends a line) a cancel is seen
  // at each block, and while a long line's encoded words are decoded.
  const auto cancel_seen = [&ui] {
    ui.ProcessMessages();
    return RunContext.CancelRequested;
  };
  input->StopWithinLongLines(cancel_seen);
  LineFilter filter(AutoSjisConv1);
  filter.StopWithinLongLines(cancel_seen);
  bool any_line = false;
  LineContacts contacts(ui);
  // False when a cancel was seen while a long line was decoded: the line then goes nowhere.
  const auto pass_line = [&](std::string_view text) {
    // After the pump, so that the rules read the further names as they are now.
    const bool counted = filter.Pass(text, RunContext);
    if (RunContext.CancelRequested) return false;
    if (counted) contacts.Count();
    return true;
  };
  // With MIMEALL a header line that ends in an encoded word waits for its next line, which
  // may continue it with another word (engine/encoded_word_folds.h).
  EncodedWordFolds folds;
  folds.StopWithinLongLines(cancel_seen);
  std::string& held = RunContext.HeldFoldLine;
  held.clear();
  std::string fold_line;       // the held line, or lines joined, as they went to the rules
  bool last_was_fold = false;  // the last line passed was fold_line
  const auto pass_held = [&] {
    fold_line.swap(held);
    held.clear();
    last_was_fold = true;
    return pass_line(fold_line);
  };
  for (;;) {
    std::string_view read;
    try {
      if (!input->ReadLine(read)) break;
    } catch (const IoError&) {
      read_error = std::current_exception();
      break;
    }
    if (!any_line) {
      any_line = true;
      // The output's line ends are those of its first input that has one.
      if (const auto line_end = input->LineEnd()) RunContext.OutputLines.DecideLineEnd(*line_end);
    }
    if (!contacts.BeforeLine()) {
      CancelPass(ui, input);
      return false;
    }
    if (FilterSettings.MIME_DECODE && FilterSettings.MIMEALL) {
      if (!held.empty()) {
        const bool joins = folds.Joins(held, read);
        if (joins) held.append(read);
        if ((!joins || !EndsInEncodedWord(read)) && !pass_held()) {
          CancelPass(ui, input);
          return false;
        }
        if (joins) continue;
      }
      if (!RunContext.InBody && EndsInEncodedWord(read)) {
        held.assign(read);
        continue;
      }
    } else if (!held.empty() && !pass_held()) {  // the switches changed during the run
      CancelPass(ui, input);
      return false;
    }
    if (!pass_line(read)) {
      CancelPass(ui, input);
      return false;
    }
    last_was_fold = false;
  }
  if (!held.empty() && !pass_held()) {
    CancelPass(ui, input);
    return false;
  }
  contacts.AtEnd();
  // A file without lines asks once too, so that a cancel over thousands of empty files is
  // not left waiting for a line.
  if (!any_line && !contacts.CancelSeen()) {
    CancelPass(ui, input);
    return false;
  }
  // The pass's line variable: the last line, or the one handed in when there was none. A line
  // as read may have been overwritten by the last ReadLine(); the reader kept it.
  if (any_line) CarryLine.assign(filter.LastLine(last_was_fold ? fold_line : input->LastLine()));
  input.reset();
  return true;
}

// Every line of `file` through PassLines(), or through ParallelPassLines() where
// RunContext.PassJobs asks for more threads, the settings let the chunks carry all the state
// (ParallelPassFits) and the output holds this file's lines alone (a folder-to-file run's line
// ends may come from an earlier file). `pattern` is the one the pass began with. The pass's
// counters start from the first line; a cancel has been shown when this returns false.
bool PassFileLines(std::unique_ptr<platform::InputFile> file, std::int32_t pattern, PassUi& ui,
                   const codec::TAutoSjisConv& AutoSjisConv1, std::string& CarryLine,
                   std::exception_ptr& read_error) {
  RunContext.LineCount = 0;
  RunContext.AfterEmptyLine = true;
  if (RunContext.PassJobs > 1 && pattern != FolderToFile && ParallelPassFits()) {
    if (ParallelPassLines(std::move(file), LineEndRuleOf(FilterSettings.LINEEND),
                          RunContext.PassJobs, ui, AutoSjisConv1, CarryLine, read_error)) {
      return true;
    }
    std::unique_ptr<LineReader> none;
    CancelPass(ui, none);
    return false;
  }
  std::unique_ptr<LineReader> input = StartReading(std::move(file));
  return PassLines(input, ui, AutoSjisConv1, CarryLine, read_error);
}

// A read error that ended the lines: a part of an input would pass for the whole, so the
// lines are dropped (with what was spooled) and the output keeps what it had.
[[noreturn]] void ThrowNothingWritten(const std::exception_ptr& read_error) {
  RunContext.OutputLines.clear();
  try {
    std::rethrow_exception(read_error);
  } catch (const IoError& error) {
    throw IoError(std::string(error.what()) + "\n" +
                  Message("読み込めなかったため、出力ファイルには何も書き込んでいません"));
  }
}

// Opens nothing: `file` is the input, open. `pattern` and `texts` are those the pass began with.
std::string PassOpenFile(std::unique_ptr<platform::InputFile> file, std::int32_t pattern,
                         const BoxTexts& texts, std::string CarryLine, PassUi& ui,
                         const codec::TAutoSjisConv& AutoSjisConv1) {
  if (pattern == FileToFile || pattern == FolderToFolder) {
    RunContext.OutputLines.SpoolTo(RunContext.OutputPath);
  }
  std::exception_ptr read_error;
  if (!PassFileLines(std::move(file), pattern, ui, AutoSjisConv1, CarryLine, read_error)) {
    return CarryLine;
  }
  if (read_error) ThrowNothingWritten(read_error);
  EndPass(ui, pattern, CarryLine, texts);
  return CarryLine;
}

// The position after a line, in RunContext and this thread's JIS shift state.
void EnterPositionOf(FilteredFile::Line line) {
  RunContext.InBody = (line & FilteredFile::kInBody) != 0;
  RunContext.AfterEmptyLine = (line & FilteredFile::kAfterEmptyLine) != 0;
  RunContext.InKnownHeader = (line & FilteredFile::kInKnownHeader) != 0;
  RunContext.DropContinuation = (line & FilteredFile::kDropContinuation) != 0;
  codec::KanjiMode = (line & FilteredFile::kKanjiMode) != 0;
  codec::KanaMode = (line & FilteredFile::kKanaMode) != 0;
}

FilteredFile::Line PositionOf(const RunContextRecord& context) {
  FilteredFile::Line line = 0;
  if (context.InBody) line |= FilteredFile::kInBody;
  if (context.AfterEmptyLine) line |= FilteredFile::kAfterEmptyLine;
  if (context.InKnownHeader) line |= FilteredFile::kInKnownHeader;
  if (context.DropContinuation) line |= FilteredFile::kDropContinuation;
  if (codec::KanjiMode) line |= FilteredFile::kKanjiMode;
  if (codec::KanaMode) line |= FilteredFile::kKanaMode;
  return line;
}

// PassLines() for lines filtered ahead: the same contacts, and line by line the same output,
// count and position in RunContext. False after a cancel, which the caller shows.
bool GiveFilteredLines(const FilteredFile& filtered, PassUi& ui) {
  RunContext.LineCount = 0;
  RunContext.AfterEmptyLine = true;
  RunContext.HeldFoldLine.clear();
  if (filtered.line_end) RunContext.OutputLines.DecideLineEnd(*filtered.line_end);
  LineContacts contacts(ui);
  const std::string_view kept = filtered.kept;
  auto kept_end = filtered.kept_ends.begin();
  std::size_t kept_begin = 0;
  for (const FilteredFile::Line line : filtered.lines) {
    // The reader's stop is only asked: a cancel it sees ends the pass at the line's pump.
    if ((line & FilteredFile::kStopAsked) != 0) contacts.CancelSeen();
    if (!contacts.BeforeLine()) return false;
    if ((line & FilteredFile::kKept) != 0) {
      RunContext.OutputLines.Append(kept.substr(kept_begin, *kept_end - kept_begin));
      kept_begin = *kept_end++;
    }
    EnterPositionOf(line);
    if ((line & FilteredFile::kCounted) != 0) contacts.Count();
  }
  contacts.AtEnd();
  return !filtered.lines.empty() || contacts.CancelSeen();
}

}  // namespace

std::string BackupToFreeName(const std::string& file, std::string backup) {
  platform::FileSystem& fs = platform::CurrentFileSystem();
  while (fs.FileExists(backup)) backup += ".bak";
  fs.LinkFile(file, backup);
  return backup;
}

void WriteOutputLines(const std::string& path) {
  MakeOutputFolder(path);
  WriteOutputFile(path, RunContext.OutputLines);
  RunContext.OutputLines.clear();
}

std::string FilePass(std::string CarryLine, PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1) {
  const std::int32_t pattern = FilterSettings.FileFol;
  const BoxTexts texts{ui.InputText(), ui.OutputText()};
  std::unique_ptr<platform::InputFile> file;
  try {
    file = platform::CurrentFileSystem().OpenIfFileExists(RunContext.InputPath);
    if (!file) return CarryLine;
  } catch (const IoError&) {
    // A cancel that interrupted an open that waits (a FIFO without a writer) is a cancel.
    ui.ProcessMessages();
    if (!RunContext.CancelRequested) throw;
    std::unique_ptr<LineReader> none;
    CancelPass(ui, none);
    return CarryLine;
  }
  return PassOpenFile(std::move(file), pattern, texts, std::move(CarryLine), ui, AutoSjisConv1);
}

FileEntry NextFileEntry() {
  return {RunContext.InKnownHeader, RunContext.DropContinuation, codec::KanjiMode, codec::KanaMode};
}

FilteredFile FilterAhead(std::string_view bytes, const FileEntry& entry,
                         const codec::TAutoSjisConv& AutoSjisConv1) {
  FilteredFile filtered;
  filtered.entry = entry;
  if (!ParallelPassFits()) {
    filtered.replayable = false;
    return filtered;
  }
  RunContextRecord context;
  context.InKnownHeader = entry.InKnownHeader;
  context.DropContinuation = entry.DropContinuation;
  codec::KanjiMode = entry.KanjiMode;
  codec::KanaMode = entry.KanaMode;
  // In one block, as the pass's reader holds a file this small, so that it asks its stop where
  // that one would.
  LineReader reader(platform::HeldInputFile(std::string(bytes)),
                    LineEndRuleOf(FilterSettings.LINEEND), bytes.size() + 1);
  FilteredFile::Line asked = 0;
  reader.StopWithinLongLines([&asked] {
    asked = FilteredFile::kStopAsked;
    return false;
  });
  LineFilter filter(AutoSjisConv1);
  filter.StopWithinLongLines([&filtered] {
    filtered.replayable = false;
    return false;
  });
  // As the pass decides it: where the rule does, else at the first line.
  const auto decide_line_end = [&] {
    if (!filtered.line_end) filtered.line_end = reader.LineEnd();
  };
  decide_line_end();
  std::string_view read;
  while (reader.ReadLine(read)) {
    if (filtered.lines.empty()) decide_line_end();
    FilteredFile::Line line = std::exchange(asked, 0);
    const std::size_t kept_before = context.OutputLines.size();
    if (filter.Pass(read, context)) line |= FilteredFile::kCounted;
    const std::size_t kept_now = context.OutputLines.size() - kept_before;
    if (kept_now == 1) line |= FilteredFile::kKept;
    if (kept_now > 1) filtered.replayable = false;
    filtered.lines.push_back(static_cast<FilteredFile::Line>(line | PositionOf(context)));
  }
  if (asked != 0) filtered.replayable = false;
  if (!filtered.lines.empty()) filtered.last_line.assign(filter.LastLine(reader.LastLine()));
  for (const std::string& line : context.OutputLines.Lines()) {
    filtered.kept += line;
    filtered.kept_ends.push_back(filtered.kept.size());
  }
  return filtered;
}

std::string FilePassOfReadFile(std::string bytes, FilteredFile filtered, std::string CarryLine,
                               PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1) {
  const std::int32_t pattern = FilterSettings.FileFol;
  const BoxTexts texts{ui.InputText(), ui.OutputText()};
  if (!filtered.replayable || !ParallelPassFits() || RunContext.InBody ||
      filtered.entry != NextFileEntry()) {
    return PassOpenFile(platform::HeldInputFile(std::move(bytes)), pattern, texts,
                        std::move(CarryLine), ui, AutoSjisConv1);
  }
  if (pattern == FileToFile || pattern == FolderToFolder) {
    RunContext.OutputLines.SpoolTo(RunContext.OutputPath);
  }
  if (!GiveFilteredLines(filtered, ui)) {
    std::unique_ptr<LineReader> none;
    CancelPass(ui, none);
    return CarryLine;
  }
  if (!filtered.lines.empty()) CarryLine = std::move(filtered.last_line);
  EndPass(ui, pattern, CarryLine, texts);
  return CarryLine;
}

bool StreamPass(std::unique_ptr<platform::InputFile> in, std::unique_ptr<platform::OutputFile> out,
                PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1) {
  RunContext.OutputLines.SpoolInto(std::move(out));
  std::exception_ptr read_error;
  std::string CarryLine = RunContext.CarryLine;
  if (!PassFileLines(std::move(in), FilterSettings.FileFol, ui, AutoSjisConv1, CarryLine,
                     read_error)) {
    return false;
  }
  if (read_error) ThrowNothingWritten(read_error);
  RunContext.CarryLine = CarryLine;
  ui.SetNormalCursor();
  WriteSpooledOutput(RunContext.OutputLines);
  RunContext.OutputLines.clear();
  return true;
}

}  // namespace ostrel::engine
