/*
 * Resolves the app group's container folder from the process environment, giving nullopt for any
 * other id.
 */
#include "app_group/app_group.h"

#include <QDir>

#include "standard_dirs/standard_dirs.h"

namespace velmor::platform {

LinuxAppGroup::LinuxAppGroup(QProcessEnvironment env) : env_(std::move(env)) {}

std::optional<QString> LinuxAppGroup::containerPath(const QString& id) const {
  if (id != kVelmorAppGroupId) return std::nullopt;
  const QString root = env_.value(QStringLiteral("VELMOR_APP_GROUP_ROOT"));
  // cleanPath drops a trailing slash, so root "/srv/g/" gives "/srv/g/<id>".
  if (!root.isEmpty()) return QDir::cleanPath(QDir(root).absolutePath()) + u'/' + id;
  return xdgDataHome(env_) + QStringLiteral("/velmor/AppGroups/") + id;
}

}  // namespace velmor::platform
