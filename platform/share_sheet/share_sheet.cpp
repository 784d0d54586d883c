/*
 * Picks the folder a saved copy starts in: images go to the pictures folder, everything else to
 * documents, each falling back to the home folder.
 */
#include "share_sheet/share_sheet.h"

#include <QDir>
#include <QStandardPaths>

namespace velmor::platform {

QString saveCopyStartFolder(const QString& mimeType) {
  const auto location = mimeType.startsWith(QLatin1String("image/")) ? QStandardPaths::PicturesLocation
                                                                     : QStandardPaths::DocumentsLocation;
  QString folder;
  // $XDG_PICTURES_DIR as the photo library reads it, else the desktop's folder.
  const QString xdgPictures = qEnvironmentVariable("XDG_PICTURES_DIR");
  // XDG_PICTURES_DIR is consulted only for images, and only when it holds an absolute path.
  if (location == QStandardPaths::PicturesLocation && QDir::isAbsolutePath(xdgPictures)) folder = xdgPictures;
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(location);
  // writableLocation can return empty.
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}

}  // namespace velmor::platform
