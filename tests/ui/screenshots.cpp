// Makes the screenshots of the documentation: the main window during a run, each page of the
// Settings dialog and the about box, grabbed offscreen. Usage: ostrel_screenshots OUTPUT_FOLDER
// Runs in a data folder of its own (XDG_CONFIG_HOME is set by the caller), in the language of the
// caller's locale.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "engine/filter_settings.h"
#include "i18n/program_language.h"
#include "platform/message_text.h"
#include "ui/BrowseFolder.h"
#include "ui/folder_dialog.h"
#include "ui/start_up.h"

namespace {

constexpr const char* kPageFiles[] = {"settings-1-headers.png",     "settings-2-x-headers.png",
                                      "settings-3-lotus-notes.png", "settings-4-patterns.png",
                                      "settings-5-other.png",       "settings-6-extension.png"};

// Three mail files, long enough for the run to be caught half-way.
void WriteMailFolder(const QString& folder) {
  QByteArray mail;
  for (int i = 0; i < 40000; ++i) {
    mail += "From: sender@example.com\r\nX-Mailer: Example 2.0\r\nSubject: report " +
            QByteArray::number(i) + "\r\nReceived: by relay.example\r\n\r\nbody\r\n";
  }
  QDir().mkpath(folder);
  for (const char* name : {"2001-04.txt", "2001-05.txt", "2001-06.txt"}) {
    QFile file(folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
    file.write(mail);
  }
}

bool Save(QWidget& widget, const QString& path) {
  if (widget.grab().save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: ostrel_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(output);
  const ostrel::ProgramLanguage language(ostrel::WantsEnglish());
  ostrel::ui::HelpKeyFilter help_keys;
  ostrel::ui::SetUpApplication(application, help_keys);
  ostrel::ui::ProgramWindows windows;
  bool saved = true;

  ostrel::settings::THedderSakujoForm& dialog = windows.HedderSakujoForm;
  dialog.show();
  for (int page = 0; page < dialog.PageControl1->count(); ++page) {
    dialog.PageControl1->setCurrentIndex(page);
    saved = Save(dialog, output + "/" + kPageFiles[page]) && saved;
  }
  dialog.hide();
  windows.Form2.show();
  saved = Save(windows.Form2, output + "/about-box.png") && saved;
  windows.Form2.hide();

  QTemporaryDir work;
  WriteMailFolder(work.path() + "/mail");
  ostrel::ui::TForm1& form = windows.Form1;

  // The folder picker of the input, and the counters at the largest counts they have room for.
  {
    ostrel::ui::FolderDialog picker(&form, form.BrowseFolder1->Title,
                                    ostrel::ui::kReturnOnlyFileSystemFolders, work.path());
    picker.show();
    saved = Save(picker, output + "/folder-picker.png") && saved;
  }
  form.show();
  form.ShowFileCounter();
  form.ShowLineCounter();
  form.ShowCancelButton();
  form.SetFileCounter("13525/19999Files");
  form.SetLineCounter("12345678lines");
  form.HideLineCounter();
  form.ShowLineCounter();
  saved = Save(form, output + "/main-window-counters.png") && saved;
  form.HideFileCounter();
  form.HideLineCounter();
  form.HideCancelButton();
  form.hide();
  ostrel::engine::FilterSettings.FileFol = ostrel::engine::FolderToFolder;
  ostrel::engine::FilterSettings.OpenCheck = false;
  form.ComboBox1->setEditText(work.path() + "/mail");
  form.ComboBox2->setEditText(work.path() + "/filtered");
  form.move(0, 0);
  form.show();

  // Half-way through the second file: grab, then cancel and close the box it shows.
  QTimer grab_timer;
  grab_timer.setInterval(5);
  QObject::connect(&grab_timer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->accept();
    } else if (form.Label5->text().startsWith("1/") &&
               QString(form.Label4->text()).remove("lines").toInt() > 60000) {
      saved = Save(form, output + "/main-window-running.png") && saved;
      form.CancelBtn->click();
    }
  });
  grab_timer.start();
  form.BitBtn4->click();
  return saved ? 0 : 1;
}
