#include "engine/parallel_pass.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/chunk_read_ahead.h"
#include "engine/chunk_reader.h"
#include "engine/filter_settings.h"
#include "engine/line_filter.h"
#include "engine/line_list.h"
#include "engine/run_context.h"

namespace ostrel::engine {
namespace {

// A worker notes its position every this many lines, so that a chunk filtered again stops at
// most this many lines after its true position meets the worker's. A note at each change of
// position (most empty lines change it) cost a tenth of a worker's time.
constexpr std::uint64_t kCheckpointLines = 64;

// Everything a line's output depends on besides the line and the settings: the position in the
// mail and the JIS shift state.
struct PassPosition {
  bool InBody = false;
  bool InKnownHeader = false;
  bool DropContinuation = false;
  bool AfterEmptyLine = false;
  bool KanjiMode = false;
  bool KanaMode = false;

  bool operator==(const PassPosition&) const = default;
};

// Most lines of an archive are body lines outside any JIS shift: where a chunk most likely
// begins.
constexpr PassPosition kGuessedEntry = {.InBody = true};

// The position of `context`, with this thread's JIS shift state.
PassPosition PositionOf(const RunContextRecord& context) {
  return {context.InBody,         context.InKnownHeader, context.DropContinuation,
          context.AfterEmptyLine, codec::KanjiMode,      codec::KanaMode};
}

void Enter(const PassPosition& position, RunContextRecord& context) {
  context.InBody = position.InBody;
  context.InKnownHeader = position.InKnownHeader;
  context.DropContinuation = position.DropContinuation;
  context.AfterEmptyLine = position.AfterEmptyLine;
  codec::KanjiMode = position.KanjiMode;
  codec::KanaMode = position.KanaMode;
}

// Where the line after the line read of `size` bytes from `start` begins: after its line end,
// which under CR line ends may be a CR LF, under LF line ends may have a CR before the LF.
std::size_t NextLineStart(std::string_view bytes, std::size_t start, std::size_t size) {
  std::size_t at = start + size;
  if (at < bytes.size() && bytes[at] == '\r') ++at;
  if (at < bytes.size() && bytes[at] == '\n') ++at;
  return at;
}

// Where a worker's run stood after a line.
struct Checkpoint {
  std::uint64_t lines;  // lines read
  std::size_t end;      // the bytes of the chunk they took
  PassPosition position;
  std::size_t kept;       // output lines
  std::uint64_t counted;  // lines counted
};

struct Chunk {
  ChunkBytes bytes;
  PassPosition entry;
  // The worker's run from `entry`.
  LineList kept;
  std::uint64_t lines = 0;
  std::uint64_t counted = 0;
  std::string last_line;  // as the rules saw it: the CarryLine
  std::vector<Checkpoint> checkpoints;
  PassPosition exit;
  std::exception_ptr failure;
  bool done = false;
};

void FilterChunk(Chunk& chunk, LineFilter& filter, LineEndRule rule, platform::LineEnd line_end) {
  RunContextRecord context;
  context.OutputLines.DecideLineEnd(line_end);
  Enter(chunk.entry, context);
  const std::string_view bytes = chunk.bytes.view();
  LineReader reader(bytes, rule);
  std::size_t start = 0;
  std::string_view read;
  while (reader.ReadLine(read)) {
    if (filter.Pass(read, context)) ++chunk.counted;
    ++chunk.lines;
    start = NextLineStart(bytes, start, read.size());
    if (chunk.lines % kCheckpointLines == 0) {
      chunk.checkpoints.push_back(
          {chunk.lines, start, PositionOf(context), context.OutputLines.size(), chunk.counted});
    }
  }
  if (chunk.lines > 0) chunk.last_line.assign(filter.LastLine(reader.LastLine()));
  chunk.exit = PositionOf(context);
  chunk.kept = std::move(context.OutputLines);
}

// Threads that filter chunks in the order given.
class ChunkWorkers {
 public:
  ChunkWorkers(std::int32_t count, const codec::TAutoSjisConv& AutoSjisConv1, LineEndRule rule,
               platform::LineEnd line_end) {
    for (std::int32_t i = 0; i < count; ++i) {
      threads_.emplace_back([this, &AutoSjisConv1, rule, line_end] {
        LineFilter filter(AutoSjisConv1);
        while (Chunk* chunk = Take()) {
          try {
            FilterChunk(*chunk, filter, rule, line_end);
          } catch (...) {
            chunk->failure = std::current_exception();
          }
          Finish(*chunk);
        }
      });
    }
  }

  ~ChunkWorkers() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  ChunkWorkers(const ChunkWorkers&) = delete;
  ChunkWorkers& operator=(const ChunkWorkers&) = delete;

  // `chunk` stays where it is until WaitFor() has returned for it.
  void Submit(Chunk& chunk) {
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(&chunk);
    }
    work_.notify_one();
  }

  void WaitFor(const Chunk& chunk) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&chunk] { return chunk.done; });
  }

 private:
  Chunk* Take() {
    std::unique_lock lock(mutex_);
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return nullptr;
    Chunk* chunk = queue_.front();
    queue_.pop_front();
    return chunk;
  }

  void Finish(Chunk& chunk) {
    {
      const std::lock_guard lock(mutex_);
      chunk.done = true;
    }
    done_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Chunk*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The main thread's side: joins the chunks into RunContext in order. RunContext's flags and
// this thread's JIS shift state are the true position after the last chunk joined.
class ChunkJoiner {
 public:
  // `CarryLine` is the line handed in: CarryLine() until a line is joined.
  ChunkJoiner(const codec::TAutoSjisConv& AutoSjisConv1, LineEndRule rule, std::string CarryLine)
      : filter_(AutoSjisConv1), rule_(rule), CarryLine_(std::move(CarryLine)) {}

  void Join(Chunk& chunk) {
    if (chunk.failure) std::rethrow_exception(chunk.failure);
    if (chunk.entry == PositionOf(RunContext)) {
      TakeFrom(chunk, 0, 0, 0);
    } else {
      Refilter(chunk);
    }
  }

  // Filters the chunk here, from the true position, as far as it must: to its end, or to the
  // first of the worker's notes where its run stood where this one stands. Only those lines
  // are read again, a stretch between two of the worker's notes at a time.
  void Refilter(Chunk& chunk) {
    const std::string_view bytes = chunk.bytes.view();
    std::size_t from = 0;
    for (const Checkpoint& checkpoint : chunk.checkpoints) {
      FilterLines(bytes.substr(from, checkpoint.end - from));
      from = checkpoint.end;
      if (checkpoint.position == PositionOf(RunContext)) {
        TakeFrom(chunk, checkpoint.lines, checkpoint.kept, checkpoint.counted);
        return;
      }
    }
    FilterLines(bytes.substr(from));
  }

  // The last line joined, as the rules saw it; for the caller only once the pass has ended, so
  // that a cancel leaves its CarryLine as it was.
  std::string& CarryLine() { return CarryLine_; }

  std::uint64_t counted_since_shown = 0;

 private:
  // The worker's output and count from its line `lines` on, kept line `kept`.
  void TakeFrom(Chunk& chunk, std::uint64_t lines, std::size_t kept, std::uint64_t counted) {
    RunContext.OutputLines.TakeLines(std::move(chunk.kept), kept);
    Count(chunk.counted - counted);
    if (lines < chunk.lines) CarryLine_ = chunk.last_line;
    Enter(chunk.exit, RunContext);
  }

  // Billions of dropped header lines cost no memory; the count stops rather than overflow.
  void Count(std::uint64_t lines) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::int32_t>::max();
    const auto now = static_cast<std::uint64_t>(RunContext.LineCount);
    RunContext.LineCount = static_cast<std::int32_t>(std::min(kMost, now + lines));
    counted_since_shown += lines;
  }

  void FilterLines(std::string_view bytes) {
    if (bytes.empty()) return;
    LineReader reader(bytes, rule_);
    std::string_view read;
    while (reader.ReadLine(read)) {
      if (filter_.Pass(read, RunContext)) Count(1);
    }
    CarryLine_.assign(filter_.LastLine(reader.LastLine()));
  }

  LineFilter filter_;
  const LineEndRule rule_;
  std::string CarryLine_;
};

}  // namespace

bool ParallelPassFits() { return !(FilterSettings.MIME_DECODE && FilterSettings.MIMEALL); }

bool ParallelPassLines(std::unique_ptr<platform::InputFile> file, LineEndRule rule,
                       std::int32_t jobs, PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1,
                       std::string& CarryLine, std::exception_ptr& read_error,
                       std::size_t chunk_size) {
  const auto cancelled = [&ui] {
    ui.ProcessMessages();
    return RunContext.CancelRequested;
  };
  ChunkReadAhead reader(*file, rule, chunk_size);
  std::deque<Chunk> in_flight;  // a deque keeps its elements in place
  in_flight.emplace_back();
  const bool any_line = reader.Next(in_flight.back().bytes, cancelled);
  if (reader.Stopped()) return false;
  if (reader.LineEnd()) RunContext.OutputLines.DecideLineEnd(*reader.LineEnd());
  ChunkJoiner joiner(AutoSjisConv1, reader.ChunkRule(), CarryLine);
  const auto show_count = [&] {
    ui.SetLineCounter(std::to_string(RunContext.LineCount) + "lines");
    joiner.counted_since_shown = 0;
  };
  ChunkBytes next;
  const bool more = any_line && reader.Next(next, cancelled);
  if (reader.Stopped()) return false;
  if (any_line && !more) {
    joiner.Refilter(in_flight.back());
  } else if (more) {
    ChunkWorkers workers(jobs, AutoSjisConv1, reader.ChunkRule(),
                         RunContext.OutputLines.CurrentLineEnd());
    in_flight.back().entry = PositionOf(RunContext);
    workers.Submit(in_flight.back());
    in_flight.emplace_back().bytes = std::exchange(next, {});
    in_flight.back().entry = kGuessedEntry;
    workers.Submit(in_flight.back());
    // One chunk for each worker, one being joined and one read ahead.
    const std::size_t most_in_flight = static_cast<std::size_t>(jobs) + 2;
    while (!in_flight.empty()) {
      while (in_flight.size() < most_in_flight && reader.Next(next, cancelled)) {
        in_flight.emplace_back().bytes = std::exchange(next, {});
        in_flight.back().entry = kGuessedEntry;
        workers.Submit(in_flight.back());
      }
      if (reader.Stopped()) return false;
      workers.WaitFor(in_flight.front());
      joiner.Join(in_flight.front());
      reader.Recycle(std::move(in_flight.front().bytes));
      in_flight.pop_front();
      if (cancelled()) return false;
      if (joiner.counted_since_shown > 0 && ui.LineCounterDue()) show_count();
    }
  }
  if (joiner.counted_since_shown > 0) show_count();
  // A cancel during the last chunk still writes nothing.
  if (cancelled()) return false;
  read_error = reader.ReadError();
  CarryLine.swap(joiner.CarryLine());
  return true;
}

}  // namespace ostrel::engine
