// Lines filtered ahead of their turn (FilterAhead()) against the file pass itself: from the true
// entry or a wrong guess, FilePassOfReadFile() writes, shows and leaves what FilePass() does,
// contact for contact, with a cancel at any of them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "tests/testutil/program_state.h"
#include "tests/testutil/recording_ui.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::engine {
namespace {

// Everything a folder-to-folder pass of one file shows, writes and hands to the next file.
struct PassRecord {
  std::string CarryLine;
  bool output_exists;
  std::string output;
  std::vector<std::string> events;
  std::vector<std::string> counter_texts;
  std::size_t process_messages_calls;
  std::int32_t LineCount;
  bool InBody;
  bool AfterEmptyLine;
  bool InKnownHeader;
  bool DropContinuation;
  bool KanjiMode;
  bool KanaMode;
  bool operator==(const PassRecord&) const = default;
};

void PrintTo(const PassRecord& record, std::ostream* out) {
  *out << "CarryLine \"" << record.CarryLine << "\", output " << record.output_exists << " \""
       << record.output << "\", " << record.events.size() << " events, "
       << record.counter_texts.size() << " counter texts, " << record.process_messages_calls
       << " pumps, " << record.LineCount << " lines, position " << record.InBody
       << record.AfterEmptyLine << record.InKnownHeader << record.DropContinuation
       << record.KanjiMode << record.KanaMode;
}

// Files that end in each position the next file's entry carries (inside a known header, in a
// dropped header's continuation, in a body, with a JIS shift open), with and without a line
// end at the end, with LF line ends, empty.
const std::vector<std::string> kFiles = {
    "",
    "Received: from relay\r\n by host",
    "Received: from relay\r\n by host\r\n",
    " a continuation first\r\nSubject: hello\r\n\tcontinued\r\n",
    "From: a@example.com\r\n\r\nbody\r\n----\r\nX-Mailer: tool",
    "Subject: \x1b$B$\"\r\n\r\n\x1b$B$\"$$\r\n",
    "Received: x\nX-Mailer: y\n continued\n\nbody\n",
    "\x1b(I12\r\n\x0e",
    "Subject: =?ISO-2022-JP?B?GyRCJCIbKEI=?=\r\n =?ISO-2022-JP?B?GyRCJCQbKEI=?=\r\n",
};

// Entries that move each rule the next file meets.
const std::vector<FileEntry> kEntries = {
    {},
    {true, false, false, false},
    {false, true, false, false},
    {false, false, true, false},
    {true, true, true, true},
};

class FilterAheadTest : public ::testing::Test {
 protected:
  // A pass of `bytes` from `entry`, by FilePass() or, with `guess`, by FilePassOfReadFile()
  // of the lines filtered from it.
  PassRecord Pass(const std::string& bytes, const FileEntry& entry, const FileEntry* guess,
                  std::size_t cancel_on_call) {
    testutil::ResetProgramState();
    FilterSettings.FileFol = FolderToFolder;
    FilterSettings.HonbunSep = "----";
    FilterSettings.JisSjis = jis_sjis;
    FilterSettings.LINEEND = line_ends;
    FilterSettings.MIME_DECODE = mime_all;
    FilterSettings.MIMEALL = mime_all;
    const std::string input = dir_.Write("in/m.txt", bytes);
    const std::string output = dir_.Path("out/m.txt");
    std::remove(output.c_str());
    RunContext.InputPath = input;
    RunContext.OutputPath = output;
    RunContext.InKnownHeader = entry.InKnownHeader;
    RunContext.DropContinuation = entry.DropContinuation;
    codec::KanjiMode = entry.KanjiMode;
    codec::KanaMode = entry.KanaMode;
    testutil::RecordingUi ui;
    ui.input_text = dir_.Path("in");
    ui.output_text = dir_.Path("out");
    ui.cancel_on_call = cancel_on_call;
    ui.line_counter_due = counter_due;
    const codec::TAutoSjisConv conv;
    std::string CarryLine;
    if (guess == nullptr) {
      CarryLine = FilePass("before", ui, conv);
    } else {
      FilteredFile filtered = FilterAhead(bytes, *guess, conv);
      // The guess's own JIS state is the filtering thread's, not the pass's.
      codec::KanjiMode = entry.KanjiMode;
      codec::KanaMode = entry.KanaMode;
      CarryLine = FilePassOfReadFile(bytes, std::move(filtered), "before", ui, conv);
    }
    return {CarryLine,
            testutil::Exists(output),
            testutil::Exists(output) ? testutil::ReadFile(output) : "",
            ui.events,
            ui.counter_texts,
            ui.process_messages_calls,
            RunContext.LineCount,
            RunContext.InBody,
            RunContext.AfterEmptyLine,
            RunContext.InKnownHeader,
            RunContext.DropContinuation,
            codec::KanjiMode,
            codec::KanaMode};
  }

  // For each file and entry: the same pass as FilePass(), from the true entry uncancelled and
  // cancelled at each of its pumps, and from a wrong guess.
  void ExpectSamePasses() {
    for (const std::string& bytes : kFiles) {
      for (const FileEntry& entry : kEntries) {
        SCOPED_TRACE("file \"" + bytes + "\", entry " + Bits(entry));
        const PassRecord whole = Pass(bytes, entry, nullptr, 0);
        EXPECT_EQ(Pass(bytes, entry, &entry, 0), whole);
        const FileEntry wrong = {!entry.InKnownHeader, !entry.DropContinuation, !entry.KanjiMode,
                                 !entry.KanaMode};
        EXPECT_EQ(Pass(bytes, entry, &wrong, 0), whole) << "guessed " << Bits(wrong);
        for (std::size_t call = 1; call <= whole.process_messages_calls; ++call) {
          SCOPED_TRACE("cancel at call " + std::to_string(call));
          EXPECT_EQ(Pass(bytes, entry, &entry, call), Pass(bytes, entry, nullptr, call));
        }
      }
    }
  }

  static std::string Bits(const FileEntry& entry) {
    return std::string{entry.InKnownHeader ? '1' : '0', entry.DropContinuation ? '1' : '0',
                       entry.KanjiMode ? '1' : '0', entry.KanaMode ? '1' : '0'};
  }

  bool jis_sjis = false;
  std::int32_t line_ends = LineEndsPerFile;
  bool counter_due = true;
  bool mime_all = false;
  testutil::TempDir dir_;
};

TEST_F(FilterAheadTest, GivesWhatThePassGives) { ExpectSamePasses(); }

TEST_F(FilterAheadTest, GivesWhatThePassGivesWithConversionsAndFixedLineEnds) {
  jis_sjis = true;
  line_ends = LfLineEnds;
  counter_due = false;
  ExpectSamePasses();
}

// A header line that ends in an encoded word is held back for the next: no entry carries that,
// so the pass filters such files again itself.
TEST_F(FilterAheadTest, GivesWhatThePassGivesWhereLinesAreHeldBack) {
  mime_all = true;
  ExpectSamePasses();
}

}  // namespace
}  // namespace ostrel::engine
