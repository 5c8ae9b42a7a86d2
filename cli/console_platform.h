// cli/console_platform.h -- what the command line needs from the system, one file per platform
// (posix_console.cpp, windows_console.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel::cli {

// InstallInterruptHandler()
//
// Makes Ctrl-C a press of Cancel: platform::InterruptionRequested turns true, the next
// ProcessMessages() of a ConsoleUi sets RunContext.CancelRequested, and a wait for input ends
// the run as a cancel (platform/interruption.h). A second interrupt of the same kind ends the
// program at once. On POSIX systems SIGINT, SIGTERM and SIGHUP; on Windows Ctrl-C and
// Ctrl-Break of the console.
void InstallInterruptHandler();

// PrepareStandardStreams()
//
// Makes standard input and output carry bytes as they are, and std::cout and std::cerr write
// UTF-8 text so that a console shows it (on Windows through WriteConsoleW; into a pipe or a
// file the bytes go unchanged). Called once, first thing in main.
void PrepareStandardStreams();

// Writes UTF-8 `text` to standard error, as PrepareStandardStreams() says.
void WriteStandardError(std::string_view text);

// Whether standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();

// WantsEnglishTexts()
//
// Whether the messages are the English texts, else the Japanese ones. A locale variable set for
// the run decides (LC_ALL, LC_MESSAGES or LANG, as WantsEnglish() reads them); where none is,
// Windows asks the user's display language (English unless it is Japanese), and a POSIX system
// keeps the Japanese texts.
bool WantsEnglishTexts();

// FromWorkingFolder()
//
// A relative `path` taken from the working folder, so that every output path has a folder
// part; an absolute one as it is.
std::string FromWorkingFolder(const std::string& path);

// The processors this process may run on (a taskset or an affinity mask narrows them), from 1
// to `most`.
std::int32_t UsableProcessors(std::int32_t most);

// ReuseLargeBlocks()
//
// Keeps the blocks of a few MiB that a parallel pass takes for each chunk in the heap for reuse,
// where the C library would map and unmap each anew. Only before the run starts any thread;
// nothing where the heap needs no tuning (Windows).
void ReuseLargeBlocks();

}  // namespace ostrel::cli
