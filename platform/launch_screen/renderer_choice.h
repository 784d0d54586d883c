#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmor::platform {

// Whether the window should draw with Qt Quick's software renderer: on a
// machine without hardware GL (no render or card node under `driDir`, or
// LIBGL_ALWAYS_SOFTWARE set) the GL renderer would run on a software OpenGL
// library, slower to set up and much larger in memory. A renderer the user
// chose (QT_QUICK_BACKEND or QSG_RHI_BACKEND) is always kept.
// `env` reads an environment variable (empty when unset).
bool wantsSoftwareRenderer(const std::function<QByteArray(const char*)>& env,
                           const QString& driDir = QStringLiteral("/dev/dri"));

}  // namespace velmor::platform
