// engine/parallel_pass.h -- the lines of one file filtered by several threads.
//
// The input is cut into chunks of whole lines; workers filter the chunks and the main thread
// joins their outputs in order. The result is byte for byte that of the one-thread pass: each
// worker starts its chunk from a guessed position (in a body, no JIS shift), and a chunk whose
// true entry position (known once the chunk before it is joined) differs is filtered again on
// the main thread from that position, up to the first of its recorded positions that the two
// runs share; from there on the two runs' lines are the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "codec/sjisconv.h"
#include "engine/line_reader.h"
#include "engine/pass_ui.h"
#include "platform/file_system.h"

namespace ostrel::engine {

// Large enough that a wrong guess is rare and cheap beside the chunk, small enough that the
// chunks in flight stay a few dozen MiB.
inline constexpr std::size_t kPassChunkSize = std::size_t{2} << 20;

// ParallelPassFits()
//
// Whether the settings now leave a line's output to the state a chunk's entry position carries
// (the mail position and the JIS shift state). Not where MIME_DECODE decodes with MIMEALL: a
// header line that ends in an encoded word is then held back across lines to join the next
// (engine/encoded_word_folds.h), and a cancel within a long line's decoding is seen only on
// the pass's own thread. Those runs take the one-thread pass.
bool ParallelPassFits();

// ParallelPassLines()
//
// Every line of `file`, read with the line ends of `rule`, through the conversions and the
// keep rules into RunContext.OutputLines by `jobs` worker threads, counted in
// RunContext.LineCount (from 0) as the one-thread pass counts them, with RunContext's position
// flags and this thread's JIS shift state carried in and handed back. The output's line end is
// decided as the one-thread pass decides it. The file is read and cut into chunks on a thread
// of its own (ChunkReadAhead). A file that is one chunk is filtered on this thread, without
// workers. ui.ProcessMessages() runs on this thread before each chunk is taken, every tenth
// of a second while one is waited for, and after each chunk joined; the line counter is set
// after each chunk when ui.LineCounterDue(), and at the end.
// Returns false as soon as a cancel is seen (RunContext.CancelRequested): what was filtered
// is in OutputLines, for the caller to drop. Else `CarryLine` is the last line, if there was
// one, and `read_error` holds a read error that ended the input: the lines that ended before
// it are filtered, as the one-thread pass filters them. `chunk_size` is the least size of a
// chunk that does not end the file (see ChunkReader); tests make it small.
bool ParallelPassLines(std::unique_ptr<platform::InputFile> file, LineEndRule rule,
                       std::int32_t jobs, PassUi& ui, const codec::TAutoSjisConv& AutoSjisConv1,
                       std::string& CarryLine, std::exception_ptr& read_error,
                       std::size_t chunk_size = kPassChunkSize);

}  // namespace ostrel::engine
