#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace velmor::platform {

// The folders the platform gives the app.
class StandardDirs {
 public:
  virtual ~StandardDirs() = default;

  // Where the app keeps its own files (safety snapshots, preferences). Not
  // created here: whoever writes into it creates it.
  virtual QString applicationSupportDirectory() const = 0;

  // The app's private temporary folder, created (mode 0700) when missing.
  // Raises std::runtime_error when it cannot be created or is not a private
  // folder of the current user (a symlink, another owner).
  virtual QString temporaryDirectory() const = 0;
};

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or relative.
QString xdgDataHome(const QProcessEnvironment& env);

// Application Support = $XDG_DATA_HOME/velmor/ApplicationSupport; temporary =
// $XDG_RUNTIME_DIR/velmor, else /tmp/velmor-<uid>.
class LinuxStandardDirs : public StandardDirs {
 public:
  explicit LinuxStandardDirs(QProcessEnvironment env = QProcessEnvironment::systemEnvironment());

  QString applicationSupportDirectory() const override;
  QString temporaryDirectory() const override;

 private:
  QProcessEnvironment env_;
};

// Fixed folders for tests; the temporary folder is returned as given.
class FakeStandardDirs : public StandardDirs {
 public:
  FakeStandardDirs(QString applicationSupport, QString temporary)
      : support_(std::move(applicationSupport)), temp_(std::move(temporary)) {}

  QString applicationSupportDirectory() const override { return support_; }
  QString temporaryDirectory() const override { return temp_; }

 private:
  QString support_;
  QString temp_;
};

}  // namespace velmor::platform
