#include "ds/design_system.h"

#include <QQmlEngine>

#include "appearance/appearance.h"
#include "ds/ds_icons.h"
#include "ds/ds_theme.h"
#include "ds/typography.h"

namespace velmor::app {

void startDesignSystem() {
  DSFontLoader::loadAll();
  DSTheme& theme = DSTheme::instance();
  // The appearance lives as long as the theme that follows it.
  auto appearance = platform::createSystemAppearance(&theme);
  theme.install(appearance.release());
}

void registerDesignSystem(QQmlEngine& engine) {
  // Qt 6.4 does not search the resource root of qt_add_qml_module by default.
  const QString moduleRoot = QStringLiteral("qrc:/qt/qml");
  if (!engine.importPathList().contains(moduleRoot)) engine.addImportPath(moduleRoot);
  if (!engine.imageProvider(QLatin1String(DSSvgImageProvider::kId))) {
    engine.addImageProvider(QLatin1String(DSSvgImageProvider::kId), new DSSvgImageProvider);
  }
}

}  // namespace velmor::app
