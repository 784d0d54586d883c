#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmor::app {

// The style of a call-to-action button; QML: CTAStyle.Accent.
namespace CTAStyle {
Q_NAMESPACE
QML_ELEMENT
enum Value { Accent };
Q_ENUM_NS(Value)

}  // namespace CTAStyle

}  // namespace velmor::app
