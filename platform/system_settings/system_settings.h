#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmor::platform {

// The system's settings ("app-settings:").
class SystemSettings {
 public:
  virtual ~SystemSettings() = default;

  // Opens the settings; false when nothing was opened.
  virtual bool open() = 0;
};

// Starts the settings program of the desktop in use, else the first known
// one found on PATH; without any, nothing opens.
class DesktopSystemSettings : public SystemSettings {
 public:
  struct Hooks {
    // Full path of a program on PATH, or empty.
    std::function<QString(const QString& name)> findProgram;
    // Starts a program detached (no shell); false when it did not start.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // $XDG_CURRENT_DESKTOP: desktop names separated by ':'.
    QString currentDesktop;
  };

  // The real PATH lookup, QProcess::startDetached and the environment.
  static Hooks systemHooks();

  explicit DesktopSystemSettings(Hooks hooks = systemHooks());

  bool open() override;

 private:
  Hooks hooks_;
};

// Counts the calls, for tests; opens when `opens` is true.
class FakeSystemSettings : public SystemSettings {
 public:
  bool open() override {
    ++openCount;
    return opens;
  }

  bool opens = true;
  int openCount = 0;
};

}  // namespace velmor::platform
