#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmor::platform {

// Whether a window should draw with Qt Quick's software renderer: on a
// machine without hardware GL (no render or card node under `driDir`, or
// LIBGL_ALWAYS_SOFTWARE set) the GL renderer would run on a software OpenGL
// library through GLX, slower to set up, much larger in memory, and its
// render thread waits on X replies of its own beside the window's. A
// renderer the user chose (QT_QUICK_BACKEND or QSG_RHI_BACKEND) is always
// kept. `env` reads an environment variable (empty when unset).
bool wantsSoftwareRenderer(const std::function<QByteArray(const char*)>& env,
                           const QString& driDir = QStringLiteral("/dev/dri"));

// The one place where a program picks its renderer: every windowed program
// (the app, the share window, the widget) calls it first thing in main(),
// before its QGuiApplication is made.
void chooseRendererForThisMachine();

}  // namespace velmor::platform
