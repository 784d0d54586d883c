/*
 * Turns a card item into PNG bytes and hands them to the share sheet or the photo library.
 * capturePng waits for a fresh frame, grabs the item at a fixed pixel size and encodes it on a
 * worker thread. sharePng and saveToGallery both first write the bytes to a temporary file through
 * writeTempPng and pass its path on. The share sheet, photo library and standard folders come from
 * the current ProviderScope; the last two fall back to function-local static Linux instances when
 * none is provided. saveToGallery turns every exception into a SaveGalleryResult, while the other
 * flows let errors propagate.
 */
#include "ui/share/share_exporter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "base/posix_file.h"
#include "kit/provider_scope.h"
#include "photo_library/photo_library.h"
#include "share_sheet/share_sheet.h"
#include "standard_dirs/standard_dirs.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {

ShareExporter& ShareExporter::instance() { return ProviderScope::current().get<ShareExporter>(); }

platform::ShareSheet& ShareExporter::shareSheet() const { return screenPopups().shareSheet(); }

platform::PhotoLibrary& ShareExporter::photoLibrary() const {
  // A provided library takes precedence; the static fallback is built on first use and then shared
  // by every later call.
  if (auto* library = ProviderScope::current().provided<platform::PhotoLibrary>()) return *library;
  static platform::FolderPhotoLibrary library;
  return library;
}

platform::StandardDirs& ShareExporter::standardDirs() const {
  if (auto* dirs = ProviderScope::current().provided<platform::StandardDirs>()) return *dirs;
  static platform::LinuxStandardDirs dirs;
  return dirs;
}

QByteArray ShareExporter::encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return bytes;
}

QSize ShareExporter::pngSize(const QByteArray& png) {
  // An 8-byte signature, then the IHDR chunk type at offset 12, width at 16 and height at 20, so
  // at least 24 bytes are needed.
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (png.size() < 24 || !png.startsWith(kSignature) || png.mid(12, 4) != "IHDR") return {};
  auto be32 = [&](int at) {
    return (quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16) |
           (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3]));
  };
  // Both fields are big-endian: bytes 00 00 04 38 at offset 16 give a width of 1080.
  return QSize(int(be32(16)), int(be32(20)));
}

QCoro::Task<QByteArray> ShareExporter::capturePng(QPointer<QQuickItem> card, QSizeF logicalSize) {
  if (!card || !card->window() || logicalSize.isEmpty()) co_return QByteArray();
  // The target size is given explicitly, so the preview's scale on screen
  // does not matter: the item is rendered at its own size × 3.
  const QSize target(int(std::ceil(logicalSize.width() * kPixelRatio)),
                     int(std::ceil(logicalSize.height() * kPixelRatio)));
  // The window first draws what changed since its last frame, and the card
  // is grabbed in the frame after. With the software renderer a layer in the
  // card (the heatmap's legend, made anew with each palette) takes up its
  // first picture in the frame after the one that draws it, and a grab in
  // that first frame cancels it: the legend stayed empty, in the image and on
  // screen.
  if (QQuickWindow* window = card->window(); window->isVisible()) {
    // The awaiter is created before update(), so a frameSwapped emitted right away is not missed.
    auto drawn = qCoro(window, &QQuickWindow::frameSwapped);
    window->update();
    co_await std::move(drawn);
    // The QPointer goes null if the card was deleted while waiting for the frame, so it is checked
    // again.
    if (!card || !card->window()) co_return QByteArray();
  }
  QSharedPointer<QQuickItemGrabResult> grab = card->grabToImage(target);
  if (!grab) co_return QByteArray();
  auto ready = qCoro(grab.data(), &QQuickItemGrabResult::ready);
  co_await std::move(ready);
  QImage image = grab->image();
  // The grab result is released once its image has been taken.
  grab.reset();
  if (image.isNull()) co_return QByteArray();
  // If the grab came back at another size, it is stretched to exactly the target, ignoring the
  // aspect ratio.
  if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Encoding takes tens of milliseconds: off the UI thread.
  auto encoding = QtConcurrent::run([image = std::move(image)] { return encodePng(image); });
  QByteArray png = co_await encoding;
  co_return png;
}

QString ShareExporter::writeTempPng(const QByteArray& bytes, const QString& prefix) {
  const QString folder = standardDirs().temporaryDirectory();
  // The clock's reading divided by 1000 gives the epoch milliseconds used in the file name.
  const qint64 ms = clock()() / 1000;
  const QString path = QDir(folder).filePath(prefix + QLatin1Char('_') + QString::number(ms) + QStringLiteral(".png"));
  try {
    posix::writePrivateFile(QFile::encodeName(path).toStdString(),
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::system_error& e) {
    // The system error becomes a runtime_error carrying strerror's text for its code.
    throw std::runtime_error(std::string("cannot write the image: ") + std::strerror(e.code().value()));
  }
  return path;
}

QCoro::Task<void> ShareExporter::sharePng(QByteArray bytes, QString prefix, std::optional<QRectF> anchor,
                                          QPointer<QQuickItem> context) {
  const QString path = writeTempPng(bytes, prefix);
  platform::ShareSheetRequest request{path, QStringLiteral("image/png"), anchor, context};
  auto sharing = shareSheet().share(std::move(request));
  co_await std::move(sharing);
}

QCoro::Task<SaveGalleryResult> ShareExporter::saveToGallery(QByteArray bytes, QString prefix) {
  try {
    const QString path = writeTempPng(bytes, prefix);
    // The clock is read a second time, so this name's milliseconds can differ from those in the
    // temporary file's name.
    const QString name = prefix + QLatin1Char('_') + QString::number(clock()() / 1000);
    auto saving = photoLibrary().saveImage(path, name);
    const platform::PhotoSaveReply reply = co_await std::move(saving);
    if (reply.success) co_return SaveGalleryResult{SaveGalleryStatus::success, std::nullopt};
    // A failed reply that carries a message is reported as a permission denial; one without a
    // message is a plain failure.
    if (!reply.errorMessage.isEmpty()) {
      co_return SaveGalleryResult{SaveGalleryStatus::permissionDenied, reply.errorMessage};
    }
    co_return SaveGalleryResult{SaveGalleryStatus::failed, QString()};
  } catch (const platform::PlatformCallError& e) {
    // The code and the message are joined, so the permission check searches both.
    const QString text = e.code() + QLatin1Char(' ') + e.message();
    co_return SaveGalleryResult{
        looksLikePermissionError(text) ? SaveGalleryStatus::permissionDenied : SaveGalleryStatus::failed, text};
  } catch (const std::exception& e) {
    co_return SaveGalleryResult{SaveGalleryStatus::failed, QString::fromUtf8(e.what())};
  }
}

bool ShareExporter::looksLikePermissionError(const QString& text) {
  const QString lower = text.toLower();
  // The match is a case-insensitive substring search, and any single word is enough.
  for (const char* word : {"permission", "denied", "authorized", "access", "3311", "photoserrordomain"}) {
    if (lower.contains(QLatin1String(word))) return true;
  }
  return false;
}

}  // namespace velmor::app
