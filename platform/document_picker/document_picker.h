#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace velmor::platform {

// A file the user picked; its bytes are not loaded.
struct PickedFile {
  QString name;
  QString path;  // empty when the file has no local path
  friend bool operator==(const PickedFile&, const PickedFile&) = default;
};

struct DocumentPickRequest {
  // Allowed extensions without the dot ("json").
  QStringList extensions;
  bool allowMultiple = false;
  // An item in the window the dialog belongs to.
  QPointer<QQuickItem> context;
};

// The system's document picker. Completes with the picked files, or nothing
// when the user cancelled. Raises std::runtime_error when no dialog can be
// shown.
class DocumentPicker {
 public:
  virtual ~DocumentPicker() = default;

  virtual QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(DocumentPickRequest request) = 0;
};

// The desktop's file dialog (QtQuick.Dialogs FileDialog), filtered to the
// extensions, modal over the context's window.
class QuickDocumentPicker : public DocumentPicker {
 public:
  QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(DocumentPickRequest request) override;

  // The name filter of the dialog: "JSON (*.json)" for {"json"}.
  static QString nameFilter(const QStringList& extensions);
};

// Between the dialog and the waiting flow: the dialog's accepted or
// rejected signal ends the wait once.
class DocumentPickWait : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void accept(const QList<QUrl>& urls);
  Q_INVOKABLE void reject();

 signals:
  void done(bool accepted, QList<QUrl> urls);

 private:
  bool finished_ = false;
};

}  // namespace velmor::platform
