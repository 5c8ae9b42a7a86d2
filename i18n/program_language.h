// i18n/program_language.h -- the language the program's texts are shown in.
//
// The texts are written in Japanese. Under an English locale (see WantsEnglish) the program's
// English translation (ostrel_en.ts) takes their place; under any other locale they stay as
// written, and Qt's own texts (the buttons of message boxes, the file dialog) are shown in
// Japanese from Qt's translations, so that the windows show one language.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace ostrel {

// Tr()
//
// A text of the windows (UTF-8) in the installed language.
inline QString Tr(const char* japanese) { return QCoreApplication::translate("ostrel", japanese); }

// Installs the texts of a language for its lifetime: for Qt's lookups (with an application)
// and for the core's messages (Message()).
class ProgramLanguage {
 public:
  explicit ProgramLanguage(bool english);
  ~ProgramLanguage();
  ProgramLanguage(const ProgramLanguage&) = delete;
  ProgramLanguage& operator=(const ProgramLanguage&) = delete;

  bool English() const { return english_; }

 private:
  bool english_;
  QTranslator program_;  // the English translation of the program's texts
  QTranslator qt_;       // Qt's own texts in Japanese
};

}  // namespace ostrel
