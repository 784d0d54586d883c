#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

#include <functional>

#include "appearance/appearance.h"
#include "ds/tokens.h"

namespace velmor::app {

// The app theme: the light and the dark palette, chosen by the system
// appearance. A change of appearance animates the palette over 200 ms
// (linear, through DSColors::lerp), starting from whatever is on screen, so a
// change in the middle of an animation turns around smoothly.
//
// Until install() is called no theme exists and DSContext gives the light
// palette.
class DSTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool installed READ installed NOTIFY installedChanged)
  Q_PROPERTY(velmor::app::DSColors colors READ colors NOTIFY colorsChanged)
  Q_PROPERTY(bool dark READ dark NOTIFY colorsChanged)
  Q_PROPERTY(bool animating READ animating NOTIFY colorsChanged)
  // Fixed settings of the theme that views read.
  Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
  Q_PROPERTY(int sheetRadius READ sheetRadius CONSTANT)
  Q_PROPERTY(int dialogRadius READ dialogRadius CONSTANT)
  Q_PROPERTY(QColor selectionColor READ selectionColor NOTIFY colorsChanged)
  Q_PROPERTY(QColor barrierColor READ barrierColor CONSTANT)

 public:
  static constexpr int kAnimationMs = 200;

  // No default constructor: Qt 6.4 would construct the QML singleton with it
  // and ignore create(), giving QML an instance of its own.
  explicit DSTheme(QObject* parent);

  static DSTheme* create(QQmlEngine*, QJSEngine*);
  static DSTheme& instance();

  // Follows `appearance` from now on (nullptr: uninstall, back to no theme).
  // The first palette is taken at once, without animation.
  void install(platform::Appearance* appearance);
  bool installed() const { return !appearance_.isNull(); }

  // The palette on screen now (light while not installed).
  const DSColors& colors() const { return current_; }
  // The palette the theme is heading for.
  const DSColors& target() const { return *to_; }
  bool dark() const { return current_.isDark(); }
  bool animating() const { return animating_; }

  QString fontFamily() const { return QStringLiteral("Inter"); }
  int sheetRadius() const { return 20; }
  int dialogRadius() const { return 16; }
  QColor selectionColor() const;
  QColor barrierColor() const { return QColor::fromRgbF(0, 0, 0, 0.42f); }

  // The animation's clock (milliseconds), read from the root container
  // (ProviderScope::provide<DSTheme::Clock>); without one the theme uses its
  // own elapsed time and a frame timer. With one, tick() advances the
  // animation to the clock's present.
  struct Clock {
    std::function<qint64()> nowMs;
  };
  void tick();

 signals:
  void installedChanged();
  void colorsChanged();

 private:
  void onSchemeChanged();
  void animateTo(const DSColors& target);
  qint64 now() const;

  QPointer<platform::Appearance> appearance_;
  QMetaObject::Connection connection_;
  DSColors current_;
  DSColors from_;
  const DSColors* to_;
  qint64 startMs_ = 0;
  bool animating_ = false;
  QTimer frame_;
  QElapsedTimer elapsed_;
};

}  // namespace velmor::app
