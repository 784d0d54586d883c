#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

#include "appearance/appearance.h"

namespace velmor::platform {

// The desktop portal's "color-scheme" setting in the namespace
// "org.freedesktop.appearance": read once at creation, then followed through
// the SettingChanged signal. Values: 1 prefers dark, 0 (no preference), 2 and
// anything unreadable count as light.
class PortalAppearance : public Appearance {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.freedesktop.portal.Desktop";
  static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
  static constexpr const char* kInterface = "org.freedesktop.portal.Settings";
  static constexpr const char* kNamespace = "org.freedesktop.appearance";
  static constexpr const char* kKey = "color-scheme";

  // `service` is the portal's bus name; empty on a peer-to-peer connection.
  explicit PortalAppearance(QDBusConnection connection, QString service = kService, QObject* parent = nullptr);

  Scheme scheme() const override { return scheme_; }

  // The scheme a portal value stands for; the value may arrive wrapped in
  // one or more D-Bus variants (Read wraps it twice).
  static Scheme schemeFromPortalValue(const QVariant& value);

 private slots:
  void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  void readInitial();
  void apply(Scheme scheme);

  QDBusConnection connection_;
  QString service_;
  Scheme scheme_ = Scheme::Light;
};

}  // namespace velmor::platform
