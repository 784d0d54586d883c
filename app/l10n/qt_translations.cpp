#include "l10n/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "l10n/locale_choice.h"

namespace velmor {
namespace {

// The labels of Qt Quick's file dialog (context "FileDialog"), which Qt's
// own catalogues do not translate.
struct FileDialogLabels {
  const char* localeName;
  const char* fileName;
  const char* filter;
};

constexpr std::array<FileDialogLabels, 13> kFileDialogLabels = {{
    {"de", "Dateiname", "Filter"},
    {"es", "Nombre de archivo", "Filtro"},
    {"fr", "Nom du fichier", "Filtre"},
    {"it", "Nome file", "Filtro"},
    {"ja", "ファイル名", "フィルター"},
    {"ko", "파일 이름", "필터"},
    {"nl", "Bestandsnaam", "Filter"},
    {"pl", "Nazwa pliku", "Filtr"},
    {"pt_BR", "Nome do arquivo", "Filtro"},
    {"ru", "Имя файла", "Фильтр"},
    {"tr", "Dosya adı", "Filtre"},
    {"zh", "文件名", "过滤器"},
    {"zh_Hant", "檔案名稱", "篩選器"},
}};

class FileDialogTranslator : public QTranslator {
 public:
  FileDialogTranslator(const FileDialogLabels& labels, QObject* parent) : QTranslator(parent), labels_(labels) {}

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (qstrcmp(context, "FileDialog") != 0) return {};
    if (qstrcmp(sourceText, "File name") == 0) return QString::fromUtf8(labels_.fileName);
    if (qstrcmp(sourceText, "Filter") == 0) return QString::fromUtf8(labels_.filter);
    return {};
  }
  bool isEmpty() const override { return false; }

 private:
  const FileDialogLabels& labels_;
};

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
  // Installed last, so asked first.
  const std::string name =
      S::localeNameFor(resolveLocale(std::vector<Locale>{localeFromTag(localeName.toStdString())}));
  for (const FileDialogLabels& labels : kFileDialogLabels) {
    if (name == labels.localeName) install(new FileDialogTranslator(labels, QCoreApplication::instance()));
  }
  return files;
}

}  // namespace velmor
