#include "widget_center/widget_center.h"

#include <string>

namespace velmor::platform {

FileWidgetCenter::FileWidgetCenter(QString appGroupPath, Clock clock, FileOps& files)
    : appGroup_(std::move(appGroupPath)), clock_(std::move(clock)), files_(files) {}

QString FileWidgetCenter::reloadFile() const { return appGroup_ + u'/' + kFolder + u'/' + kFileName; }

void FileWidgetCenter::reloadAllTimelines() {
  files_.createDirectories((appGroup_ + u'/' + kFolder).toStdString());
  // A rename, so a watcher never reads a half-written file.
  files_.writeAtomically(reloadFile().toStdString(), std::to_string(clock_()) + "\n");
}

}  // namespace velmor::platform
