#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmor::app {

// The style of a call-to-action button; QML: CTAStyle.Accent.
namespace CTAStyle {
Q_NAMESPACE
QML_ELEMENT
enum Value { Accent };
Q_ENUM_NS(Value)

// The style's text form: "CTAStyle." followed by its name.
inline QString toString(Value value) {
  switch (value) {
    case Accent:
      return QStringLiteral("CTAStyle.accent");
  }
  return {};
}
}  // namespace CTAStyle

}  // namespace velmor::app
