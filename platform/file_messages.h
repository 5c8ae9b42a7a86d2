// platform/file_messages.h -- the operations named in the file system's error messages.
#pragma once

#include <string_view>

namespace ostrel::platform {

inline constexpr std::string_view kCannotOpen = "ファイルを開けません";
inline constexpr std::string_view kCannotRead = "ファイルを読み込めません";
inline constexpr std::string_view kCannotWrite = "ファイルを書き込めません";
inline constexpr std::string_view kCannotMove = "ファイルを移動できません";
inline constexpr std::string_view kCannotCreateFolder = "フォルダを作成できません";
inline constexpr std::string_view kCannotList = "フォルダを読み込めません";

// Why a new output was not named: another run has made a file with its name meanwhile.
inline constexpr std::string_view kOutputTaken =
    "処理中に他の処理が同じ名前のファイルを作成したため、置き換えません";

}  // namespace ostrel::platform
