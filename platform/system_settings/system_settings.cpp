/*
 * Opens the desktop's settings program by walking a fixed list of known programs, with those
 * matching XDG_CURRENT_DESKTOP first. It starts the first one found on PATH that actually starts.
 * The PATH lookup, the start and the desktop name all come through Hooks, so tests can replace
 * each.
 */
#include "system_settings/system_settings.h"

#include <QDebug>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include "log/log.h"

namespace velmor::platform {

namespace {

struct SettingsProgram {
  const char* desktop;  // as named in XDG_CURRENT_DESKTOP
  const char* program;
  QStringList arguments;
};

// Known settings programs; the desktop's own comes first, the rest in this order.
const std::vector<SettingsProgram>& knownPrograms() {
  // Built once on first use; open() keeps pointers into it, which stay valid because the vector is
  // static and never changed.
  static const std::vector<SettingsProgram> programs{
      {"GNOME", "gnome-control-center", {QStringLiteral("applications")}},
      {"KDE", "systemsettings", {}},
      {"XFCE", "xfce4-settings-manager", {}},
      {"X-Cinnamon", "cinnamon-settings", {}},
      {"MATE", "mate-control-center", {}},
      {"LXQt", "lxqt-config", {}},
  };
  return programs;
}

}  // namespace

DesktopSystemSettings::Hooks DesktopSystemSettings::systemHooks() {
  return {
      [](const QString& name) { return QStandardPaths::findExecutable(name); },
      [](const QString& program, const QStringList& arguments) { return QProcess::startDetached(program, arguments); },
      QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP")),
  };
}

DesktopSystemSettings::DesktopSystemSettings(Hooks hooks) : hooks_(std::move(hooks)) {}

bool DesktopSystemSettings::open() {
  // "ubuntu:GNOME" gives ["ubuntu", "GNOME"]; empty pieces from "::" or a trailing ':' are
  // dropped.
  const QStringList desktops = hooks_.currentDesktop.split(u':', Qt::SkipEmptyParts);
  std::vector<const SettingsProgram*> order;
  for (const auto& p : knownPrograms()) {
    // Two passes keep the list's order within each group. For "KDE" the order is systemsettings,
    // then gnome-control-center, xfce4-settings-manager and the rest.
    if (desktops.contains(QLatin1String(p.desktop), Qt::CaseInsensitive)) order.push_back(&p);
  }
  for (const auto& p : knownPrograms()) {
    if (!desktops.contains(QLatin1String(p.desktop), Qt::CaseInsensitive)) order.push_back(&p);
  }
  for (const SettingsProgram* p : order) {
    const QString path = hooks_.findProgram(QString::fromLatin1(p->program));
    // A program not on PATH is skipped silently; one that fails to start is logged and the next is
    // tried.
    if (path.isEmpty()) continue;
    if (hooks_.startDetached(path, p->arguments)) return true;
    qCDebug(velmor::log::category("SystemSettings")).noquote() << "could not start" << path;
  }
  return false;
}

}  // namespace velmor::platform
