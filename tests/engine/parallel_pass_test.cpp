// The parallel pass against the one-thread pass: the same bytes, count, CarryLine and position
// after the file, on random archives cut into chunks everywhere, and on archives whose chunks
// all begin inside a header, a continuation, a JIS shift or a CR LF.
#include "engine/parallel_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/io_error.h"
#include "tests/testutil/recording_ui.h"
#include "tests/testutil/state_fixture.h"

namespace ostrel::engine {
namespace {

// A file read in pieces of the sizes given, in turn (the last repeated); after `fail_after`
// bytes a read throws.
class PieceInput final : public platform::InputFile {
 public:
  // An empty list of pieces sets no limit beyond the caller's buffer. Sizes must be above zero,
  // because a read of 0 bytes means end of file.
  PieceInput(std::string bytes, std::vector<std::size_t> pieces,
             std::size_t fail_after = std::string::npos)
      : bytes_(std::move(bytes)), pieces_(std::move(pieces)), fail_after_(fail_after) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    // A limit equal to the length of the bytes still fails: the read that would report the end
    // throws instead.
    if (at_ >= fail_after_) throw IoError("read failed");
    std::size_t n = std::min({size, bytes_.size() - at_, fail_after_ - at_});
    if (!pieces_.empty()) {
      // The index stops at the last entry, so {64} gives 64 bytes every time and {21, 34} gives 21
      // and then up to 34 per read.
      n = std::min(n, pieces_[std::min(next_piece_, pieces_.size() - 1)]);
      ++next_piece_;
    }
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> pieces_;
  std::size_t fail_after_;
  std::size_t at_ = 0;
  std::size_t next_piece_ = 0;
};

// Holds what is written until Commit, so a pass that ends in an exception or a cancel before
// committing leaves the target string untouched. The target is held by reference and must outlive
// this object.
class StringOutput final : public platform::OutputFile {
 public:
  explicit StringOutput(std::string& target) : target_(target) {}
  void Write(std::string_view bytes) override { pending_.append(bytes); }
  // Replaces the target rather than adding to it.
  void Commit() override { target_ = pending_; }

 private:
  std::string& target_;
  std::string pending_;
};

// What a pass leaves: its output and everything that crosses into the next pass.
struct PassResult {
  std::string output;
  std::int32_t LineCount = 0;
  std::string CarryLine;
  bool InBody = false, InKnownHeader = false, DropContinuation = false, AfterEmptyLine = false;
  bool KanjiMode = false, KanaMode = false;
  bool read_error = false;

  // Compares every member, so a field added here is compared at once; Outcome and the printer
  // below still have to be extended by hand.
  bool operator==(const PassResult&) const = default;
};

// The strings go through PrintToString, which escapes control and high bytes; raw escape sequences
// and line ends would make a failure unreadable.
std::ostream& operator<<(std::ostream& out, const PassResult& r) {
  return out << "output " << testing::PrintToString(r.output) << " LineCount " << r.LineCount
             << " CarryLine " << testing::PrintToString(r.CarryLine) << " flags " << r.InBody
             << r.InKnownHeader << r.DropContinuation << r.AfterEmptyLine << " JIS " << r.KanjiMode
             << r.KanaMode << " read error " << r.read_error;
}

// Takes its values from the global run context and codec modes, so it has to run straight after a
// pass, before Start or a reset overwrites them. The members are filled by position and must stay
// in the order PassResult declares them.
PassResult Outcome(std::string output, bool read_error) {
  return {std::move(output),         RunContext.LineCount,
          RunContext.CarryLine,      RunContext.InBody,
          RunContext.InKnownHeader,  RunContext.DropContinuation,
          RunContext.AfterEmptyLine, codec::KanjiMode,
          codec::KanaMode,           read_error};
}

// The position a pass starts from, as an earlier file may leave it.
struct Entry {
  bool InBody = false, InKnownHeader = false, DropContinuation = false;
  bool KanjiMode = false, KanaMode = false;
  // A recognisable text rather than an empty one, so a test can tell whether a pass replaced the
  // line it was given.
  std::string CarryLine = "carried";
};

// Puts the shared state at the entry position; both kinds of pass go through it, so they begin
// alike. LineCount and AfterEmptyLine are not set here: Parallel sets them itself, as it calls
// ParallelPassLines with no StreamPass around it.
void Start(const Entry& entry) {
  RunContext.OutputLines.clear();
  RunContext.InBody = entry.InBody;
  RunContext.InKnownHeader = entry.InKnownHeader;
  RunContext.DropContinuation = entry.DropContinuation;
  RunContext.CarryLine = entry.CarryLine;
  codec::KanjiMode = entry.KanjiMode;
  codec::KanaMode = entry.KanaMode;
}

// One const converter serves all passes and jobs. The JIS shift state that crosses lines is in
// codec::KanjiMode and codec::KanaMode, which is why Start and Outcome deal with those.
const codec::TAutoSjisConv kConverter;

// The reference result. A read error becomes a flag instead of leaving the function, so the state
// at the failure can be compared like any other outcome.
PassResult OneThreadPass(const std::string& text, const Entry& entry,
                         std::size_t fail_after = std::string::npos) {
  Start(entry);
  RunContext.PassJobs = 1;
  testutil::RecordingUi ui;
  std::string output;
  bool read_error = false;
  try {
    EXPECT_TRUE(
        StreamPass(std::make_unique<PieceInput>(text, std::vector<std::size_t>{}, fail_after),
                   std::make_unique<StringOutput>(output), ui, kConverter));
  } catch (const IoError&) {
    read_error = true;
  }
  return Outcome(std::move(output), read_error);
}

// The setting's number is used directly as the enum value, so the two must keep the same
// numbering.
LineEndRule Rule() { return static_cast<LineEndRule>(FilterSettings.LINEEND); }

// Calls ParallelPassLines directly, so a test can choose the number of jobs, the chunk size and
// the size of each read, which StreamPass does not take.
PassResult Parallel(const std::string& text, const Entry& entry, std::int32_t jobs,
                    std::size_t chunk_size, std::vector<std::size_t> pieces,
                    std::size_t fail_after = std::string::npos) {
  Start(entry);
  RunContext.LineCount = 0;
  RunContext.AfterEmptyLine = true;
  testutil::RecordingUi ui;
  // A read error is handed back through this pointer and the call still returns true; false means
  // the pass was cancelled.
  std::exception_ptr read_error;
  // The pass works on a copy of the carried line. It is stored back afterwards because Outcome
  // reads it from RunContext.
  std::string CarryLine = RunContext.CarryLine;
  EXPECT_TRUE(ParallelPassLines(std::make_unique<PieceInput>(text, std::move(pieces), fail_after),
                                Rule(), jobs, ui, kConverter, CarryLine, read_error, chunk_size));
  RunContext.CarryLine = CarryLine;
  std::string output;
  // The output is kept as a list of blocks. They are joined before comparing, as only the bytes
  // have to agree and not where the blocks are divided.
  RunContext.OutputLines.ForEachBlock([&output](std::string_view piece) { output += piece; });
  return Outcome(std::move(output), read_error != nullptr);
}

// Lines of every kind the rules tell apart, each with one of the three line ends.
std::string RandomArchive(std::mt19937& random, std::size_t lines) {
  // Continuation lines, and lines that leave a two-byte or katakana mode on, give a line an effect
  // on those after it. A cut between them shows whether that state reaches the next chunk.
  static const std::vector<std::string> kLines = {
      "Subject: hello",
      "From: a@example.jp",
      "To: b@example.jp",
      "Date: Mon, 1 Jan 2024",
      "Received: from x",
      " by y with SMTP",
      "\tid 1234",
      "X-Mailer: m",
      "X-Foo: bar",
      "x-keep: yes",
      "Content-Type: text/plain; charset=iso-2022-jp",
      "Message-ID: <1@x>",
      "References: <0@x>",
      "----------",
      "",
      "",
      "body text without colon",
      "body: with colon",
      "From someone Mon Jan  1 00:00:00 2024",
      "\x1B$B$3$s$K$A$O",  // JIS, left in two-byte mode
      "$\"$$\x1B(B ascii again",
      "\x0E\x31\x32\x0F",  // SO/SI katakana
      "\x1B(I12",          // katakana mode left on
      "Subject: =?ISO-2022-JP?B?GyRCJDMkcyRLJEEkTxsoQg==?=",
      "=?us-ascii?Q?a_b?= plain",
      "\x82\xA0\x82\xA2 sjis",
      "\xA4\xA2\xA4\xA4 euc",
      "\xE3\x81\x82 utf-8",
      "Organization: o",  // a header no switch names
      "\x8C\x8F\x96\xBC: kept by name",
      "\xE4\xBB\xB6\xE5\x90\x8D: the same name in UTF-8",
      "\x81\x9F\x81\x9F",  // the other separator
      "\xE2\x97\x86\xE2\x97\x86 that separator in UTF-8",
  };
  static const std::vector<std::string> kEnds = {"\r\n", "\n", "\r"};
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    text += kLines[random() % kLines.size()];
    // Seven draws in eight take CR LF and the eighth picks among all three, so about 11 lines in
    // 12 end with CR LF and the others are a sprinkling of LF and CR.
    text += kEnds[random() % 8 == 0 ? random() % kEnds.size() : 0];
  }
  // The position may be the very end of the text, hence the size plus one.
  if (random() % 16 == 0) text.insert(random() % (text.size() + 1), "\x1A");
  if (random() % 4 == 0) text.resize(text.size() - random() % 3);  // the last line unended
  return text;
}

void RandomSettings(std::mt19937& random) {
  FilterSettings.LINEEND = static_cast<std::int32_t>(random() % 3);
  FilterSettings.JisSjis = random() % 2 == 0;
  FilterSettings.MIME_DECODE = random() % 2 == 0;
  // Decoding with MIMEALL takes the one-thread pass (MimeAllTakesTheOneThreadPass).
  FilterSettings.MIMEALL = !FilterSettings.MIME_DECODE && random() % 2 == 0;
  FilterSettings.BODYATEMPTY = random() % 3 == 0;
  FilterSettings.MBOXFROM = random() % 3 == 0;
  FilterSettings.HonbunFLAG = random() % 4 != 0;
  const std::array<const char*, 3> separators = {"", "----------", "\x81\x9F\x81\x9F"};
  // Empty in a quarter of the rounds, otherwise one of the two separators that also stand as lines
  // in RandomArchive.
  FilterSettings.HonbunSep = separators[random() % 4 == 0 ? 0 : 1 + random() % 2];
  const std::array<const char*, 3> further_names = {"", "x-keep", "\x8C\x8F\x96\xBC"};
  // Empty in three rounds of four. The two names match header lines in RandomArchive, so setting
  // one can make a difference.
  FilterSettings.sonota1 = further_names[random() % 4 == 0 ? 1 + random() % 2 : 0];
  FilterSettings.RECEIVED = random() % 2 == 0;
  FilterSettings.DROPOTHERS = random() % 3 == 0;
  FilterSettings.UTF8OUT = random() % 3 == 0;
  FilterSettings.ONEMAIL = random() % 4 == 0;
}

Entry RandomEntry(std::mt19937& random) {
  Entry entry;
  entry.InBody = random() % 2 == 0;
  entry.InKnownHeader = random() % 3 == 0;
  entry.DropContinuation = random() % 3 == 0;
  entry.KanjiMode = random() % 4 == 0;
  // The two modes are never both on at entry.
  entry.KanaMode = !entry.KanjiMode && random() % 4 == 0;
  return entry;
}

// The passes read and write global settings and context, so every test here runs on the state
// fixture.
class ParallelPassTest : public testutil::StateFixture {};

TEST_F(ParallelPassTest, RandomArchivesCutAnywhereGiveTheOneThreadResult) {
  std::mt19937 random(22);
  for (int round = 0; round < 200; ++round) {
    testutil::ResetProgramState();
    RandomSettings(random);
    const std::string text = RandomArchive(random, 1 + random() % 400);
    const Entry entry = RandomEntry(random);
    std::vector<std::size_t> pieces;
    // Reads of 1 to 97 bytes against chunks of 1 to 300 make the cuts fall at unrelated places:
    // within lines, between CR and LF and inside escape sequences.
    for (int i = 0; i < 8; ++i) pieces.push_back(1 + random() % 97);
    const std::size_t chunk_size = 1 + random() % 300;
    // One job is included: ParallelPassLines has to give the same result when nothing runs beside
    // it.
    const auto jobs = static_cast<std::int32_t>(1 + random() % 4);
    const PassResult expected = OneThreadPass(text, entry);
    EXPECT_EQ(Parallel(text, entry, jobs, chunk_size, pieces), expected)
        << "round " << round << " jobs " << jobs << " chunk " << chunk_size << " input "
        << testing::PrintToString(text);
  }
}

// Each piece read ends where a chunk is to begin: after the line before each marked line.
std::vector<std::size_t> PiecesBefore(const std::string& text, std::string_view mark) {
  // For the JIS shift case the mark "$K" is at byte 21 of 34, so the pieces are 21 and 34: the
  // first read stops just before the mark and the second takes the remaining 13 bytes.
  std::vector<std::size_t> pieces;
  std::size_t last = 0;
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
    // A mark at the very start would give a piece of 0 bytes, which reads as end of file, so it is
    // passed over.
    if (at > last) pieces.push_back(at - last);
    last = at;
  }
  // The last piece is as long as the whole text: more than is left, but PieceInput cuts it to what
  // remains.
  pieces.push_back(text.size());
  return pieces;
}

TEST_F(ParallelPassTest, ChunksThatBeginInsideAStateGiveTheOneThreadResult) {
  struct Case {
    const char* name;
    std::string text;
    // Points at a string literal, so the view stays valid as long as the case.
    std::string_view chunk_starts;  // a chunk begins at each occurrence
    std::int32_t LINEEND = LineEndsPerFile;
    // Runs after the settings common to all cases, so it can replace them, as utf8_out does with
    // the separator.
    std::function<void()> settings = [] {};
  };
  // Has two folded headers, one continued with a space and one with a tab, so a case can choose
  // which continuation a chunk begins at.
  const std::string mail = "Subject: s\r\nReceived: a\r\n b\r\nX-Foo: 1\r\n\tfolded\r\n";
  const auto drop_others = [] {
    FilterSettings.DROPOTHERS = true;
    FilterSettings.BODYATEMPTY = true;
  };
  const auto utf8_out = [] {
    FilterSettings.UTF8OUT = true;
    FilterSettings.MIME_DECODE = true;
    FilterSettings.HonbunSep = "\x81\x9F\x81\x9F";
  };
  const std::vector<Case> cases = {
      {"a header", mail + "From: f\r\nTo: t\r\n\r\nbody\r\n----------\r\n", "To:"},
      {"a kept continuation", mail + "----------\r\n" + mail, " b"},
      {"a dropped continuation", mail + "----------\r\n" + mail, "\tfolded"},
      {"a body", "Subject: s\r\nbody\r\nX-Foo: in body\r\n----------\r\nX-Foo: h\r\n", "X-Foo: in"},
      {"a JIS shift", "Subject: s\r\n\x1B$B$3$s\r\n$K$A\r\n$O\x1B(B\r\n", "$K"},
      {"a katakana shift", "\x1B(I12\r\n34\r\n\x1B(B56\r\n", "34"},
      {"a CR LF", "Subject: s\r\nX-Foo: a\r\n b\r\nbody\r\n", "\n"},
      {"a CR LF under CR line ends", "a\rb\r\nX-Foo: c\r\n d\r", "\n", CrLineEnds},
      {"an mbox From line", "\nFrom x\nSubject: s\n\nFrom y\nX-Foo: 1\n", "From y"},
      {"an unasked header's continuation",
       "Subject: s\r\nOrganization: o\r\n folded\r\nTo: t\r\n\r\nKey: body\r\n", " folded",
       LineEndsPerFile, drop_others},
      {"a header's last line before its empty line",
       "Subject: s\r\nOrganization: o\r\n\r\nKey: body\r\n----------\r\nKey: h\r\n", "\r\n\r\n",
       LineEndsPerFile, drop_others},
      {"a body of the one mail, after a separator line",
       "Subject: s\n\nbody\n----------\nX-Foo: 1\nReceived: r\n", "X-Foo", LineEndsPerFile,
       [] {
         FilterSettings.ONEMAIL = true;
         FilterSettings.BODYATEMPTY = true;
       }},
      {"a JIS shift written as UTF-8", "Subject: s\r\n\x1B$B$3$s\r\n$K$A\r\n$O\x1B(B\r\n", "$K",
       LineEndsPerFile, utf8_out},
      {"a header after a separator in UTF-8",
       "Subject: s\r\nbody\r\n\xE2\x97\x86\xE2\x97\x86\r\nX-Foo: h\r\n b\r\n", "X-Foo",
       LineEndsPerFile, utf8_out},
  };
  for (const Case& c : cases) {
    // With at least two jobs, one chunk can be worked on before the state at the end of the chunk
    // before it is known.
    for (const std::int32_t jobs : {2, 3}) {
      testutil::ResetProgramState();
      FilterSettings.HonbunSep = "----------";
      FilterSettings.JisSjis = true;
      FilterSettings.MBOXFROM = true;
      FilterSettings.LINEEND = c.LINEEND;
      c.settings();
      const PassResult expected = OneThreadPass(c.text, {});
      // The chunk size of 1 leaves the cuts to the pieces: any read that brings bytes is enough to
      // fill a chunk.
      EXPECT_EQ(Parallel(c.text, {}, jobs, 1, PiecesBefore(c.text, c.chunk_starts)), expected)
          << c.name << ", jobs " << jobs;
    }
  }
}

// The pass's caller drops what was filtered before a read error (nothing is written) and the
// run ends there, its CarryLine unused; the rest matches the one-thread pass.
TEST_F(ParallelPassTest, ReadErrorFiltersTheLinesThatEndedBeforeIt) {
  const std::string text = "Subject: s\r\nX-Foo: a\r\n b\r\nbody one\r\nbody two\r\n";
  // Tries every length from 0 to 46. At 46 all the bytes have been delivered and only the read
  // that looks for the end fails.
  for (std::size_t fail_after = 0; fail_after <= text.size(); ++fail_after) {
    testutil::ResetProgramState();
    const PassResult expected = OneThreadPass(text, {}, fail_after);
    PassResult parallel = Parallel(text, {}, 2, 1, {3}, fail_after);
    if (parallel.read_error) {
      // The one-thread pass never reached Commit, so its output is empty, while Parallel collected
      // the lines filtered so far. Both differences are evened out here; the line count, the flags
      // and the JIS modes are still compared as they are.
      parallel.output.clear();
      parallel.CarryLine = Entry{}.CarryLine;
    }
    EXPECT_EQ(parallel, expected) << "after " << fail_after;
  }
}

TEST_F(ParallelPassTest, ReadErrorWithJobsWritesNothing) {
  // RandomArchive takes the generator by non-const reference, which a temporary cannot bind to;
  // the object behind the temporary pointer can, and it lives until the statement ends.
  const std::string text = RandomArchive(*std::make_unique<std::mt19937>(3), 2000);
  Start({});
  RunContext.PassJobs = 3;
  testutil::RecordingUi ui;
  std::string output;
  EXPECT_THROW(
      StreamPass(std::make_unique<PieceInput>(text, std::vector<std::size_t>{}, text.size() / 2),
                 std::make_unique<StringOutput>(output), ui, kConverter),
      IoError);
  // Lines from the first half may already have been filtered when the error comes. The target
  // changes only at Commit, so an empty string shows that none took place.
  EXPECT_EQ(output, "");
}

TEST_F(ParallelPassTest, CancelStopsThePassWhereverItComes) {
  const std::string text = RandomArchive(*std::make_unique<std::mt19937>(5), 2000);
  // Cancels at each of the first six times the pass asks the window. The archive is much longer
  // than the 64-byte reads and 256-byte chunks, so there is plenty of work left to abandon.
  for (std::size_t call = 1; call <= 6; ++call) {
    testutil::ResetProgramState();
    testutil::RecordingUi ui;
    ui.cancel_on_call = call;
    std::string CarryLine = "carried";
    std::exception_ptr read_error;
    EXPECT_FALSE(ParallelPassLines(std::make_unique<PieceInput>(text, std::vector<std::size_t>{64}),
                                   LineEndRule::kPerFile, 3, ui, kConverter, CarryLine, read_error,
                                   256))
        << "cancel at call " << call;
    // A cancelled pass must hand the carried line back as it got it, not half advanced.
    EXPECT_EQ(CarryLine, "carried");
  }
}

TEST_F(ParallelPassTest, LineCounterShowsTheCountAtTheEnd) {
  testutil::RecordingUi ui;
  // With no update due along the way, the single text expected below has to come from the end of
  // the pass.
  ui.line_counter_due = false;
  std::string CarryLine;
  std::exception_ptr read_error;
  // Set by hand for the same reason as in Parallel: no StreamPass runs before this call.
  RunContext.AfterEmptyLine = true;
  ASSERT_TRUE(ParallelPassLines(
      std::make_unique<PieceInput>("a\r\nX-Foo: 1\r\n b\r\nc\r\n", std::vector<std::size_t>{4}),
      LineEndRule::kPerFile, 2, ui, kConverter, CarryLine, read_error, 1));
  EXPECT_EQ(ui.counter_texts, std::vector<std::string>{"3lines"});
  // The last line of the text is left to be carried over to the next file.
  EXPECT_EQ(CarryLine, "c");
}

// The pass as ostrel-cli runs it, with chunks of the real size.
TEST_F(ParallelPassTest, StreamPassWithJobsGivesTheOneThreadBytes) {
  std::mt19937 random(7);
  FilterSettings.HonbunSep = "----------";
  FilterSettings.JisSjis = true;
  FilterSettings.MIME_DECODE = true;
  const std::string text = RandomArchive(random, 600'000);
  // Guards the test itself: with a text that fits in a chunk or two it would prove little about
  // cutting. If the chunk size grows past this, the archive has to grow too.
  ASSERT_GT(text.size(), 2 * kPassChunkSize);
  // Must be taken before the second Start, since the result is a snapshot of globals that the next
  // pass overwrites.
  const PassResult expected = OneThreadPass(text, {});
  Start({});
  RunContext.PassJobs = 3;
  testutil::RecordingUi ui;
  std::string output;
  ASSERT_TRUE(StreamPass(std::make_unique<PieceInput>(text, std::vector<std::size_t>{}),
                         std::make_unique<StringOutput>(output), ui, kConverter));
  // Compared as a plain truth value: EXPECT_EQ would print both outputs in full on a mismatch, and
  // they come from 600,000 lines.
  EXPECT_TRUE(Outcome(output, false) == expected);
}

// MIMEALL's decoding holds header lines back across lines, state that a chunk's entry
// position does not carry: such runs take the one-thread pass, whatever --jobs asks.
TEST_F(ParallelPassTest, MimeAllTakesTheOneThreadPass) {
  // Goes through all four combinations of the two switches; only both together rule the parallel
  // pass out.
  EXPECT_TRUE(ParallelPassFits());
  FilterSettings.MIME_DECODE = true;
  EXPECT_TRUE(ParallelPassFits());
  FilterSettings.MIMEALL = true;
  EXPECT_FALSE(ParallelPassFits());
  FilterSettings.MIME_DECODE = false;
  EXPECT_TRUE(ParallelPassFits()) << "MIMEALL acts only on decoding";
}

// The one-thread pass asks the window at every line; the parallel pass at every block and
// chunk. With MIMEALL, --jobs 3 asks as often as --jobs 1: the same pass ran.
TEST_F(ParallelPassTest, MimeAllRunsWithJobsAskAtEveryLine) {
  FilterSettings.MIME_DECODE = true;
  FilterSettings.MIMEALL = true;
  const std::string text = RandomArchive(*std::make_unique<std::mt19937>(11), 2000);
  std::vector<std::size_t> calls;
  // The count for one job lands in calls[0] and the count for three in calls[1]; the checks below
  // rely on that order.
  for (const std::int32_t jobs : {1, 3}) {
    Start({});
    RunContext.PassJobs = jobs;
    testutil::RecordingUi ui;
    std::string output;
    ASSERT_TRUE(StreamPass(std::make_unique<PieceInput>(text, std::vector<std::size_t>{}),
                           std::make_unique<StringOutput>(output), ui, kConverter));
    calls.push_back(ui.process_messages_calls);
  }
  // Equal counts alone could also come from two passes that hardly ask at all. More than 1000
  // calls for 2000 lines shows that the window is asked line by line.
  EXPECT_GT(calls[0], 1000U);
  EXPECT_EQ(calls[1], calls[0]);
}

}  // namespace
}  // namespace ostrel::engine
