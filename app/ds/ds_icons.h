#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QQuickImageProvider>
#include <QStringList>

namespace velmor::app {

// The icon set: SVG files under "svg/" in the design system's resource folder
// (qrc:/qt/qml/Velmor/DesignSystem/svg/<name>.svg). Every name the app uses is listed in
// names(); glyph fields (`icon`) take names of the same set.
class DSIcons : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList all READ allNames CONSTANT)

 public:
  using QObject::QObject;

  // The resource folder that asset paths are relative to.
  static QString resourceRoot() { return QStringLiteral(":/qt/qml/Velmor/DesignSystem/"); }
  static const QStringList& names();
  QStringList allNames() const { return names(); }

  // "back" → "svg/back.svg"; "back.svg" → "svg/back.svg"; "svg/back.svg" unchanged.
  Q_INVOKABLE static QString assetPath(const QString& name);
  // The resource file of an asset name.
  static QString resourceFile(const QString& name) { return resourceRoot() + assetPath(name); }

  // The image URL through which DSSvg draws an asset (tinted when `tint`).
  Q_INVOKABLE static QString imageUrl(const QString& name, const QColor& color, bool tint);
};

// Draws the icon set's SVGs at the requested size (scaled to fit, centred)
// and, when asked, tints them: every drawn pixel takes the tint colour and
// keeps its own alpha. Ids: "<asset path>" or "<asset path>?tint=AARRGGBB".
class DSSvgImageProvider : public QQuickImageProvider {
 public:
  static constexpr const char* kId = "dssvg";
  DSSvgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

  // The drawing itself, also for C++ views and tests.
  static QImage render(const QString& assetPath, QSize size, const QColor* tint);
};

}  // namespace velmor::app
