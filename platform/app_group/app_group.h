#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <map>
#include <optional>

namespace velmor::platform {

// The one App Group the app and its extensions share.
inline const QString kVelmorAppGroupId = QStringLiteral("group.brisvander.velmor.past");

// Looks up the folder of an App Group container.
class AppGroup {
 public:
  virtual ~AppGroup() = default;

  // The container's folder, or nullopt when the group does not exist. The
  // folder is not created here (the store creates its folders 0700).
  virtual std::optional<QString> containerPath(const QString& id) const = 0;
};

// $VELMOR_APP_GROUP_ROOT/<id> (a relative root is taken from the working
// folder), default $XDG_DATA_HOME/velmor/AppGroups/<id>;
// only kVelmorAppGroupId exists.
class LinuxAppGroup : public AppGroup {
 public:
  explicit LinuxAppGroup(QProcessEnvironment env = QProcessEnvironment::systemEnvironment());

  std::optional<QString> containerPath(const QString& id) const override;

 private:
  QProcessEnvironment env_;
};

// Containers set by the test; every other id has none.
class FakeAppGroup : public AppGroup {
 public:
  FakeAppGroup() = default;
  FakeAppGroup(const QString& id, const QString& path) { containers[id] = path; }

  std::optional<QString> containerPath(const QString& id) const override {
    const auto it = containers.find(id);
    if (it == containers.end()) return std::nullopt;
    return it->second;
  }

  std::map<QString, QString> containers;
};

}  // namespace velmor::platform
