#pragma once

// The QML singletons whose one instance lives in the provider scope.

#include <QtQml/qqmlregistration.h>

#include "state/provider_scope.h"
#include "util/date_format_qml.h"

namespace velmor::app {

// QML reaches the instance of the provider scope through this wrapper: Qt 6.4
// builds a singleton itself whenever the class is default-constructible and
// calls create() only on a foreign wrapper.
struct DateFormatQml {
  Q_GADGET
  QML_FOREIGN(velmor::app::DateFormat)
  QML_NAMED_ELEMENT(DateFormat)
  QML_SINGLETON

 public:
  static DateFormat* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<DateFormat>(); }
};

}  // namespace velmor::app
