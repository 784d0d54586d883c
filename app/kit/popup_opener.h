#pragma once

#include <QString>
#include <QVariantMap>

class QObject;
class QQuickItem;

namespace velmor::app::kit {

// Opens the popup component at `url` over the window of `context` for
// `request`: the popup gets the properties `request` and `hostItem` (and
// `extra`), is held by the window until it destroys itself once closed, owns
// the request, and is opened by calling its method `openMethod`. Gives the
// popup, or null when `context` is in no window or the popup cannot be made
// (the request is deleted then; the reason is printed under `area`). The
// engine is the one of `context`, else the one of `engineSource`.
QObject* openPopup(const char* area, QQuickItem* context, const QString& url, QObject* request, const char* openMethod,
                   const QVariantMap& extra = {}, QObject* engineSource = nullptr);

}  // namespace velmor::app::kit
