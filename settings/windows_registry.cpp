// The user's tree on Windows: the registry key HKEY_CURRENT_USER\Software\Halvorne.
//
// Values are REG_SZ whose Unicode text is the CP932 reading of the stored bytes, as a program
// that wrote them through the ANSI functions of a Japanese Windows left them, so that settings
// an earlier installation saved are read as they stand.
//
// The registry has no transactions that every system implements (wine has none), so a save
// marks each section it changes before its first value and takes the marks off after its last:
// a save cut short leaves a section marked, and a marked section is refused when read, never
// loaded as a mixture of two saves.
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/message_text.h"
#include "platform/sjis_text.h"
#include "platform/windows_api.h"
#include "settings/stored_values.h"

namespace ostrel::settings {
namespace {

using platform::IoErrorFromWindows;

constexpr std::string_view kCannotOpen = "レジストリを開けません";
constexpr std::string_view kCannotRead = "レジストリを読み込めません";
constexpr std::string_view kCannotWrite = "レジストリに書き込めません";
constexpr const wchar_t* kProgramKey = L"Software\\Halvorne";
constexpr std::string_view kProgramKeyName = "HKEY_CURRENT_USER\\Software\\Halvorne";
// A value no setting can be named (setting names hold no "."), present while a save runs.
constexpr const wchar_t* kSaveMark = L"Ostrel.SaveIncomplete";
// One saving process at a time in a session.
constexpr const wchar_t* kSaveMutex = L"Local\\Halvorne.Kelvane.Save";

std::string SectionName(std::string_view path) {
  return std::string(kProgramKeyName) + "\\" + std::string(path);
}

IoError RegistryError(std::string_view operation, std::string_view what, LSTATUS status) {
  return IoErrorFromWindows(operation, what, static_cast<DWORD>(status));
}

class UniqueKey {
 public:
  UniqueKey() = default;
  explicit UniqueKey(HKEY key) : key_(key) {}
  ~UniqueKey() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  UniqueKey(UniqueKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  UniqueKey(const UniqueKey&) = delete;
  UniqueKey& operator=(const UniqueKey&) = delete;
  UniqueKey& operator=(UniqueKey&&) = delete;

  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

// The key `path` below `parent`; empty when it does not exist.
UniqueKey OpenKey(HKEY parent, const std::wstring& path, REGSAM access, std::string_view what) {
  HKEY key = nullptr;
  const LSTATUS status = ::RegOpenKeyExW(parent, path.c_str(), 0, access, &key);
  if (status == ERROR_FILE_NOT_FOUND) return UniqueKey();
  if (status != ERROR_SUCCESS) throw RegistryError(kCannotOpen, what, status);
  return UniqueKey(key);
}

UniqueKey CreateKey(HKEY parent, const std::wstring& path, std::string_view what) {
  HKEY key = nullptr;
  const LSTATUS status = ::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0,
                                           KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) throw RegistryError(kCannotWrite, what, status);
  return UniqueKey(key);
}

std::string TypeName(DWORD type) {
  switch (type) {
    case REG_BINARY:
      return "REG_BINARY";
    case REG_DWORD:
      return "REG_DWORD";
    case REG_QWORD:
      return "REG_QWORD";
    case REG_MULTI_SZ:
      return "REG_MULTI_SZ";
    default:
      return "type " + std::to_string(type);
  }
}

// The value `name` of `key` as UTF-16 text; nothing when missing. Any other type than text is
// an error.
std::optional<std::wstring> QueryText(HKEY key, const std::wstring& name, std::string_view what) {
  for (;;) {
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) throw RegistryError(kCannotRead, what, status);
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
      throw IoError(Message(kCannotRead) + ": " + std::string(what) + "\n" +
                    Message("%1 はテキストの値ではありません (%2)", {what, TypeName(type)}));
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = size;
    status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(text.data()), &got);
    if (status == ERROR_MORE_DATA) continue;  // it grew meanwhile
    if (status != ERROR_SUCCESS) throw RegistryError(kCannotRead, what, status);
    text.resize(got / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
  }
}

void SetText(HKEY key, const std::wstring& name, const std::wstring& text, std::string_view what) {
  const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  const LSTATUS status = ::RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(text.c_str()), size);
  if (status != ERROR_SUCCESS) throw RegistryError(kCannotWrite, what, status);
}

// A value's bytes as the registry's Unicode text, and back: through CP932.
std::wstring RegistryText(std::string_view bytes, std::string_view what) {
  const std::optional<std::string> utf8 = platform::SjisToUtf8(bytes);
  if (!utf8) {
    throw IoError(Message(kCannotWrite) + ": " + std::string(what) + "\n" +
                  Message("Shift_JIS の文字にならないバイトがあります"));
  }
  return platform::WideText(*utf8);
}

std::string StoredBytes(const std::wstring& text, std::string_view what) {
  std::string refused;
  const std::optional<std::string> bytes = platform::Utf8ToSjis(platform::Utf8Text(text), &refused);
  if (!bytes) {
    throw IoError(Message(kCannotRead) + ": " + std::string(what) + "\n" +
                  Message("Shift_JIS にない文字があります: %1", {refused}));
  }
  return *bytes;
}

class WindowsRegistryTree;

class WindowsRegistrySection final : public RegistrySection {
 public:
  WindowsRegistrySection(WindowsRegistryTree& tree, UniqueKey key, std::string path)
      : tree_(tree), key_(std::move(key)), path_(std::move(path)) {}

  std::optional<std::string> ReadText(std::string_view name) override;
  void WriteText(std::string_view name, std::string_view bytes) override;

 private:
  WindowsRegistryTree& tree_;
  UniqueKey key_;
  std::string path_;
  bool checked_ = false;  // the section carries no mark of a save cut short
};

// The values a transaction writes, kept until its commit.
struct PendingSection {
  std::string path;
  std::vector<std::pair<std::wstring, std::wstring>> values;
};

class WindowsRegistryTree final : public RegistryTree {
 public:
  WindowsRegistryTree(UniqueKey root, bool writable)
      : root_(std::move(root)), writable_(writable) {}
  ~WindowsRegistryTree() override { ReleaseWriter(); }
  WindowsRegistryTree(const WindowsRegistryTree&) = delete;
  WindowsRegistryTree& operator=(const WindowsRegistryTree&) = delete;

  std::unique_ptr<RegistrySection> OpenSection(std::string_view path) override {
    const REGSAM access = writable_ ? KEY_READ | KEY_WRITE : KEY_READ;
    UniqueKey key = OpenKey(root_.get(), platform::WideText(path), access, SectionName(path));
    if (!key) return nullptr;
    return std::make_unique<WindowsRegistrySection>(*this, std::move(key), std::string(path));
  }

  std::unique_ptr<RegistrySection> CreateSection(std::string_view path) override {
    UniqueKey key = CreateKey(root_.get(), platform::WideText(path), SectionName(path));
    return std::make_unique<WindowsRegistrySection>(*this, std::move(key), std::string(path));
  }

  void BeginTransaction() override {
    writer_ = ::CreateMutexW(nullptr, FALSE, kSaveMutex);
    if (writer_ == nullptr) {
      throw IoErrorFromWindows(kCannotWrite, kProgramKeyName, ::GetLastError());
    }
    const DWORD waited = ::WaitForSingleObject(writer_, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      const DWORD error = ::GetLastError();
      ReleaseWriter();
      throw IoErrorFromWindows(kCannotWrite, kProgramKeyName, error);
    }
    owns_writer_ = true;
    in_transaction_ = true;
  }

  void CommitTransaction() override {
    std::vector<UniqueKey> marked;
    for (const PendingSection& section : pending_) {
      const std::string what = SectionName(section.path);
      UniqueKey key = CreateKey(root_.get(), platform::WideText(section.path), what);
      SetText(key.get(), kSaveMark, L"1", what);
      for (const auto& [name, text] : section.values) {
        SetText(key.get(), name, text, what + "\\" + platform::Utf8Text(name));
      }
      marked.push_back(std::move(key));
    }
    for (std::size_t i = 0; i < marked.size(); ++i) {
      const LSTATUS status = ::RegDeleteValueW(marked[i].get(), kSaveMark);
      if (status != ERROR_SUCCESS) {
        throw RegistryError(kCannotWrite, SectionName(pending_[i].path), status);
      }
    }
    pending_.clear();
    in_transaction_ = false;
    ReleaseWriter();
  }

  void RollbackTransaction() noexcept override {
    pending_.clear();
    in_transaction_ = false;
    ReleaseWriter();
  }

  // Keeps a value for the commit, or writes it at once outside a transaction.
  void Write(HKEY key, const std::string& section, std::wstring name, std::wstring text) {
    if (!in_transaction_) {
      SetText(key, name, text, SectionName(section) + "\\" + platform::Utf8Text(name));
      return;
    }
    PendingSection* pending = nullptr;
    for (PendingSection& candidate : pending_) {
      if (::lstrcmpiW(platform::WideText(candidate.path).c_str(),
                      platform::WideText(section).c_str()) == 0) {
        pending = &candidate;
      }
    }
    if (pending == nullptr) pending = &pending_.emplace_back(PendingSection{section, {}});
    pending->values.emplace_back(std::move(name), std::move(text));
  }

 private:
  void ReleaseWriter() noexcept {
    if (writer_ == nullptr) return;
    if (owns_writer_) ::ReleaseMutex(writer_);
    ::CloseHandle(writer_);
    writer_ = nullptr;
    owns_writer_ = false;
  }

  UniqueKey root_;
  bool writable_;
  HANDLE writer_ = nullptr;
  bool owns_writer_ = false;
  bool in_transaction_ = false;
  std::vector<PendingSection> pending_;
};

std::optional<std::string> WindowsRegistrySection::ReadText(std::string_view name) {
  const std::string what = SectionName(path_) + "\\" + std::string(name);
  if (!checked_) {
    if (QueryText(key_.get(), kSaveMark, SectionName(path_))) {
      throw IoError(Message(kCannotRead) + ": " + SectionName(path_) + "\n" +
                    Message("前回の保存が途中で終わったため、この設定は使えません。"
                            "設定を保存し直してください"));
    }
    checked_ = true;
  }
  const std::optional<std::wstring> text = QueryText(key_.get(), platform::WideText(name), what);
  if (!text) return std::nullopt;
  return StoredBytes(*text, what);
}

void WindowsRegistrySection::WriteText(std::string_view name, std::string_view bytes) {
  const std::string what = SectionName(path_) + "\\" + std::string(name);
  tree_.Write(key_.get(), path_, platform::WideText(name), RegistryText(bytes, what));
}

}  // namespace

std::string UserRegistryPath() { return std::string(kProgramKeyName); }

std::unique_ptr<RegistryTree> OpenUserRegistryForReading() {
  UniqueKey root = OpenKey(HKEY_CURRENT_USER, kProgramKey, KEY_READ, kProgramKeyName);
  if (!root) return nullptr;
  return std::make_unique<WindowsRegistryTree>(std::move(root), false);
}

std::unique_ptr<RegistryTree> OpenUserRegistryForWriting() {
  return std::make_unique<WindowsRegistryTree>(
      CreateKey(HKEY_CURRENT_USER, kProgramKey, kProgramKeyName), true);
}

}  // namespace ostrel::settings
