#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <QCoro/QCoroTask>

#include "io/data_export.h"

namespace velmor::app {

// The import and export screen: JSON and Markdown exports handed to the
// share sheet, and the import of a JSON list picked in the document picker.
// One operation at a time (busy). The file work runs on a worker thread and
// goes on to its end when the page closes; the page's toasts and haptics
// then stay away.
class ImportExportController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // An item of the page: where the picker and the share sheet open.
  Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)

 public:
  explicit ImportExportController(QObject* parent = nullptr);

  bool busy() const { return busy_; }
  QQuickItem* context() const { return context_.data(); }
  void setContext(QQuickItem* item);

  Q_INVOKABLE void exportJson();
  Q_INVOKABLE void exportMarkdown();
  Q_INVOKABLE void importJson();

  // The operations as tasks; each returns at once while another runs.
  QCoro::Task<void> exportAsync(io::ExportFormat format);
  QCoro::Task<void> importAsync();

 signals:
  void busyChanged();
  void contextChanged();

 private:
  void setBusy(bool busy);

  bool busy_ = false;
  QPointer<QQuickItem> context_;
};

}  // namespace velmor::app
