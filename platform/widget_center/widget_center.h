#pragma once

#include <QString>

#include "base/date_time.h"
#include "base/file_ops.h"

namespace velmor::platform {

// The widgets shown outside the app.
class WidgetCenter {
 public:
  virtual ~WidgetCenter() = default;

  // Asks every widget to reload now. Raises when the request cannot be made.
  virtual void reloadAllTimelines() = 0;
};

// Replaces "<App Group>/.widgetcenter/reload" atomically with the current time
// (microseconds since the epoch); the widget windows watch that folder. An App
// Group that is not there (moved away under the app) is left alone: no folder
// is made at its name.
class FileWidgetCenter : public WidgetCenter {
 public:
  static inline const QString kFolder = QStringLiteral(".widgetcenter");
  static inline const QString kFileName = QStringLiteral("reload");

  explicit FileWidgetCenter(QString appGroupPath, Clock clock = systemClock(), FileOps& files = realFileOps());

  void reloadAllTimelines() override;

  // The file the widget windows watch.
  QString reloadFile() const;

 private:
  QString appGroup_;
  Clock clock_;
  FileOps& files_;
};

// Counts the reloads, for tests.
class FakeWidgetCenter : public WidgetCenter {
 public:
  void reloadAllTimelines() override { ++reloadCount; }
  int reloadCount = 0;
};

}  // namespace velmor::platform
