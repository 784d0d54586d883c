#include "widget_center/widget_center.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace velmor::platform {

FileWidgetCenter::FileWidgetCenter(QString appGroupPath, Clock clock, FileOps& files)
    : appGroup_(std::move(appGroupPath)), clock_(std::move(clock)), files_(files) {}

QString FileWidgetCenter::reloadFile() const { return appGroup_ + u'/' + kFolder + u'/' + kFileName; }

void FileWidgetCenter::reloadAllTimelines() {
  // Only inside the App Group as it stands. One moved away under the running
  // app (renamed while it runs) gets no fresh folder at its name: that would
  // stand where the user's store stood, hold a rename back to the name (the
  // store would land inside it), and no widget reads a store there to reload.
  const std::string folder = (appGroup_ + u'/' + kFolder).toStdString();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    if (errno == ENOENT) return;
    throw std::system_error(errno, std::generic_category(), "mkdir " + folder);
  }
  // A rename, so a watcher never reads a half-written file.
  files_.writeAtomically(reloadFile().toStdString(), std::to_string(clock_()) + "\n");
}

}  // namespace velmor::platform
