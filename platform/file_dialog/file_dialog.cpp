#include "file_dialog/file_dialog.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

#include <memory>
#include <utility>

#include "log/log.h"
#include "strings/platform_strings.h"

// Made by the type registration of the QML module Velmor.FileDialog.
void qml_register_types_Velmor_FileDialog();

namespace velmor::platform {

// The module's C++ types (its AccessibleControl) register themselves from the
// object file of the generated registration. The module is a static library,
// whose object files a program takes only when something names them: this
// names that one wherever the dialog can be opened.
extern void (*const fileDialogTypes)() = &::qml_register_types_Velmor_FileDialog;

namespace {

// A label of Qt's file dialog without its mnemonic: "File &name:" and
// "ファイル名(&N):" become "File name:" and "ファイル名:".
QString qtLabel(const char* context, const char* source) {
  static const QRegularExpression bracketed(QStringLiteral("\\(&.\\)"));
  QString text = QCoreApplication::translate(context, source);
  text.remove(bracketed);
  text.remove(QLatin1Char('&'));
  return text;
}

struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace

QString nameFilterFor(const QString& extension) {
  const QString ext = extension.toLower();
  QString label;
  if (ext == QLatin1String("json")) {
    label = QStringLiteral("JSON");
  } else if (ext == QLatin1String("md")) {
    label = QStringLiteral("Markdown");
  } else if (ext == QLatin1String("png")) {
    label = QString::fromUtf8(platformText(PlatformText::filterPngImage));
  } else {
    label = ext.toUpper();
  }
  return label + QStringLiteral(" (*.") + ext + QLatin1Char(')');
}

QString documentsStartFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QVariantMap FileDialogChoice::texts() {
  return {{QStringLiteral("save"), qtLabel("QPlatformTheme", "Save")},
          {QStringLiteral("open"), qtLabel("QPlatformTheme", "Open")},
          {QStringLiteral("cancel"), qtLabel("QPlatformTheme", "Cancel")},
          {QStringLiteral("fileName"), qtLabel("QFileDialog", "File &name:")},
          {QStringLiteral("fileType"), qtLabel("QFileDialog", "Files of type:")},
          {QStringLiteral("parentFolder"), qtLabel("QFileDialog", "Parent Directory")},
          {QStringLiteral("name"), qtLabel("QFileSystemModel", "Name")},
          {QStringLiteral("size"), qtLabel("QFileSystemModel", "Size")},
          {QStringLiteral("modified"), qtLabel("QFileSystemModel", "Date Modified")},
          {QStringLiteral("yes"), qtLabel("QPlatformTheme", "&Yes")},
          {QStringLiteral("no"), qtLabel("QPlatformTheme", "&No")}};
}

void FileDialogChoice::acceptFile(const QUrl& file) { finish(file.isLocalFile() ? file.toLocalFile() : QString()); }

void FileDialogChoice::acceptName(const QUrl& folder, const QString& name) {
  const QString trimmed = name.trimmed();
  if (done_ || trimmed.isEmpty() || !folder.isLocalFile()) return;
  const QString path = QDir::cleanPath(QDir(folder.toLocalFile()).filePath(trimmed));
  // A folder (or a link to one) is opened, as the list opens it.
  if (QFileInfo(path).isDir()) return emit folderNamed(QUrl::fromLocalFile(path));
  // Any entry at the name, a link that leads nowhere included.
  struct stat entry {};
  if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) return finish(path);
  asked_ = path;
  emit replaceAsked(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                        .arg(QFileInfo(path).fileName()));
}

void FileDialogChoice::replace() {
  if (!asked_.isEmpty()) finish(std::exchange(asked_, QString()));
}

void FileDialogChoice::keep() { asked_.clear(); }

void FileDialogChoice::reject() { finish(QString()); }

QString FileDialogChoice::displayPath(const QUrl& folder) const {
  return folder.isLocalFile() ? QDir::toNativeSeparators(folder.toLocalFile()) : folder.toString();
}

QUrl FileDialogChoice::parentOf(const QUrl& folder) const {
  QDir dir(folder.toLocalFile());
  if (folder.toLocalFile().isEmpty() || dir.isRoot() || !dir.cdUp()) return {};
  return QUrl::fromLocalFile(dir.path());
}

QStringList FileDialogChoice::globsOf(const QString& filter) const {
  static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)\\s*$"));
  const auto match = inBrackets.match(filter);
  if (!match.hasMatch()) return {QStringLiteral("*")};
  return match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void FileDialogChoice::portalResponse(uint response, const QVariantMap& results) {
  // 0: a file was chosen; 1: cancelled; 2: the dialog ended otherwise.
  const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
  if (response != 0 || uris.isEmpty()) return reject();
  acceptFile(QUrl(uris.front()));
}

void FileDialogChoice::finish(const QString& path) {
  if (done_) return;
  done_ = true;
  emit chosen(path);
}

QCoro::Task<std::optional<QString>> chooseInWindow(FileDialogRequest request) {
  QQuickItem* item = request.context.data();
  QQmlEngine* engine = item ? qmlEngine(item) : nullptr;
  QQuickWindow* window = item ? item->window() : nullptr;
  if (!engine || !window) co_return std::nullopt;
  const bool saving = request.mode == FileDialogRequest::Mode::save;
  QString title = request.title;
  if (title.isEmpty()) title = saving ? qtLabel("QFileDialog", "Save As") : qtLabel("QPlatformTheme", "Open");
  QStringList filters = request.nameFilters;
  if (filters.isEmpty()) filters << qtLabel("QFileDialog", "All Files (*)");

  // Both deleted later: the flow resumes inside their own signals.
  std::unique_ptr<FileDialogChoice, DeleteLater> choice(new FileDialogChoice);
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmor/FileDialog/FileChooserDialog.qml")));
  std::unique_ptr<QObject, DeleteLater> dialog(component.createWithInitialProperties(
      {{QStringLiteral("hostItem"), QVariant::fromValue<QObject*>(window->contentItem())},
       {QStringLiteral("choice"), QVariant::fromValue<QObject*>(choice.get())},
       {QStringLiteral("title"), title},
       {QStringLiteral("saving"), saving},
       {QStringLiteral("nameFilters"), filters},
       {QStringLiteral("startFolder"), QUrl::fromLocalFile(request.startFolder)},
       {QStringLiteral("suggestedName"), request.suggestedName}}));
  if (!dialog) {
    qCDebug(velmor::log::category("FileDialog")) << "cannot make the dialog:" << component.errorString();
    co_return std::nullopt;
  }
  QQmlEngine::setObjectOwnership(dialog.get(), QQmlEngine::CppOwnership);
  // Closing the window under the dialog cancels it.
  QObject::connect(window, &QObject::destroyed, choice.get(), &FileDialogChoice::reject);
  // So do Escape and a close from outside.
  QObject::connect(dialog.get(), SIGNAL(closed()), choice.get(), SLOT(reject()));
  auto chosen = qCoro(choice.get(), &FileDialogChoice::chosen);
  QMetaObject::invokeMethod(dialog.get(), "open");
  const QString path = co_await std::move(chosen);
  QMetaObject::invokeMethod(dialog.get(), "close");
  co_return path;
}

}  // namespace velmor::platform
