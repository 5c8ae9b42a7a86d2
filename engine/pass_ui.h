// engine/pass_ui.h -- what the file pass needs from the window.
//
// The main window implements it with Qt, the command line and the tests without a window.
// Texts shown to the user are UTF-8; path texts are native file-system bytes.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::engine {

class PassUi {
 public:
  virtual ~PassUi() = default;

  // Lets every pending window message run, then returns. Called once per line: keep it cheap.
  virtual void ProcessMessages() = 0;
  // An information message with one OK button; returns when it is closed.
  virtual void ShowInformation(std::string_view text) = 0;
  // The text of the line counter Label4 (shown at once, or at the next update of the window).
  virtual void SetLineCounter(std::string_view text) = 0;
  // Whether the line counter may be read (shown, say) at the next ProcessMessages() call: the
  // pass sets its text only then, and at the end of a file, since a long file counts millions
  // of lines. By default at every line.
  virtual bool LineCounterDue() const { return true; }
  virtual void HideLineCounter() = 0;
  virtual void HideCancelButton() = 0;
  virtual void SetNormalCursor() = 0;
  // The current texts of the input box ComboBox1 and the output box ComboBox2.
  virtual std::string InputText() = 0;
  virtual std::string OutputText() = 0;
};

}  // namespace ostrel::engine
