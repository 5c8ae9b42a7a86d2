// ostrel-window-bench: a run started from the main window, as a user starts it, timed; and the
// time from a Cancel click to the run's stop.
//
//   ostrel-window-bench --separator SEP INPUT OUTPUT            one run; prints seconds=...
//   ostrel-window-bench --separator SEP --cancel-after MS INPUT OUTPUT
//       a run that a click on Cancel, queued from another thread MS milliseconds after the
//       start, interrupts; prints cancel_ms=... (click queued -> the run's cancel message shown)
//
// The settings are the built-in defaults (run it with an empty XDG_CONFIG_HOME) with the given
// separator; the result is not opened. Message boxes are closed as soon as they are shown.
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "engine/filter_settings.h"
#include "ui/start_up.h"

namespace {

using Clock = std::chrono::steady_clock;

// Closes each message box as it is shown, noting when the first one came up.
class BoxCloser : public QObject {
 public:
  std::optional<Clock::time_point> first_box;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        if (!first_box) first_box = Clock::now();
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  std::string separator;
  int cancel_after_ms = -1;
  std::vector<QString> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--separator") == 0 && i + 1 < argc) {
      separator = argv[++i];
    } else if (std::strcmp(argv[i], "--cancel-after") == 0 && i + 1 < argc) {
      cancel_after_ms = std::atoi(argv[++i]);
    } else {
      paths.push_back(QString::fromLocal8Bit(argv[i]));
    }
  }
  if (paths.size() != 2) {
    std::fprintf(stderr,
                 "usage: ostrel-window-bench --separator SEP [--cancel-after MS] "
                 "INPUT OUTPUT\n");
    return 2;
  }

  ostrel::ui::HelpKeyFilter help_keys;
  ostrel::ui::SetUpApplication(application, help_keys);
  ostrel::ui::ProgramWindows windows;
  ostrel::engine::FilterSettings.HonbunSep = separator;
  ostrel::engine::FilterSettings.OpenCheck = false;
  ostrel::engine::FilterSettings.FileFol = ostrel::engine::FileToFile;
  ostrel::ui::TForm1& form = windows.Form1;
  form.ComboBox1->setEditText(paths[0]);
  form.ComboBox2->setEditText(paths[1]);
  form.show();
  BoxCloser closer;
  application.installEventFilter(&closer);
  QApplication::processEvents();

  std::optional<Clock::time_point> click_queued;
  std::thread canceller;
  const Clock::time_point start = Clock::now();
  if (cancel_after_ms >= 0) {
    canceller = std::thread([&] {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(cancel_after_ms));
      click_queued = Clock::now();
      QMetaObject::invokeMethod(form.CancelBtn, "click", Qt::QueuedConnection);
    });
  }
  form.BitBtn4->click();
  const Clock::time_point end = Clock::now();
  if (canceller.joinable()) canceller.join();

  if (cancel_after_ms < 0) {
    std::printf("seconds=%.3f\n", Milliseconds(end - start) / 1000);
    return 0;
  }
  if (!click_queued || !closer.first_box || *closer.first_box < *click_queued) {
    std::fprintf(stderr, "the run ended before the cancel click\n");
    return 1;
  }
  std::printf("cancel_ms=%.2f\n", Milliseconds(*closer.first_box - *click_queued));
  return 0;
}
