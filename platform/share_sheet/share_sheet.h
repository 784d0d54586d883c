#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velmor::platform {

// One file to share.
struct ShareSheetRequest {
  QString path;
  // "image/png" for share cards; empty when the caller names no type.
  QString mimeType;
  // Where the sheet points, in the coordinates of the window of `context`;
  // none: the sheet stands at the bottom centre of the window.
  std::optional<QRectF> anchor;
  // An item in the window that shows the sheet.
  QPointer<QQuickItem> context;
};

// What the user did in the sheet.
enum class ShareSheetAction { dismissed, savedCopy, opened, copied };

struct ShareSheetResult {
  ShareSheetAction action = ShareSheetAction::dismissed;
  // The saved copy's path.
  QString detail;
};

// The system's share sheet for one file. share() completes when the sheet has
// closed (and the action chosen in it has been done). An action that fails is
// told in the sheet, which stays open; share() raises std::runtime_error only
// for what goes wrong around the sheet.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  virtual QCoro::Task<ShareSheetResult> share(ShareSheetRequest request) = 0;
};

// The folder "Save a copy…" writes to: the pictures folder for images, the
// documents folder for everything else.
QString saveCopyStartFolder(const QString& mimeType);

}  // namespace velmor::platform
