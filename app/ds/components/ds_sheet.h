#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include "kit/one_shot_request.h"

namespace velmor::app {

struct DSSheetOptions {
  bool enableDrag = true;
  bool isDismissible = true;
  QVariantMap contentProperties{};  // initial properties of the content (its controller, ...)
};

// One open modal bottom sheet. It finishes exactly once: with the value its
// content closes it with, or with none when it is dismissed (a barrier tap or
// Escape while dismissible, a drag down while dragging is enabled, or the
// sheet going away). The sheet's content may declare
// `property DSSheetRequest sheet` to receive it and call sheet.close(value).
class DSSheetRequest : public velmor::app::OneShotRequest {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by DSSheets.showDSSheet")
  Q_PROPERTY(bool enableDrag READ enableDrag CONSTANT)
  Q_PROPERTY(bool isDismissible READ isDismissible CONSTANT)
  Q_PROPERTY(QVariant result READ result NOTIFY finished)

 public:
  // A downward drag closes the sheet past half its height or this speed (px/s).
  static constexpr double kCloseVelocity = 700;

  explicit DSSheetRequest(DSSheetOptions options, QObject* parent = nullptr)
      : OneShotRequest(parent), options_(options) {}

  bool enableDrag() const { return options_.enableDrag; }
  bool isDismissible() const { return options_.isDismissible; }
  QVariant result() const { return result_; }

  // The content closes the sheet with a value.
  Q_INVOKABLE void close(const QVariant& value = QVariant());
  // Outside taps and Escape: close with none when dismissible; reports whether it closed.
  Q_INVOKABLE bool barrierTapped();
  // The finger lifted after dragging the sheet `dy` px down at `velocity`
  // px/s; closes with none when dragging is enabled and far or fast enough.
  Q_INVOKABLE bool dragReleased(double dy, double velocity, double sheetHeight);
  // The sheet was removed without either (window closed, popup destroyed).
  Q_INVOKABLE void removed();

  // C++ flows wait here; none when dismissed. Resumes at once when finished.
  static QCoro::Task<QVariant> waitFor(QPointer<DSSheetRequest> request);

 signals:
  // Emitted once; the view closes the sheet on it.
  void finished(const QVariant& result);

 private:
  void finish(const QVariant& value);

  DSSheetOptions options_;
  QVariant result_;
};

// showDSSheet(context, component, {enableDrag, isDismissible}): opens
// `component` as a modal bottom sheet in the window of `context` and returns
// its request (null when `context` is in no window).
class DSSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  static DSSheetRequest* showDSSheet(QQuickItem* context, QQmlComponent* content, DSSheetOptions options = {});
  // Loads the QML file `content` in the engine of `context` and opens it as
  // above; the component goes once the sheet has finished. Null when the file
  // cannot be loaded (the reason printed under `area`) or `context` is in no
  // window.
  static DSSheetRequest* showDSSheet(QQuickItem* context, const QUrl& content, DSSheetOptions options,
                                     const char* area);
  Q_INVOKABLE velmor::app::DSSheetRequest* showDSSheet(QQuickItem* context, QQmlComponent* content,
                                                       const QJSValue& options) const;
};

}  // namespace velmor::app
