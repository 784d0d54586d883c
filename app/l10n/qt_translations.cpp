#include "l10n/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "l10n/locale_choice.h"

namespace velmor {
namespace {

// The translators are owned by the application object, so that none outlives
// it. The list itself is never destroyed: a LocalizedStrings that lives until
// the process exits removes them from its destructor.
std::vector<QPointer<QTranslator>>& installed() {
  static auto* translators = new std::vector<QPointer<QTranslator>>;
  return *translators;
}

void install(QTranslator* translator) {
  QCoreApplication::installTranslator(translator);
  installed().emplace_back(translator);
}

}  // namespace

Locale systemUiLocale() {
  std::vector<Locale> preferred;
  for (const QString& tag : QLocale::system().uiLanguages()) preferred.push_back(localeFromTag(tag.toStdString()));
  return resolveLocale(preferred);
}

void removeQtTranslations() {
  for (const QPointer<QTranslator>& translator : installed()) {
    if (!translator) continue;
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  installed().clear();
}

QStringList installQtTranslations(const QString& localeName) {
  QStringList files;
  if (!QCoreApplication::instance()) return files;
  removeQtTranslations();

  const QLocale locale(localeName);
  const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtdeclarative")}) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, catalogue, QStringLiteral("_"), directory)) continue;
    files << translator->filePath();
    translator->setParent(QCoreApplication::instance());
    install(translator.release());
  }
  return files;
}

}  // namespace velmor
