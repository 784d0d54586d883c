/*
 * Writes the guards' shared failure line and adds the exception's message when there is one.
 */
#include "kit/guard.h"

#include <QDebug>
#include <QString>
#include "log/log.h"

namespace velmor::app::kit {

void printFailure(const char* area, const char* what, std::exception_ptr error) {
  QString message;
  try {
    // Rethrowing is how an exception_ptr is inspected; a null, non-standard or empty-message
    // exception gives the short line.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
  }
  if (message.isEmpty()) {
    qCDebug(velmor::log::category(area)).noquote() << what << "failed";
  } else {
    qCDebug(velmor::log::category(area)).noquote() << what << "failed:" << message;
  }
}

}  // namespace velmor::app::kit
