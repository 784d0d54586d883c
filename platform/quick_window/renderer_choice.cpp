/*
 * Switches Qt Quick to its software renderer before any window exists, when the environment names
 * no backend and either software GL is forced or the DRI folder has no render or card node.
 */
#include "quick_window/renderer_choice.h"

#include <QDir>
#include <QQuickWindow>

namespace velmor::platform {

bool wantsSoftwareRenderer(const std::function<QByteArray(const char*)>& env, const QString& driDir) {
  for (const char* chosen : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
    if (!env(chosen).isEmpty()) return false;
  }
  const QByteArray forced = env("LIBGL_ALWAYS_SOFTWARE");
  if (!forced.isEmpty() && forced != "0") return true;
  const QStringList nodes =
      QDir(driDir).entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System | QDir::Files);
  return nodes.isEmpty();
}

void chooseRendererForThisMachine() {
  if (wantsSoftwareRenderer([](const char* name) { return qgetenv(name); })) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
}

}  // namespace velmor::platform
