// The settings in the registry: HKEY_CURRENT_USER\Software\Halvorne, REG_SZ values whose text is
// the CP932 reading of the stored bytes, saves that never load as a mixture; the small lists in
// %APPDATA%\Halvorne.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/data_folder.h"
#include "platform/io_error.h"
#include "platform/windows_api.h"
#include "settings/settings_store.h"
#include "settings/stored_values.h"
#include "tests/testutil/bytes.h"
#include "tests/testutil/state_fixture.h"
#include "tests/testutil/temp_dir.h"

namespace ostrel::settings {
namespace {

using testutil::Bytes;

constexpr const wchar_t* kProgramKey = L"Software\\Halvorne";

// Each case starts from a registry without the program's key; the suites hold the registry
// alone (RESOURCE_LOCK), since every wine process of the build shares one.
class WindowsRegistryTest : public testutil::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
  }
  void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey); }

  // Writes a value as another program (or `reg add`) would: Unicode text in the section.
  static void SetRaw(const std::wstring& section, const std::wstring& name, DWORD type,
                     const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kProgramKey) + L"\\" + section).c_str(),
                          0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }
  static void SetRawText(const std::wstring& section, const std::wstring& name,
                         const std::wstring& text) {
    SetRaw(section, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
  }

  // The value as the registry holds it; nothing when missing.
  static std::optional<std::wstring> RawText(const std::wstring& section, const std::wstring& name,
                                             DWORD* type = nullptr) {
    wchar_t text[512] = {};
    DWORD size = sizeof text;
    DWORD found_type = 0;
    const LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kProgramKey) + L"\\" + section).c_str(),
                       name.c_str(), RRF_RT_ANY, &found_type, text, &size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    if (type != nullptr) *type = found_type;
    return std::wstring(text);
  }

  static void Save(std::string_view section, std::string_view name, std::string_view bytes) {
    const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForWriting();
    RegistryTransaction transaction(*tree);
    tree->CreateSection(section)->WriteText(name, bytes);
    transaction.Commit();
  }
};

TEST_F(WindowsRegistryTest, BytesAreStoredAsTheUnicodeTextOfTheirCp932ReadingAndComeBackWhole) {
  // "－メール～" in CP932, with the NEC and IBM extensions ① and ⅰ, and a backslash.
  const std::string bytes = Bytes("81 7C 83 81 81 5B 83 8B 81 60 87 40 FA 40 5C");
  Save("Kelvane\\Work", "HonbunSep", bytes);
  DWORD type = 0;
  EXPECT_EQ(RawText(L"Kelvane\\Work", L"HonbunSep", &type),
            L"\uFF0D\u30E1\u30FC\u30EB\uFF5E\u2460\u2170\\");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(ReadStoredText("kelvane\\WORK", "honbunsep"), bytes);  // names in any case
  EXPECT_EQ(UserRegistryPath(), "HKEY_CURRENT_USER\\Software\\Halvorne");
}

TEST_F(WindowsRegistryTest, APresetWrittenByAnotherProgramLoadsAsItStands) {
  SetRawText(L"Kelvane\\Work", L"HonbunSep", L"\u2015\u2015\u2015");  // "―――", 81 5C each
  SetRawText(L"Kelvane\\Work", L"XPRIORITY", L"1");
  SetRawText(L"Kelvane\\Work", L"DATE", L"0");
  const std::wstring expanded = L"0x1";
  SetRaw(L"Kelvane\\Work", L"SUBJECT", REG_EXPAND_SZ, expanded.c_str(),
         static_cast<DWORD>((expanded.size() + 1) * 2));
  const engine::FilterSettingsRecord record = LoadStoredSettings(std::string("Work"));
  EXPECT_EQ(record.HonbunSep, Bytes("81 5C 81 5C 81 5C"));
  EXPECT_TRUE(record.XPriority);
  EXPECT_FALSE(record.DATE);
  EXPECT_TRUE(record.SUBJECT);
  EXPECT_EQ(LoadStoredSettings(std::string("Home")).HonbunSep, "");  // no such section
}

TEST_F(WindowsRegistryTest, ASaveCutShortIsRefusedNotLoadedAsAMixture) {
  Save("Kelvane\\Work", "HonbunSep", "----");
  // What a save killed between its first and its last value leaves.
  SetRawText(L"Kelvane\\Work", L"Ostrel.SaveIncomplete", L"1");
  try {
    LoadStoredSettings(std::string("Work"));
    FAIL() << "loaded a section whose save was cut short";
  } catch (const IoError& error) {
    EXPECT_NE(
        std::string(error.what()).find("HKEY_CURRENT_USER\\Software\\Halvorne\\Kelvane\\Work"),
        std::string::npos)
        << error.what();
  }
  // A whole save takes the mark away again.
  Save("Kelvane\\Work", "HonbunSep", "====");
  EXPECT_EQ(RawText(L"Kelvane\\Work", L"Ostrel.SaveIncomplete"), std::nullopt);
  EXPECT_EQ(LoadStoredSettings(std::string("Work")).HonbunSep, "====");
}

TEST_F(WindowsRegistryTest, NothingIsWrittenBeforeTheCommit) {
  Save("Kelvane", "now", "Old");
  {
    const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForWriting();
    RegistryTransaction transaction(*tree);
    tree->CreateSection("Kelvane")->WriteText("now", "New");
    tree->CreateSection("Kelvane")->WriteText("ItemIndex", "3");
    EXPECT_EQ(ReadStoredText("Kelvane", "now"), "Old");
  }  // dropped: rolled back
  EXPECT_EQ(ReadStoredText("Kelvane", "now"), "Old");
  EXPECT_EQ(ReadStoredText("Kelvane", "ItemIndex"), std::nullopt);
}

TEST_F(WindowsRegistryTest, ValuesThatAreNoTextOrNoCp932AreErrors) {
  const DWORD number = 1;
  SetRaw(L"Kelvane", L"DATE", REG_DWORD, &number, sizeof number);
  EXPECT_THROW(ReadStoredText("Kelvane", "DATE"), IoError);
  SetRawText(L"Kelvane", L"HonbunSep", L"\u00E9");  // é: no CP932 character
  EXPECT_THROW(ReadStoredText("Kelvane", "HonbunSep"), IoError);
  // A lone lead byte has no Unicode reading to store.
  const std::unique_ptr<RegistryTree> tree = OpenUserRegistryForWriting();
  EXPECT_THROW(tree->CreateSection("Kelvane")->WriteText("HonbunSep", Bytes("82")), IoError);
}

TEST_F(WindowsRegistryTest, NoKeyReadsAsEmptyAndCreatesNothing) {
  EXPECT_EQ(OpenUserRegistryForReading(), nullptr);
  EXPECT_EQ(ReadStoredText("Kelvane", "now"), std::nullopt);
  HKEY key = nullptr;
  EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
}

TEST(WindowsDataFolder, TheListsLiveInAppDataHalvorne) {
  const testutil::TempDir dir;
  ASSERT_NE(::SetEnvironmentVariableW(L"APPDATA", platform::WideText(dir.path()).c_str()), 0);
  EXPECT_EQ(platform::DataFileLocation("DUZEDAVO.DAT"), dir.path() + "\\Halvorne/DUZEDAVO.DAT");
  EXPECT_FALSE(testutil::Exists(dir.Path("Halvorne")));
  platform::DataFilePath("DUZEDAVO.DAT");
  EXPECT_TRUE(testutil::Exists(dir.Path("Halvorne")));
}

}  // namespace
}  // namespace ostrel::settings
