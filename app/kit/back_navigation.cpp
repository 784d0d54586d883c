/*
 * Routes a back request to the one registered handler, or logs it and returns false when none is
 * set.
 */
#include "kit/back_navigation.h"

#include <QDebug>
#include "log/log.h"

namespace velmor::app {

BackNavigation::BackNavigation(ProviderToken, QObject* parent) : QObject(parent) {}

void BackNavigation::setHandler(QObject* owner, std::function<bool()> back) {
  owner_ = owner;
  back_ = std::move(back);
}

bool BackNavigation::goBack() {
  // A destroyed owner reads as null, so its handler is not called.
  if (!owner_ || !back_) {
    qCDebug(velmor::log::category("Navigator")).noquote() << "nothing handles the back";
    return false;
  }
  return back_();
}

}  // namespace velmor::app
