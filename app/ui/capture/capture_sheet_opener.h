#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

#include "velmor_data/memo.h"

namespace velmor::app {

class CaptureSheetController;
class CaptureTextKeeper;

struct CaptureSheetOptions {
  std::optional<QString> initialText{};
  std::optional<QString> source{};
  bool startVoiceOnOpen = false;
  std::shared_ptr<CaptureTextKeeper> keeper{};  // see CaptureSheetArgs
};

// Opens the capture sheet over `context`'s window (no dismissing by a tap
// outside, no dragging) and yields the saved dot, or none when it closed
// without saving or could not open.
QCoro::Task<std::optional<Memo>> showCaptureSheet(QQuickItem* context, std::optional<Memo> memo,
                                                  CaptureSheetOptions options = {});

// The opener for QML: CaptureSheets.show(contextItem, memoId or "",
// {initialText, source, startVoiceOnOpen}) opens the sheet and gives its
// DSSheetRequest (null when it could not open); the request finishes with
// the saved dot as a map {memoId, content, pinned, ...}, or none.
class CaptureSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit CaptureSheets(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE QObject* show(QQuickItem* context, const QString& memoId, const QVariantMap& options) const;

  // Opens the sheet for `controller`, handed to CaptureSheet.qml as its
  // `controller` property (the sheet owns it from then on).
  static QObject* open(QQuickItem* context, CaptureSheetController* controller);
};

}  // namespace velmor::app
