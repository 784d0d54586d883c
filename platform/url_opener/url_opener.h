#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace velmor::platform {

class SystemSettings;

// Opens a URL outside the app.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // True when something opened it. May raise when the platform fails.
  virtual bool open(const QString& url) = 0;
};

// "app-settings:" goes to the system settings; everything else to the
// desktop's handler for its scheme (QDesktopServices).
class DesktopUrlOpener : public UrlOpener {
 public:
  explicit DesktopUrlOpener(SystemSettings& settings) : settings_(settings) {}

  bool open(const QString& url) override;

 private:
  SystemSettings& settings_;
};

// Records the URLs, for tests. Answers `result`, or raises `error` when set.
class FakeUrlOpener : public UrlOpener {
 public:
  bool open(const QString& url) override {
    opened << url;
    if (error) throw std::runtime_error(error->toStdString());
    return result;
  }

  QStringList opened;
  bool result = true;
  std::optional<QString> error;
};

}  // namespace velmor::platform
