// The command line's contacts with Windows: console text in UTF-16, bytes everywhere else.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <streambuf>

#include "cli/console_platform.h"
#include "platform/interruption.h"
#include "platform/message_text.h"
#include "platform/windows_api.h"

namespace ostrel::cli {
namespace {

// Runs on a thread the system starts for the event. The first Ctrl-C or Ctrl-Break cancels;
// a second one is left to the system, which ends the program (its unnamed outputs go with it).
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  return platform::InterruptionRequested.exchange(true) ? FALSE : TRUE;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         ::GetConsoleMode(handle, &mode) != 0;
}

// The UTF-16 text of a message; a byte that is not UTF-8 shows as U+FFFD rather than fail the
// message.
std::wstring ConsoleText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX / 2));
  const int needed = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(needed, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), needed);
  return wide;
}

// Writes UTF-8 bytes to a standard handle: as UTF-16 through WriteConsoleW on a console (a
// character cut between two writes waits for its rest), as they are elsewhere.
class StandardHandleWriter {
 public:
  explicit StandardHandleWriter(DWORD which) : handle_(::GetStdHandle(which)) {}

  void Write(std::string_view bytes) {
    if (!IsConsole(handle_)) {
      WriteBytes(bytes);
      return;
    }
    pending_.append(bytes);
    std::size_t whole = pending_.size();
    // Back to the start of a UTF-8 sequence that is not complete yet.
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      const std::size_t length = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      if (length > back) whole = pending_.size() - back;
      break;
    }
    const std::wstring text = ConsoleText(std::string_view(pending_).substr(0, whole));
    DWORD written = 0;
    for (std::size_t at = 0; at < text.size(); at += written) {
      const auto step = static_cast<DWORD>(std::min<std::size_t>(text.size() - at, 8192));
      if (::WriteConsoleW(handle_, text.data() + at, step, &written, nullptr) == 0) break;
    }
    pending_.erase(0, whole);
  }

 private:
  void WriteBytes(std::string_view bytes) const {
    while (!bytes.empty()) {
      DWORD written = 0;
      const auto step = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
      if (::WriteFile(handle_, bytes.data(), step, &written, nullptr) == 0) return;
      bytes.remove_prefix(written);
    }
  }

  HANDLE handle_;
  std::string pending_;
};

// A stream buffer that hands its text to a StandardHandleWriter.
class StandardHandleBuffer final : public std::streambuf {
 public:
  explicit StandardHandleBuffer(StandardHandleWriter& writer) : writer_(writer) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char byte = traits_type::to_char_type(c);
      writer_.Write(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    writer_.Write(std::string_view(text, static_cast<std::size_t>(size)));
    return size;
  }

 private:
  StandardHandleWriter& writer_;
};

StandardHandleWriter& ErrorWriter() {
  static StandardHandleWriter writer(STD_ERROR_HANDLE);
  return writer;
}

StandardHandleWriter& OutputWriter() {
  static StandardHandleWriter writer(STD_OUTPUT_HANDLE);
  return writer;
}

}  // namespace

void InstallInterruptHandler() { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void PrepareStandardStreams() {
  // No CR LF for LF, no end at a Ctrl-Z: the C library's streams carry bytes too.
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  static StandardHandleBuffer output(OutputWriter());
  static StandardHandleBuffer error(ErrorWriter());
  std::cout.flush();
  std::cout.rdbuf(&output);
  std::cerr.rdbuf(&error);
  // --progress redraws its line with "ESC [K", which a console takes only when asked to.
  const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
  if (DWORD mode = 0; IsConsole(console) && ::GetConsoleMode(console, &mode) != 0) {
    ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

void WriteStandardError(std::string_view text) { ErrorWriter().Write(text); }

bool StandardErrorIsTerminal() { return IsConsole(::GetStdHandle(STD_ERROR_HANDLE)); }

// The variables win: a shell or a script that sets one asks for that run's texts, while the
// display language is the whole account's.
bool WantsEnglishTexts() {
  if (const std::optional<bool> english = LocaleWantsEnglish()) return *english;
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) != LANG_JAPANESE;
}

std::string FromWorkingFolder(const std::string& path) {
  if (path.empty() || path.starts_with('\\') || path.starts_with('/') ||
      (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))) {
    return path;
  }
  // GetFullPathNameW also gives "C:file" the working folder of drive C.
  const std::wstring wide = platform::WideText(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      throw platform::IoErrorFromWindows("作業フォルダを取得できません", ".", ::GetLastError());
    }
    const bool fits = length < full.size();
    full.resize(length);
    if (fits) return platform::Utf8Text(full);
  }
}

std::int32_t UsableProcessors(std::int32_t most) {
  DWORD_PTR allowed = 0;
  DWORD_PTR system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &allowed, &system) == 0) return 1;
  return std::clamp<std::int32_t>(std::popcount(allowed), 1, most);
}

// The Windows heap needs no tuning for the parallel pass's blocks.
void ReuseLargeBlocks() {}

}  // namespace ostrel::cli
