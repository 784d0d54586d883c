#include "kit/guard.h"

#include <QDebug>
#include <QString>

namespace velmor::app::kit {

void printFailure(const char* area, const char* what, std::exception_ptr error) {
  QString message;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
  }
  const QString head = QLatin1Char('[') + QString::fromUtf8(area) + QLatin1String("] ") + QString::fromUtf8(what);
  if (message.isEmpty()) {
    qDebug().noquote() << head << "failed";
  } else {
    qDebug().noquote() << head << "failed:" << message;
  }
}

}  // namespace velmor::app::kit
