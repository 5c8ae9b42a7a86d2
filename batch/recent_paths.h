// batch/recent_paths.h -- the recently used input and output paths, newest first.
//
// Each list is kept in a file of the per-user data folder, one path per line, every line ended
// by CR LF. The lists are loaded when the main window is created and rewritten at the end of
// every completed run. Entries are paths as they stood in the box, native bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_ui.h"

namespace ostrel::batch {

inline std::vector<std::string> RecentInputPaths;   // shown by ComboBox1, kept in "Hakot.DAT"
inline std::vector<std::string> RecentOutputPaths;  // shown by ComboBox2, kept in "sukuri.DAT"

inline constexpr std::string_view kRecentInputFile = "Hakot.DAT";
inline constexpr std::string_view kRecentOutputFile = "sukuri.DAT";

// RememberPath() lets a list grow to this many entries; a longer list loaded from its file
// keeps its extra entries untouched.
inline constexpr std::size_t kRecentPathPlaces = 20;

// The list that `box` shows.
std::vector<std::string>& RecentPaths(PathBox box);

// LoadRecentPaths()
//
// For the input list, then the output list: when its file exists, the list becomes the file's
// lines (split at CR LF, a lone CR or a lone LF) and the box shows them with position 0 selected;
// otherwise the file is created empty and the list is left empty. Throws IoError naming the file
// that cannot be read or created.
void LoadRecentPaths(PathBoxUi& ui);

// RememberPath()
//
// Puts the box's current text at position 0 of its list: an entry equal to it without regard
// to ASCII case moves up (the first such entry only), otherwise the text is added and, in a
// list of 20 or more, the entry at position 19 drops out. Then the box shows the list with
// position 0 selected, and the list is written to `fileName` in the data folder. Throws
// IoError naming the file when it cannot be written.
void RememberPath(PathBox box, std::string_view fileName, PathBoxUi& ui);

// MoveToFront()
//
// The list change of RememberPath() on its own, without the box or the file.
void MoveToFront(std::vector<std::string>& list, const std::string& text);

}  // namespace ostrel::batch
