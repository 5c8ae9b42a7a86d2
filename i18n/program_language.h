// i18n/program_language.h -- the language the program's texts are shown in.
//
// The texts are written in Japanese. Under an English locale (see WantsEnglish) the program's
// English texts (ostrel_en.ts, through english_texts.h) take their place; under any other locale
// they stay as written, and Qt's own texts (the buttons of message boxes, the file dialog) are
// shown in Japanese from Qt's translations, so that the windows show one language.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include "i18n/english_texts.h"

namespace ostrel {

// The English texts of english_texts.h, for Qt's lookups of the program's own texts.
class EnglishTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source_text, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};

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

  bool English() const { return messages_.English(); }

 private:
  MessageLanguage messages_;
  EnglishTranslator program_;  // the program's texts in English
  QTranslator qt_;             // Qt's own texts in Japanese
};

}  // namespace ostrel
