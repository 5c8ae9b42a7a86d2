/*
 * Feeds the line reader short, awkward byte sequences and compares the lines, last line and line
 * end it reports with what is expected. The expectations come from tables, from a plain
 * byte-at-a-time splitter and from a second reader over the same bytes. A fake file hands out the
 * bytes and can throw partway, and a helper drains a reader into strings of its own. LastLine and
 * LineEnd are asked once the reader is drained, because reaching the end must not lose them. Small
 * block sizes are used throughout so that block boundaries fall inside lines and line ends.
 */
#include "engine/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "tests/testutil/bytes.h"

namespace ostrel::engine {
namespace {

using testutil::Bytes;

// Serves `content`, then throws once `fail_after` bytes have been handed out (never when
// fail_after is npos).
class MemoryFile final : public platform::InputFile {
 public:
  explicit MemoryFile(std::string content, std::size_t fail_after = std::string::npos)
      : content_(std::move(content)), fail_after_(fail_after) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    // Checked before any bytes are handed out: the read that reaches the limit still returns its
    // bytes and the next one throws. A limit of 7 read 4 bytes at a time gives 4, then 3, then the
    // error.
    if (position_ == fail_after_) throw IoError("ファイルを読み込めません: mail.txt\nI/O error");
    // position_ never passes this limit, so the subtraction below cannot wrap. At the end of the
    // content it gives 0, which a reader takes as end of file.
    const std::size_t limit = std::min(content_.size(), fail_after_);
    const std::size_t got = std::min(size, limit - position_);
    std::memcpy(buffer, content_.data() + position_, got);
    position_ += got;
    return got;
  }

 private:
  std::string content_;
  std::size_t fail_after_;
  std::size_t position_ = 0;
};

// ReadLine only lends a view, so each line is copied into a string before the next call can reuse
// the reader's buffer.
std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  return lines;
}

// The reader is gone when this returns, so tests that also ask for LastLine or LineEnd build their
// own and use the overload above.
std::vector<std::string> ReadAll(const std::string& content, std::size_t block_size,
                                 LineEndRule rule = LineEndRule::kCr) {
  LineReader reader(std::make_unique<MemoryFile>(content), rule, block_size);
  return ReadAll(reader);
}

struct Case {
  const char* why;
  std::string input;
  std::vector<std::string> lines;
};

// A hex escape swallows every hex digit after it, so the literal is split where text such as "abc"
// follows 0x1A.
TEST(LineReader, SplitsAtCrAndCrLfAndStopsAt1A) {
  const Case cases[] = {
      {"empty file: no lines", "", {}},
      {"CR, CR LF and no end at all", "a\rb\r\nc", {"a", "b", "c"}},
      {"a final line end adds no empty line", "a\r\n", {"a"}},
      {"a lone LF is part of the line", "a\nb\n", {"a\nb\n"}},
      {"LF CR: the LF belongs to the first line", "a\n\rb", {"a\n", "b"}},
      {"CR CR LF: an empty line between", "a\r\r\nb", {"a", "", "b"}},
      {"a lone CR is one empty line", "\r", {""}},
      {"empty lines in a row", "\r\n\r\n\rx", {"", "", "", "x"}},
      {"starts with 1A: no lines",
       "\x1A"
       "abc\r\n",
       {}},
      {"1A in the second line ends the input",
       "one\r\ntw\x1A"
       "o\r\nthree\r\n",
       {"one", "tw"}},
      {"1A right after a line end",
       "one\r\n\x1A"
       "two",
       {"one"}},
      {"1A right after a CR whose LF never comes", "one\r\x1A\n", {"one"}},
      {"NUL and high bytes are ordinary",
       Bytes("61 00 82 A0 FF 0D 0A 62"),
       {Bytes("61 00 82 A0 FF"), "b"}},
  };
  // Block sizes 1 to 3 put every line end, CR LF pair and 0x1A on a block boundary somewhere.
  for (const std::size_t block_size :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, LineReader::kDefaultBlockSize}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.why << ", block size " << block_size);
      LineReader reader(std::make_unique<MemoryFile>(c.input), LineEndRule::kCr, block_size);
      EXPECT_EQ(ReadAll(reader), c.lines);
      // Asked after ReadLine has returned false: the end of the input, or a 0x1A, must leave the
      // last line in place. With no lines at all it is empty.
      EXPECT_EQ(reader.LastLine(), c.lines.empty() ? "" : c.lines.back()) << "kept at the end";
    }
  }
}

TEST(LineReader, CrLfSplitAcrossTwoBlocksIsOneLineEnd) {
  // The CR is the last byte of the first block, the LF the first of the second.
  EXPECT_EQ(ReadAll("abc\r\ndef\r\n", 4), (std::vector<std::string>{"abc", "def"}));
  // Here the LF is alone in the second block. Were it not joined to the CR before it, it would
  // come back as a second line, since a lone LF is line content under this rule.
  EXPECT_EQ(ReadAll("abc\r\n", 4), (std::vector<std::string>{"abc"}));
}

TEST(LineReader, LinesLongerThanABlockComeWhole) {
  // Three blocks and five bytes: wherever the line starts, it touches at least four blocks and has
  // to be put together from them.
  const std::string long_line(3 * LineReader::kDefaultBlockSize + 5, 'x');
  // The second long line is ended by 0x1A rather than by a line end, so it must come whole and
  // "rest" must not appear.
  const std::string content = "head\r\n" + long_line + "\r\n" + long_line +
                              "\x1A"
                              "rest";
  LineReader reader(std::make_unique<MemoryFile>(content), LineEndRule::kCr);
  EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"head", long_line, long_line}));
  EXPECT_EQ(reader.LastLine(), long_line);
}

TEST(LineReader, ReadErrorReachesTheCallerAfterTheLinesBeforeIt) {
  // Seven bytes are "one", CR, LF and "tw". The second line has begun but not ended when the read
  // fails, so it must surface as the error and not as a line "tw".
  LineReader reader(std::make_unique<MemoryFile>("one\r\ntwo\r\nthree", 7), LineEndRule::kCr, 4);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_THROW(reader.ReadLine(line), IoError);
  EXPECT_EQ(reader.LastLine(), "one") << "its block was read over before the error";
}

struct LfCase {
  const char* why;
  std::string input;
  LineEndRule rule;
  std::vector<std::string> lines;
  std::optional<platform::LineEnd> line_end;  // what the reader says after the lines
};

TEST(LineReader, LfLineEndsForLfFilesOrForEveryFile) {
  using enum LineEndRule;
  // Both enums have a kLf. Only the rule's names are brought in by the using declaration, so the
  // line ends get names of their own.
  constexpr auto kLfEnds = platform::LineEnd::kLf;
  constexpr auto kCrLfEnds = platform::LineEnd::kCrLf;
  const LfCase cases[] = {
      {"an LF file", "a\nb\n", kPerFile, {"a", "b"}, kLfEnds},
      {"a CR before the LF belongs to the line end", "a\r\nb\nc", kLf, {"a", "b", "c"}, kLfEnds},
      {"a lone CR and 0x1A are ordinary", "a\rb\x1A\nc\r", kLf, {"a\rb\x1A", "c\r"}, kLfEnds},
      {"empty lines", "\n\r\n\nx\n", kLf, {"", "", "", "x"}, kLfEnds},
      {"the first line end decides: an LF", "a\nb\r\nc\rd", kPerFile, {"a", "b", "c\rd"}, kLfEnds},
      {"the first line end decides: a CR LF", "a\r\nb\nc", kPerFile, {"a", "b\nc"}, kCrLfEnds},
      {"the first line end decides: a CR", "a\rb\nc", kPerFile, {"a", "b\nc"}, kCrLfEnds},
      {"a 0x1A before any line end: CR rules, no line end",
       "a\x1A\nb\n",
       kPerFile,
       {"a"},
       std::nullopt},
      {"no line end at all", "abc", kPerFile, {"abc"}, std::nullopt},
      {"an empty file", "", kPerFile, {}, std::nullopt},
      {"LF everywhere: known from the start", "", kLf, {}, kLfEnds},
      {"CR everywhere: an LF file is one line", "a\nb\n", kCr, {"a\nb\n"}, kCrLfEnds},
  };
  for (const std::size_t block_size :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, LineReader::kDefaultBlockSize}) {
    for (const LfCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.why << ", block size " << block_size);
      LineReader reader(std::make_unique<MemoryFile>(c.input), c.rule, block_size);
      EXPECT_EQ(ReadAll(reader), c.lines);
      EXPECT_EQ(reader.LastLine(), c.lines.empty() ? "" : c.lines.back());
      // Under kPerFile the answer is known only once a line end has been met, hence the check
      // after draining. It stays empty when none came.
      EXPECT_EQ(reader.LineEnd(), c.line_end);
    }
  }
}

TEST(LineReader, LfFileWhoseFirstLineSpansBlocksIsReadAheadWithLf) {
  // The first line end lies in the third block; the blocks after it are marked on the
  // reading thread, for LF.
  const std::string first(2 * LineReader::kDefaultBlockSize + 7, 'x');
  std::string content = first + "\n";
  std::vector<std::string> expected = {first};
  // About 3.8 million bytes follow the first line, so that many lines are read after the rule has
  // been settled.
  for (int i = 0; i < 300000; ++i) {
    // The entry carries its CR while the content is built from it and loses it afterwards, because
    // under LF rules a CR before the LF belongs to the line end.
    expected.push_back("line " + std::to_string(i) + "\r");
    content += expected.back() + "\n";
    expected.back().pop_back();
  }
  LineReader reader(std::make_unique<MemoryFile>(content), LineEndRule::kPerFile);
  EXPECT_EQ(ReadAll(reader), expected);
  EXPECT_EQ(reader.LineEnd(), platform::LineEnd::kLf);
}

// The lines by the plain rules, one byte at a time.
std::vector<std::string> SplitByRule(std::string_view text, LineEndRule rule) {
  std::vector<std::string> lines;
  // Without a 0x1A, find gives npos and substr keeps the whole text. Under LF rules the byte is
  // ordinary and nothing is cut.
  if (rule == LineEndRule::kCr) text = text.substr(0, text.find('\x1A'));
  // Only kCr and kLf are handled: kPerFile would split at LF here without dropping the CR before
  // it.
  const char end = rule == LineEndRule::kCr ? '\r' : '\n';
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != end) {
      line += text[i];
      continue;
    }
    if (rule == LineEndRule::kCr && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    // One CR goes, no more: "a", CR, CR, LF gives "a" with a CR still on it.
    if (rule == LineEndRule::kLf && line.ends_with('\r')) line.pop_back();
    lines.push_back(std::exchange(line, {}));
  }
  // Text after the last line end is a line only if there is some, so a final line end adds no
  // empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Random texts of line ends, 0x1A and other bytes, in blocks of every small size and larger
// than the 32 bytes the marks are found in at a time: the reader finds the plain rules' lines.
std::string RandomText(std::mt19937& random) {
  const std::string pool =
      "\r\r\n\n\x1A"
      "ab \x82\xA0";
  std::string text(random() % 300, '\0');
  // One pool byte in ten is 0x1A, which under CR rules would end most texts after a few bytes.
  // Half the texts keep only one in eight of them, about one byte in eighty, so that longer
  // stretches are read too.
  const bool rare_1a = random() % 2 == 0;
  for (char& c : text) {
    c = pool[random() % pool.size()];
    if (c == '\x1A' && rare_1a && random() % 8 != 0) c = 'z';
  }
  return text;
}

TEST(LineReader, ReadsAsThePlainRulesOnRandomTexts) {
  // The seed is fixed and the generator's sequence is set by the standard, so a failing round
  // comes back on every run.
  std::mt19937 random(1402);
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    const std::string text = RandomText(random);
    const std::size_t block_size = 1 + random() % 100;
    // kPerFile is left out because SplitByRule cannot choose a rule; the next test covers it by
    // comparing two readers.
    for (const LineEndRule rule : {LineEndRule::kCr, LineEndRule::kLf}) {
      const std::vector<std::string> expected = SplitByRule(text, rule);
      LineReader reader(std::make_unique<MemoryFile>(text), rule, block_size);
      EXPECT_EQ(ReadAll(reader), expected) << "block size " << block_size;
      EXPECT_EQ(reader.LastLine(), expected.empty() ? "" : expected.back());
    }
  }
}

// Bytes in memory are read as a file of them: the same lines, last line and line ends, with
// lines that cross a block boundary too. The lines within a block are not copied.
TEST(LineReader, BytesInMemoryReadAsAFileOfThem) {
  std::mt19937 random(2201);
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    const std::string text = RandomText(random);
    const std::size_t block_size = 1 + random() % 100;
    for (const LineEndRule rule : {LineEndRule::kCr, LineEndRule::kPerFile, LineEndRule::kLf}) {
      LineReader from_file(std::make_unique<MemoryFile>(text), rule, block_size);
      // The lines may point straight into text, which therefore has to outlive this reader.
      LineReader in_memory(text, rule, block_size);
      EXPECT_EQ(ReadAll(in_memory), ReadAll(from_file)) << "block size " << block_size;
      EXPECT_EQ(in_memory.LastLine(), from_file.LastLine());
      EXPECT_EQ(in_memory.LineEnd(), from_file.LineEnd());
    }
  }
  const std::string text = "one\r\ntwo\rthree";
  LineReader reader(text, LineEndRule::kCr);
  std::string_view line;
  while (reader.ReadLine(line)) {
    // Both ends of the view must lie inside text; a line copied to a buffer would have its address
    // elsewhere.
    EXPECT_TRUE(line.data() >= text.data() &&
                line.data() + line.size() <= text.data() + text.size())
        << "read where it is: " << line;
  }
}

}  // namespace
}  // namespace ostrel::engine
