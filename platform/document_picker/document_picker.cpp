#include "document_picker/document_picker.h"

#include <QCoro/QCoroSignal>

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace velmor::platform {

void DocumentPickWait::accept(const QList<QUrl>& urls) {
  if (finished_) return;
  finished_ = true;
  emit done(true, urls);
}

void DocumentPickWait::reject() {
  if (finished_) return;
  finished_ = true;
  emit done(false, {});
}

QString QuickDocumentPicker::nameFilter(const QStringList& extensions) {
  QStringList patterns;
  for (const auto& ext : extensions) patterns << QStringLiteral("*.") + ext;
  QString label = extensions.size() == 1 ? extensions.front().toUpper() : QStringLiteral("Files");
  return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QCoro::Task<std::optional<std::vector<PickedFile>>> QuickDocumentPicker::pickFiles(DocumentPickRequest request) {
  QQuickItem* context = request.context.data();
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine || !context->window()) throw std::runtime_error("the document picker needs a window");

  static const QByteArray kDialog = R"(
import QtQuick
import QtQuick.Dialogs
FileDialog {
    required property QtObject wait
    onAccepted: wait.accept(selectedFiles)
    onRejected: wait.reject()
}
)";
  QQmlComponent component(engine);
  component.setData(kDialog, QUrl(QStringLiteral("qrc:/velmor/platform/DocumentPickerDialog.qml")));
  auto wait = std::make_unique<DocumentPickWait>();
  QPointer<DocumentPickWait> waitGuard(wait.get());
  std::unique_ptr<QObject> dialog(component.createWithInitialProperties(
      {{QStringLiteral("wait"), QVariant::fromValue<QObject*>(wait.get())},
       {QStringLiteral("nameFilters"), QStringList{nameFilter(request.extensions)}},
       {QStringLiteral("fileMode"), request.allowMultiple ? 2 /*OpenFiles*/ : 0 /*OpenFile*/},
       {QStringLiteral("parentWindow"), QVariant::fromValue<QWindow*>(context->window())}},
      engine->rootContext()));
  if (!dialog) throw std::runtime_error("the file dialog failed: " + component.errorString().toStdString());

  auto answered = qCoro(wait.get(), &DocumentPickWait::done);
  QMetaObject::invokeMethod(dialog.get(), "open");
  const auto [accepted, urls] = co_await std::move(answered);
  if (!accepted) co_return std::nullopt;
  std::vector<PickedFile> files;
  for (const QUrl& url : urls) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    files.push_back({QFileInfo(url.path()).fileName(), path});
  }
  co_return files;
}

}  // namespace velmor::platform
