#pragma once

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
  // The dialog's title; empty: "Open" in the UI language.
  QString title;
};

// The system's document picker. Completes with the picked files, or nothing
// when the user cancelled. Raises std::runtime_error when no dialog can be
// shown.
class DocumentPicker {
 public:
  virtual ~DocumentPicker() = default;

  virtual QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(DocumentPickRequest request) = 0;
};

// The app's file dialog in the context's window (see file_dialog/), one
// filter per extension, starting in the documents folder. It picks one file:
// `allowMultiple` is not offered.
class QuickDocumentPicker : public DocumentPicker {
 public:
  QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(DocumentPickRequest request) override;
};

}  // namespace velmor::platform
