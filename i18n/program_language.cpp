/*
 * Answers Qt's text lookups for one language while a ProgramLanguage lives: the program's own
 * texts from the English table, or else Qt's texts from its Japanese translations.
 */
#include "i18n/program_language.h"

#include <QLibraryInfo>
#include <cstring>
#include <optional>

namespace ostrel {

QString EnglishTranslator::translate(const char* context, const char* source_text,
                                     const char* /*disambiguation*/, int /*n*/) const {
  // Qt asks an installed translator about every context; a null string for the others lets the
  // lookup go on past this one.
  if (context == nullptr || source_text == nullptr || std::strcmp(context, "ostrel") != 0) {
    return {};
  }
  const std::optional<std::string_view> found = EnglishText(source_text);
  if (!found) return {};
  return QString::fromUtf8(found->data(), static_cast<qsizetype>(found->size()));
}

ProgramLanguage::ProgramLanguage(bool english) : messages_(english) {
  if (QCoreApplication::instance() == nullptr) return;
  if (english) {
    QCoreApplication::installTranslator(&program_);
  } else if (qt_.load(QStringLiteral("qt_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Without Debian's qt6-translations-l10n Qt's texts stay English; the program works alike.
    QCoreApplication::installTranslator(&qt_);
  }
}

ProgramLanguage::~ProgramLanguage() {
  // The application may be gone by now. Removing a translator that was never installed does
  // nothing, so both are named whichever was chosen.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::removeTranslator(&program_);
    QCoreApplication::removeTranslator(&qt_);
  }
}

}  // namespace ostrel
