// ui/main_window_design.h -- TForm1 as designed: places, captions, fonts, titles and topics.
//
// Both main windows (Qt on Linux, Win32 on Windows) build themselves from these, so that they
// show the same window. Places are pixels at 96 dots per inch, within the client area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/filter_settings.h"

namespace ostrel::ui::design {

// What the Browse buttons pick under the processing pattern `FileFol`: the input is a file only
// in "file to file", the output a folder only in "folder to folder". Nothing for no pattern.
enum class Pick { File, Folder };
inline std::optional<Pick> InputPick(std::int32_t FileFol) {
  if (FileFol == engine::FileToFile) return Pick::File;
  if (FileFol == engine::FolderToFolder || FileFol == engine::FolderToFile) return Pick::Folder;
  return std::nullopt;
}
inline std::optional<Pick> OutputPick(std::int32_t FileFol) {
  if (FileFol == engine::FileToFile || FileFol == engine::FolderToFile) return Pick::File;
  if (FileFol == engine::FolderToFolder) return Pick::Folder;
  return std::nullopt;
}

struct Place {
  int left;
  int top;
  int width;
  int height;
};

// A control with a caption ("&" marks the access key) in the caption font of `pixels`.
struct Captioned {
  std::string_view caption;
  Place place;  // a label's width and height are those of its text
  int pixels;
};

inline constexpr int kClientWidth = 427;
inline constexpr int kClientHeight = 100;
inline constexpr std::string_view kWindowCaption = "Ostrel";

// The labels, buttons and counters ask for this face; the path boxes and the window for the
// Japanese Gothic faces below.
inline constexpr std::string_view kCaptionFamily = "Comic Sans MS";
inline constexpr std::string_view kWindowFamily = "ＭＳ ゴシック";
inline constexpr std::string_view kPathBoxFamily = "ＭＳ Ｐゴシック";
inline constexpr int kJapanesePixels = 12;

inline constexpr Captioned kLabel1{"Input ", {10, 7, 0, 0}, 12};
inline constexpr Captioned kLabel2{"Output", {6, 28, 0, 0}, 12};
inline constexpr Place kComboBox1{51, 4, 295, 20};
inline constexpr Place kComboBox2{51, 26, 295, 20};
inline constexpr int kPathBoxVisibleItems = 20;

inline constexpr Captioned kBitBtn5{"&Browse", {352, 4, 65, 20}, 12};
inline constexpr Captioned kBitBtn6{"B&rowse", {352, 26, 65, 20}, 12};
// The five large buttons show their picture above the caption.
inline constexpr Captioned kCancelBtn{"&Cancel", {102, 54, 56, 43}, 13};
inline constexpr Captioned kBitBtn3{"&Setup", {168, 54, 56, 43}, 13};
inline constexpr Captioned kBitBtn4{"S&tart", {234, 54, 56, 43}, 13};
inline constexpr Captioned kBitBtn2{"&About", {299, 54, 56, 43}, 13};
inline constexpr Captioned kBitBtn1{"&Exit", {365, 54, 56, 43}, 13};
inline constexpr int kButtonPictureSize = 16;

// The counters end 2 pixels before Cancel; each is at least this wide, and wider for its text.
inline constexpr Captioned kLabel5{"", {6, 56, 94, 18}, 13};
inline constexpr Captioned kLabel4{"0", {6, 77, 94, 18}, 13};
// The window opens wider by the room that these need beyond the counters' designed width:
// five-digit file counts and eight-digit line counts.
inline constexpr std::string_view kWidestFileCounter = "88888/88888Files";
inline constexpr std::string_view kWidestLineCounter = "88888888lines";

// Titles (Japanese; each window shows them in its language).
inline constexpr const char* kOpenDialog1Title = "作業対象ファイル";
inline constexpr const char* kSaveDialog1Title = "出力ファイル";
inline constexpr const char* kBrowseFolder1Title =
    "処理するファイルのあるフォルダを選んでください。";
inline constexpr const char* kBrowseFolder2Title = "出力先のフォルダを選んでください。";

// The filter of both file dialogs: pairs of a description and a pattern.
inline constexpr const char* kFileFilter =
    "テキストファイル(*.txt)|*.TXT|ログファイル(*.log)|*.LOG|"
    "メールボックスファイル(*.mbx)|*.MBX|すべて(*.*)|*.*";

// Before a run whose body lines are not protected.
inline constexpr const char* kUnprotectedBodiesWarning =
    "警告: セパレータが空のため、本文の行は保護されません"
    "（設定の「その他」でメールセパレータを指定してください）";

// Asked when the window is closed while a run is going on.
inline constexpr const char* kStopRunAndExitQuestion = "処理中です。処理を中止して終了しますか？";

// The topics that F1 opens: the main window, the about box (the Settings dialog's is in
// settings/dialog_tables.h).
inline constexpr int kMainWindowHelpContext = 1;
inline constexpr int kAboutHelpContext = 9;

// HelpAnchor()
//
// The anchor of a topic in the HTML help. Example: HelpAnchor(5) == "context-5".
inline std::string HelpAnchor(int context) { return "context-" + std::to_string(context); }

inline constexpr const char* kHelpFileMissing = "ヘルプファイルが見つかりません。";
// %1: the file that nothing opens.
inline constexpr const char* kCannotOpen =
    "ファイル \n%1 を開けませんでした。\nこのファイルを開くプログラムがありません。";

}  // namespace ostrel::ui::design
