#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmor::app {

// The three haptic strengths of the app, fire-and-forget, through the
// platform's Haptics layer (nothing happens on Linux).
class DSHaptics {
 public:
  static void light();
  static void medium();
  static void selection();
};

// The same for QML: DSHaptics.light(), DSHaptics.medium(), DSHaptics.selection().
class DSHapticsQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(DSHaptics)
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE void light() const { DSHaptics::light(); }
  Q_INVOKABLE void medium() const { DSHaptics::medium(); }
  Q_INVOKABLE void selection() const { DSHaptics::selection(); }
};

}  // namespace velmor::app
