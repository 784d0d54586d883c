#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace velmor::platform {

// A failed platform call: an OS error's symbolic code ("ENOSPC") and its
// message ("No space left on device").
class PlatformCallError : public std::runtime_error {
 public:
  PlatformCallError(QString code, QString message)
      : std::runtime_error((code + QLatin1Char(' ') + message).toStdString()),
        code_(std::move(code)),
        message_(std::move(message)) {}

  const QString& code() const { return code_; }
  const QString& message() const { return message_; }

 private:
  QString code_;
  QString message_;
};

// The library's reply to a save: a success flag and, when it refused, its
// error message.
struct PhotoSaveReply {
  bool success = false;
  QString errorMessage;
};

// The photo library.
class PhotoLibrary {
 public:
  virtual ~PhotoLibrary() = default;

  // Saves the image file at `path` under `name` (no extension). Completes
  // once the picture is stored for good; an OS failure is raised as a
  // PlatformCallError.
  virtual QCoro::Task<PhotoSaveReply> saveImage(QString path, QString name) = 0;
};

// $XDG_PICTURES_DIR/velmor/<name>.png (the folder made when missing), never
// replacing a picture: a taken name gets "_1", "_2", … The bytes go to a
// temporary name, are flushed and renamed; the work runs off the UI thread.
class FolderPhotoLibrary : public PhotoLibrary {
 public:
  // $XDG_PICTURES_DIR, else the desktop's pictures folder, else ~/Pictures;
  // then "velmor".
  static QString defaultFolder(const QProcessEnvironment& env);
  static QString defaultFolder() { return defaultFolder(QProcessEnvironment::systemEnvironment()); }

  explicit FolderPhotoLibrary(QString folder = defaultFolder());

  QCoro::Task<PhotoSaveReply> saveImage(QString path, QString name) override;

  // The same, on the calling thread: gives the stored file's path.
  static QString saveInto(const QString& folder, const QString& path, const QString& name);

 private:
  QString folder_;
};

}  // namespace velmor::platform
