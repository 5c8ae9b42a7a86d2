// ui/browse_folder_options.h -- the options of TBrowseFolder, for both of its dialogs.
//
// Qt-free: the Qt folder dialog and the Windows shell's one take the same values.
#pragma once

namespace ostrel::ui {

// Each member's value is the shell's option it adds.
enum TBrowseInfoFlags : unsigned {
  bfFileSysDirsOnly = 0x0001,
  bfDontGoBelowDomain = 0x0002,
  bfStatusText = 0x0004,
  bfFileSysAncestors = 0x0008,
  bfBrowseForComputer = 0x1000,
  bfBrowseForPrinter = 0x2000,
};

// The folder at the top of the tree. foDesktopExpanded (and any folder this system cannot
// resolve) shows the whole namespace.
enum TSHFolders {
  foDesktop,
  foDesktopExpanded,
  foPrograms,
  foControlPanel,
  foPrinters,
  foPersonal,
  foFavorites,
  foStartup,
  foRecent,
  foSendto,
  foRecycleBin,
  foStartMenu,
  foDesktopDirectory,
  foMyComputer,
  foNetwork,
  foNetworkNeighborhood,
  foFonts,
  foTemplates,
};

enum TCustomButtonType { btPushButton, btCheckBox };

// The command identifier of the extra button, its place in the dialog and its default width.
inline constexpr int kCustomButtonId = 255;
inline constexpr int kCustomButtonLeft = 12;
inline constexpr int kCustomButtonTop = 270;
inline constexpr int kCustomButtonHeight = 23;
inline constexpr int kDefaultCustomButtonWidth = 75;

// The status line's shortened path: at most this many bytes, "..." for what is left out.
inline constexpr int kStatusPathLimit = 35;
inline constexpr const char* kStatusPathEllipsis = "...";

}  // namespace ostrel::ui
