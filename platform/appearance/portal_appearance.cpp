#include "appearance/portal_appearance.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDebug>
#include "log/log.h"

namespace velmor::platform {

namespace {

QVariant unwrap(QVariant value) {
  // Read answers v(v(u)); the signal carries v(u). Peel every layer.
  for (int depth = 0; depth < 4; ++depth) {
    if (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>()) {
      value = value.value<QDBusVariant>().variant();
    } else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
      const auto arg = value.value<QDBusArgument>();
      if (arg.currentType() != QDBusArgument::VariantType) break;
      QDBusVariant inner;
      arg >> inner;
      value = inner.variant();
    } else {
      break;
    }
  }
  return value;
}

}  // namespace

PortalAppearance::PortalAppearance(QDBusConnection connection, QString service, QObject* parent)
    : Appearance(parent), connection_(std::move(connection)), service_(std::move(service)) {
  if (!connection_.isConnected()) {
    qCDebug(velmor::log::category("Appearance")) << "no session bus; using light";
    return;
  }
  // The slot is matched by its signature's type names, so QDBusVariant must
  // be a known type before connecting (it is not until first used).
  qRegisterMetaType<QDBusVariant>();
  // Subscribe before reading so a change between the two is not lost.
  if (!connection_.connect(service_, QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                           QStringLiteral("SettingChanged"), this,
                           SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
    qCDebug(velmor::log::category("Appearance"))
        << "cannot follow portal changes:" << connection_.lastError().message();
  }
  readInitial();
}

Appearance::Scheme PortalAppearance::schemeFromPortalValue(const QVariant& value) {
  const QVariant plain = unwrap(value);
  bool ok = false;
  const uint code = plain.toUInt(&ok);
  return ok && code == 1 ? Scheme::Dark : Scheme::Light;
}

void PortalAppearance::readInitial() {
  QDBusMessage call = QDBusMessage::createMethodCall(service_, QString::fromLatin1(kPath),
                                                     QString::fromLatin1(kInterface), QStringLiteral("Read"));
  call << QString::fromLatin1(kNamespace) << QString::fromLatin1(kKey);
  // A missing portal must not hold up start-up for the default 25 s.
  const QDBusMessage reply = connection_.call(call, QDBus::Block, 1000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    qCDebug(velmor::log::category("Appearance")) << "portal read failed:" << reply.errorMessage();
    return;
  }
  apply(schemeFromPortalValue(reply.arguments().constFirst()));
}

void PortalAppearance::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
  if (nameSpace != QLatin1String(kNamespace) || key != QLatin1String(kKey)) return;
  apply(schemeFromPortalValue(value.variant()));
}

void PortalAppearance::apply(Scheme scheme) {
  if (scheme == scheme_) return;
  scheme_ = scheme;
  emit schemeChanged(scheme_);
}

}  // namespace velmor::platform
