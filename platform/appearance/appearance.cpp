/*
 * Picks the system appearance: a scheme forced by the VELMOR_APPEARANCE environment variable wins,
 * otherwise the desktop portal on the session bus is followed.
 */
#include "appearance/appearance.h"

#include <QDBusConnection>
#include <QDebug>

#include "appearance/portal_appearance.h"

namespace velmor::platform {

std::optional<Appearance::Scheme> appearanceOverrideFromEnvironment() {
  // Surrounding whitespace and letter case are ignored, so " Dark " forces dark; an unset variable
  // or any other text gives no override.
  const QByteArray value = qgetenv("VELMOR_APPEARANCE").trimmed().toLower();
  if (value == "light") return Appearance::Scheme::Light;
  if (value == "dark") return Appearance::Scheme::Dark;
  return std::nullopt;
}

std::unique_ptr<Appearance> createSystemAppearance(QObject* parent) {
  if (auto forced = appearanceOverrideFromEnvironment()) {
    return std::make_unique<FixedAppearance>(*forced, parent);
  }
  return std::make_unique<PortalAppearance>(QDBusConnection::sessionBus(),
                                            QString::fromLatin1(PortalAppearance::kService), parent);
}

}  // namespace velmor::platform
