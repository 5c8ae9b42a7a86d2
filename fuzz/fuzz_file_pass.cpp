// The whole file pass on one input, both conversions on: line reading, Convert,
// DecodeEncodedWords (or every charset's words) and ClassifyLine, under the line ends, header
// ends and mbox separators that the input's first byte picks. The input file is served from
// memory and the output is kept in memory; every run starts from a fresh program state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "engine/filter_settings.h"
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
  explicit MemoryInput(std::string_view bytes) : rest_(bytes) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, rest_.size());
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view rest_;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel;
  testutil::ResetProgramState();
  engine::FilterSettings.JisSjis = true;
  engine::FilterSettings.MIME_DECODE = true;
  engine::FilterSettings.HonbunSep = "----------";
  // The first byte picks the settings of today's mail; the rest is the file.
  if (size > 0) {
    const std::uint8_t pick = data[0];
    engine::FilterSettings.LINEEND = pick % 3;
    engine::FilterSettings.BODYATEMPTY = (pick & 0x04) != 0;
    engine::FilterSettings.MBOXFROM = (pick & 0x08) != 0;
    engine::FilterSettings.MIMEALL = (pick & 0x10) != 0;
    engine::FilterSettings.DROPOTHERS = (pick & 0x20) != 0;
    engine::FilterSettings.UTF8OUT = (pick & 0x40) != 0;
    engine::FilterSettings.ONEMAIL = (pick & 0x80) != 0;
    ++data;
    --size;
  }
  engine::RunContext.InputPath = kInputPath;
  engine::RunContext.OutputPath = kOutputPath;

  MemoryFileSystem files(std::string_view(reinterpret_cast<const char*>(data), size));
  const platform::ScopedFileSystemOverride use_memory(files);
  SilentUi ui;
  const codec::TAutoSjisConv converter;
  engine::FilePass(std::string(), ui, converter);
  return 0;
}
