// ostrel-filter-bench [--jis-sjis] [--mime-decode] [--mimeall] --separator LINE [--rounds N] INPUT
//
// Reads INPUT's lines into memory, then passes them all through the steps of a line
// (LineFilter) with the default settings, HonbunSep set to LINE and the conversions asked for:
// once writing Shift_JIS, once with UTF8OUT, in turn, N rounds (default 15). Prints one line:
//   lines=... shift_jis_s=... utf8_s=... utf8_per_shift_jis=... shift_jis_bytes=... utf8_bytes=...
// with the best round of each, so that the filter's own cost shows without the reading, the
// writing and the threads of a whole run, and a slow round of a shared machine drops out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/filter_options.h"
#include "codec/sjisconv.h"
#include "engine/filter_settings.h"
#include "engine/line_filter.h"
#include "engine/run_context.h"

namespace {

using ostrel::engine::FilterSettings;

int Usage() {
  std::fputs(
      "usage: ostrel-filter-bench [--jis-sjis] [--mime-decode] [--mimeall] --separator LINE "
      "[--rounds N] INPUT\n",
      stderr);
  return 2;
}

// The lines of `bytes` without their line ends (LF, or CR LF).
std::vector<std::string_view> LinesOf(const std::string& bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end = bytes.find('\n'); end != std::string::npos;
       start = end + 1, end = bytes.find('\n', start)) {
    std::string_view line(bytes.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  if (start < bytes.size()) lines.emplace_back(bytes.data() + start, bytes.size() - start);
  return lines;
}

struct Round {
  double seconds;
  std::uint64_t output_bytes;
};

Round FilterAll(const std::vector<std::string_view>& lines,
                const ostrel::codec::TAutoSjisConv& AutoSjisConv1) {
  ostrel::codec::KanjiMode = false;
  ostrel::codec::KanaMode = false;
  ostrel::engine::LineFilter filter(AutoSjisConv1);
  ostrel::engine::RunContextRecord context;
  const auto start = std::chrono::steady_clock::now();
  for (const std::string_view line : lines) filter.Pass(line, context);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return {seconds.count(), context.OutputLines.ByteSize()};
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> separator;
  int rounds = 15;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (ostrel::bench::TakeFilterOption(argc, argv, i, separator)) continue;
    const std::string_view arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (!arg.starts_with("--") && path.empty()) {
      path = arg;
    } else {
      return Usage();
    }
  }
  if (!separator || path.empty() || rounds < 1) return Usage();

  std::ifstream input(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  if (!input.good() && !input.eof()) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 3;
  }
  const std::vector<std::string_view> lines = LinesOf(bytes);
  FilterSettings.HonbunSep = *separator;
  const ostrel::codec::TAutoSjisConv AutoSjisConv1;
  Round best[2] = {{std::numeric_limits<double>::max(), 0},
                   {std::numeric_limits<double>::max(), 0}};
  for (int round = 0; round < rounds; ++round) {
    for (const bool utf8 : {false, true}) {
      FilterSettings.UTF8OUT = utf8;
      const Round run = FilterAll(lines, AutoSjisConv1);
      if (run.seconds < best[utf8].seconds) best[utf8] = run;
    }
  }
  std::printf(
      "lines=%zu shift_jis_s=%.4f utf8_s=%.4f utf8_per_shift_jis=%.3f shift_jis_bytes=%llu "
      "utf8_bytes=%llu\n",
      lines.size(), best[0].seconds, best[1].seconds, best[1].seconds / best[0].seconds,
      static_cast<unsigned long long>(best[0].output_bytes),
      static_cast<unsigned long long>(best[1].output_bytes));
  return 0;
}
