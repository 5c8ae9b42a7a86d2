// ostrel-pass-bench [--jis-sjis] [--mime-decode] [--mimeall] --separator LINE INPUT OUTPUT
//
// Runs one file-to-file pass of INPUT into OUTPUT with the default settings, HonbunSep set to
// LINE (taken as Shift_JIS bytes as given) and the two conversions as asked, without a window,
// and prints one line:
//   bytes=... seconds=... mb_per_s=... peak_rss_mib=... output_bytes=...
// seconds covers the whole pass, the flushed and renamed output included; MB are 10^6 bytes.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bench/filter_options.h"
#include "codec/sjisconv.h"
#include "engine/file_pass.h"
#include "engine/filter_settings.h"
#include "engine/run_context.h"
#include "platform/file_system.h"

namespace {

using ostrel::engine::FilterSettings;
using ostrel::engine::RunContext;

// No window: the path boxes hold the two paths, every other contact does nothing.
class SilentUi final : public ostrel::engine::PassUi {
 public:
  SilentUi(std::string input, std::string output)
      : input_(std::move(input)), output_(std::move(output)) {}
  void ProcessMessages() override {}
  void ShowInformation(std::string_view) override {}
  void SetLineCounter(std::string_view) override {}
  bool LineCounterDue() const override { return false; }
  void HideLineCounter() override {}
  void HideCancelButton() override {}
  void SetNormalCursor() override {}
  std::string InputText() override { return input_; }
  std::string OutputText() override { return output_; }

 private:
  std::string input_;
  std::string output_;
};

int Usage() {
  std::fputs(
      "usage: ostrel-pass-bench [--jis-sjis] [--mime-decode] [--mimeall] --separator LINE INPUT "
      "OUTPUT\n",
      stderr);
  return 2;
}

double PeakRssMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> separator;
  std::string paths[2];
  int path_count = 0;
  for (int i = 1; i < argc; ++i) {
    if (ostrel::bench::TakeFilterOption(argc, argv, i, separator)) continue;
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--") && path_count < 2) {
      paths[path_count++] =
          std::filesystem::absolute(arg).string();  // the pass wants a folder part
    } else {
      return Usage();
    }
  }
  if (!separator || path_count != 2) return Usage();

  FilterSettings.HonbunSep = *separator;
  FilterSettings.FileFol = ostrel::engine::FileToFile;
  RunContext.InputPath = paths[0];
  RunContext.OutputPath = paths[1];
  SilentUi ui(paths[0], paths[1]);
  const ostrel::codec::TAutoSjisConv AutoSjisConv1;
  try {
    if (!ostrel::platform::CurrentFileSystem().FileExists(paths[0])) {
      std::fprintf(stderr, "no such file: %s\n", paths[0].c_str());
      return 3;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(paths[0]);
    const auto start = std::chrono::steady_clock::now();
    ostrel::engine::FilePass("", ui, AutoSjisConv1);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("bytes=%llu seconds=%.3f mb_per_s=%.1f peak_rss_mib=%.1f output_bytes=%llu\n",
                static_cast<unsigned long long>(bytes), seconds.count(),
                static_cast<double>(bytes) / 1e6 / seconds.count(), PeakRssMib(),
                static_cast<unsigned long long>(std::filesystem::file_size(paths[1])));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 3;
  }
  return 0;
}
