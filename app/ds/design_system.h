#pragma once

class QQmlEngine;

namespace velmor::app {

// Start-up of the design system, once per process after the QGuiApplication
// exists: loads the fonts and installs the theme, which follows the system
// appearance from then on.
void startDesignSystem();

// Per QML engine, before loading any view: adds the module's resource root
// (qrc:/qt/qml) to the import paths and the image provider "dssvg" through
// which DSSvg draws (and tints) the icon set.
void registerDesignSystem(QQmlEngine& engine);

}  // namespace velmor::app
