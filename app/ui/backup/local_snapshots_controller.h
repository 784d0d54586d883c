#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoro/QCoroTask>

#include "ui/backup/row_list_model.h"

namespace velmor::app {

class SnapshotsProvider;

// The local snapshots screen: the snapshot folder's list (read afresh each
// visit) and the merge of a chosen snapshot, behind its confirm dialog.
class LocalSnapshotsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
  Q_PROPERTY(BodyState bodyState READ bodyState NOTIFY listChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // Rows: kindLabel, kindDanger, dateText, infoText.
  Q_PROPERTY(velmor::app::RowListModel* snapshots READ snapshots CONSTANT)

 public:
  // What the body shows: Loading before the first list of the visit.
  enum class BodyState { Loading, Error, List };
  Q_ENUM(BodyState)

  explicit LocalSnapshotsController(QObject* parent = nullptr);
  ~LocalSnapshotsController() override;

  QQuickItem* context() const { return context_.data(); }
  void setContext(QQuickItem* item);
  BodyState bodyState() const;
  QString errorText() const;
  bool busy() const { return busy_; }
  RowListModel* snapshots() { return &rows_; }

  // Reads the folder again (the sync button; also during a restore).
  Q_INVOKABLE void reload();
  Q_INVOKABLE void restore(int row);
  QCoro::Task<void> restoreAsync(int row);

 signals:
  void listChanged();
  void busyChanged();
  void contextChanged();

 private:
  void sync();
  void setBusy(bool busy);

  QPointer<SnapshotsProvider> provider_;
  QPointer<QQuickItem> context_;
  RowListModel rows_;
  bool busy_ = false;
  bool hadList_ = false;
};

}  // namespace velmor::app
