#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

#include "base/date_time.h"
#include "kit/provider_scope.h"

namespace velmor::platform {
class PhotoLibrary;
class ShareSheet;
class StandardDirs;
}  // namespace velmor::platform

namespace velmor::app {

enum class SaveGalleryStatus { success, permissionDenied, failed };

struct SaveGalleryResult {
  SaveGalleryStatus status = SaveGalleryStatus::failed;
  std::optional<QString> message;
};

// Turns the card on screen into a PNG and hands it on: to the share sheet or
// to the photo library. A service in the root container; the share sheet is
// the container's popups' one, the photo library and the standard folders
// the ones provided to the container (ProviderScope::provide), else the
// Linux ones. A test puts a subclass of its own (`put<ShareExporter>`).
class ShareExporter : public QObject {
  Q_OBJECT
 public:
  explicit ShareExporter(ProviderToken, QObject* parent = nullptr) : QObject(parent) {}

  // Pixels per logical point of an exported card.
  static constexpr double kPixelRatio = 3;

  // The container's exporter.
  static ShareExporter& instance();

  // Renders `card` at its logical size × 3 (each side rounded up), whatever
  // its scale on screen, and encodes the PNG off the UI thread. Empty when
  // there is nothing to capture (no item, not in a window). Errors of
  // rendering or encoding are raised.
  virtual QCoro::Task<QByteArray> capturePng(QPointer<QQuickItem> card, QSizeF logicalSize);

  // Writes `<prefix>_<epoch ms>.png` into the app's private temporary folder,
  // flushed to disk; gives its path. Errors are raised.
  virtual QString writeTempPng(const QByteArray& bytes, const QString& prefix);

  // Writes the temporary file and opens the share sheet for it ("image/png"),
  // anchored at `anchor` in the window of `context`; completes when the sheet
  // has closed. Errors are raised.
  virtual QCoro::Task<void> sharePng(QByteArray bytes, QString prefix, std::optional<QRectF> anchor,
                                     QPointer<QQuickItem> context);

  // Writes the temporary file and saves it to the photo library under
  // `<prefix>_<epoch ms>` (the clock read again). Never raises.
  virtual QCoro::Task<SaveGalleryResult> saveToGallery(QByteArray bytes, QString prefix);

  // Whether an error text names a missing photo-library permission.
  static bool looksLikePermissionError(const QString& text);

  // The image of a grab as PNG bytes (the encoder's work; any thread).
  static QByteArray encodePng(const QImage& image);
  // Width and height from a PNG's IHDR chunk; empty when it is no PNG.
  static QSize pngSize(const QByteArray& png);

 protected:
  virtual Clock clock() const { return systemClock(); }
  platform::ShareSheet& shareSheet() const;
  platform::PhotoLibrary& photoLibrary() const;
  platform::StandardDirs& standardDirs() const;
};

}  // namespace velmor::app
