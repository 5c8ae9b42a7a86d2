#include "i18n/program_language.h"

#include <QLibraryInfo>
#include <stdexcept>

#include "platform/message_text.h"

// The translation lives in the resources of a static library: registered by name, outside any
// namespace.
static void RegisterTranslationResources() { Q_INIT_RESOURCE(ostrel_i18n_translations); }

namespace ostrel {

ProgramLanguage::ProgramLanguage(bool english) : english_(english) {
  if (english_) {
    RegisterTranslationResources();
    if (!program_.load(QStringLiteral(":/ostrel/i18n/ostrel_en.qm"))) {
      throw std::runtime_error("the English translation is missing from the program");
    }
    if (QCoreApplication::instance() != nullptr) QCoreApplication::installTranslator(&program_);
    InstallMessageTranslation([this](std::string_view japanese) -> std::optional<std::string> {
      const QByteArray key(japanese.data(), static_cast<qsizetype>(japanese.size()));
      const QString found = program_.translate("ostrel", key.constData());
      if (found.isEmpty()) return std::nullopt;
      return found.toUtf8().toStdString();
    });
  } else if (QCoreApplication::instance() != nullptr &&
             qt_.load(QStringLiteral("qt_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Without Debian's qt6-translations-l10n Qt's texts stay English; the program works alike.
    QCoreApplication::installTranslator(&qt_);
  }
}

ProgramLanguage::~ProgramLanguage() {
  if (english_) InstallMessageTranslation({});
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::removeTranslator(&program_);
    QCoreApplication::removeTranslator(&qt_);
  }
}

}  // namespace ostrel
