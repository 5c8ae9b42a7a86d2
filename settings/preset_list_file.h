// settings/preset_list_file.h -- the list file "DUZEDAVO.DAT" of the preset names.
#pragma once

#include <string>
#include <vector>

namespace ostrel::settings {

// PresetListFileExists()
//
// Whether the list file is there; creates nothing.
bool PresetListFileExists();

// ReadPresetListFile(), WritePresetListFile()
//
// The whole list, one name per line, read or written at once (written safely: a failed write
// leaves the old file). Throw IoError naming the file.
std::vector<std::string> ReadPresetListFile();
void WritePresetListFile(const std::vector<std::string>& names);

}  // namespace ostrel::settings
