// batch/batch_ui.h -- what the Start command and the recent path lists need from the window.
//
// The main window implements both interfaces with Qt; ostrel-cli and the tests implement
// BatchUi without a window. Texts shown to the user are UTF-8; path texts are native
// file-system bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pass_ui.h"

namespace ostrel::batch {

// The window contacts of a run: those of the file pass, and the ones the run adds around it.
class BatchUi : public engine::PassUi {
 public:
  // A confirmation with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(std::string_view text) = 0;
  // A warning with one OK button; returns when it is closed.
  virtual void ShowWarning(std::string_view text) = 0;
  // An error box for a file-system or settings failure (IoError::what()); returns when closed.
  virtual void ShowError(std::string_view text) = 0;
  // Warns, before a run goes ahead, that body lines are not protected
  // (engine::BodyLinesUnprotected()): each front end says how to give the separator.
  virtual void WarnOfUnprotectedBodies() = 0;

  // The busy cursor for the whole screen (PassUi::SetNormalCursor() takes it back). The
  // cursor is a state, not a stack: setting it twice and normal once leaves it normal.
  virtual void SetBusyCursor() = 0;
  // Makes the line counter Label4 visible.
  virtual void ShowLineCounter() = 0;
  // Makes CancelBtn visible and gives it the keyboard focus.
  virtual void ShowCancelButton() = 0;

  // The file counter Label5 ("2/9Files").
  virtual void SetFileCounter(std::string_view text) = 0;
  virtual void ShowFileCounter() = 0;
  virtual void HideFileCounter() = 0;

  // Starts playing the sound file and returns at once; a sound that cannot be played is not
  // reported.
  virtual void PlaySound(const std::string& path) = 0;
  // Opens a file (in the program associated with it) or a folder in the desktop's shell,
  // with `working_folder` as the working folder (may be empty).
  virtual void OpenInShell(const std::string& target, const std::string& working_folder) = 0;
};

// The two path boxes of the main window, which show the recent path lists.
enum class PathBox { ComboBox1, ComboBox2 };

// What the recent path lists need from the two path boxes. Only the window implements it: the
// command line keeps no recent lists.
class PathBoxUi {
 public:
  virtual ~PathBoxUi() = default;
  // The current text of the box.
  virtual std::string PathText(PathBox box) = 0;
  // Replaces the items of the box with `items` and selects position 0, so that the box shows
  // items[0] as its text; an empty list leaves the box empty.
  virtual void ReplacePathItems(PathBox box, const std::vector<std::string>& items) = 0;
};

}  // namespace ostrel::batch
