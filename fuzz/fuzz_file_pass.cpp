// The whole file pass on one input, both conversions on: line reading, Convert,
// DecodeEncodedWords (or every charset's words) and ClassifyLine, under the line ends, header
// ends and mbox separators that the input's first byte picks. The input file is served from
// memory and the output is kept in memory; every run starts from a fresh program state. Then,
// where the settings let it run, the parallel pass over the same input, in chunks and reads of
// the sizes the second byte picks, must give the same bytes, count, last line and position.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "engine/filter_settings.h"
#include "engine/line_reader.h"
#include "engine/parallel_pass.h"
#include "engine/pass_ui.h"
#include "engine/run_context.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "tests/testutil/program_state.h"

namespace {

constexpr std::string_view kInputPath = "/mail/in.txt";
constexpr std::string_view kOutputPath = "/mail/out.txt";

class MemoryInput final : public ostrel::platform::InputFile {
 public:
  explicit MemoryInput(std::string_view bytes, std::size_t most_read = SIZE_MAX)
      : rest_(bytes), most_read_(most_read) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, rest_.size(), most_read_});
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view rest_;
  std::size_t most_read_;
};

class MemoryOutput final : public ostrel::platform::OutputFile {
 public:
  explicit MemoryOutput(std::string& target) : target_(target) {}
  void Write(std::string_view bytes) override { pending_.append(bytes); }
  void Commit() override { target_ = std::move(pending_); }

 private:
  std::string& target_;
  std::string pending_;
};

// One input file and one output file in the folder "/mail".
class MemoryFileSystem final : public ostrel::platform::FileSystem {
 public:
  explicit MemoryFileSystem(std::string_view input) : input_(input) {}
  bool FileExists(const std::string& path) override { return path == kInputPath; }
  bool FolderExists(const std::string& path) override { return path == "/mail/"; }
  bool SameFile(const std::string& a, const std::string& b) override { return a == b; }
  void MoveFile(const std::string& from, const std::string&) override {
    throw ostrel::IoError("unexpected move of " + from);
  }
  void LinkFile(const std::string& from, const std::string&) override {
    throw ostrel::IoError("unexpected link of " + from);
  }
  void RemoveFile(const std::string& path) override {
    throw ostrel::IoError("unexpected removal of " + path);
  }
  void FlushFolder(const std::string&) override {}
  void CreateFolders(const std::string&) override {}
  std::unique_ptr<ostrel::platform::InputFile> OpenForReading(const std::string&) override {
    return std::make_unique<MemoryInput>(input_);
  }
  std::unique_ptr<ostrel::platform::OutputFile> ReplaceFile(const std::string&) override {
    return std::make_unique<MemoryOutput>(output_);
  }
  std::vector<std::string> ListFiles(const std::string&) override { return {}; }
  const std::string& Output() const { return output_; }

 private:
  std::string_view input_;
  std::string output_;
};

class SilentUi final : public ostrel::engine::PassUi {
 public:
  void ProcessMessages() override {}
  void ShowInformation(std::string_view) override {}
  void SetLineCounter(std::string_view) override {}
  void HideLineCounter() override {}
  void HideCancelButton() override {}
  void SetNormalCursor() override {}
  std::string InputText() override { return std::string(kInputPath); }
  std::string OutputText() override { return std::string(kOutputPath); }
};

// Everything a pass leaves for the next one.
struct PassEnd {
  std::string output;
  std::int32_t LineCount;
  std::string CarryLine;
  bool InBody, InKnownHeader, DropContinuation, AfterEmptyLine, KanjiMode, KanaMode;

  bool operator==(const PassEnd&) const = default;
};

PassEnd EndOf(std::string output, std::string CarryLine) {
  using ostrel::engine::RunContext;
  return {std::move(output),         RunContext.LineCount,     std::move(CarryLine),
          RunContext.InBody,         RunContext.InKnownHeader, RunContext.DropContinuation,
          RunContext.AfterEmptyLine, ostrel::codec::KanjiMode, ostrel::codec::KanaMode};
}

void PickSettings(std::uint8_t pick) {
  using ostrel::engine::FilterSettings;
  ostrel::testutil::ResetProgramState();
  FilterSettings.JisSjis = true;
  FilterSettings.MIME_DECODE = true;
  FilterSettings.HonbunSep = "----------";
  FilterSettings.LINEEND = pick % 3;
  FilterSettings.BODYATEMPTY = (pick & 0x04) != 0;
  FilterSettings.MBOXFROM = (pick & 0x08) != 0;
  FilterSettings.MIMEALL = (pick & 0x10) != 0;
  FilterSettings.DROPOTHERS = (pick & 0x20) != 0;
  FilterSettings.UTF8OUT = (pick & 0x40) != 0;
  FilterSettings.ONEMAIL = (pick & 0x80) != 0;
  ostrel::engine::RunContext.InputPath = kInputPath;
  ostrel::engine::RunContext.OutputPath = kOutputPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel;
  // The first byte picks the settings of today's mail, the second the chunks and reads of the
  // parallel pass; the rest is the file.
  if (size < 2) return 0;
  const std::uint8_t pick = data[0];
  const std::size_t chunk_size = 1 + (data[1] & 0x3F) * 16;
  const std::size_t most_read = 1 + (data[1] >> 6) * 37;
  const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);
  SilentUi ui;
  const codec::TAutoSjisConv converter;

  PickSettings(pick);
  MemoryFileSystem files(file);
  {
    const platform::ScopedFileSystemOverride use_memory(files);
    const std::string CarryLine = engine::FilePass(std::string(), ui, converter);
    const PassEnd one_thread = EndOf(files.Output(), CarryLine);
    // Those runs never take the parallel pass.
    if (!engine::ParallelPassFits()) return 0;

    PickSettings(pick);
    engine::RunContext.AfterEmptyLine = true;
    std::string parallel_carry;
    std::exception_ptr read_error;
    engine::ParallelPassLines(std::make_unique<MemoryInput>(file, most_read),
                              static_cast<engine::LineEndRule>(engine::FilterSettings.LINEEND), 3,
                              ui, converter, parallel_carry, read_error, chunk_size);
    std::string output;
    engine::RunContext.OutputLines.ForEachBlock(
        [&output](std::string_view piece) { output += piece; });
    if (!(EndOf(std::move(output), parallel_carry) == one_thread)) __builtin_trap();
  }
  return 0;
}
