/*
 * Ties the list of preset names to one file: existence check, read and write each resolve the same
 * file name through the platform layer and keep no copy, so callers hold the list themselves.
 */
#include "settings/preset_list_file.h"

#include <string_view>

#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/text_lines.h"

namespace ostrel::settings {
namespace {

constexpr std::string_view kPresetListFileName = "DUZEDAVO.DAT";

}  // namespace

bool PresetListFileExists() {
  return platform::CurrentFileSystem().FileExists(platform::DataFileLocation(kPresetListFileName));
}

std::vector<std::string> ReadPresetListFile() {
  return platform::ReadLineList(platform::DataFileLocation(kPresetListFileName));
}

void WritePresetListFile(const std::vector<std::string>& names) {
  platform::WriteLineList(platform::DataFilePath(kPresetListFileName), names);
}

}  // namespace ostrel::settings
