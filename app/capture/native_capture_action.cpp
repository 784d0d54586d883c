/*
 * Builds capture requests from a host channel map or a "velmor" link, and turns them back into a
 * map or a short debug text. Map values are read through printed(), which renders any QVariant as
 * text, so a non-string value still compares and counts as text. Both parsers trim the shared text
 * and refuse a request whose text is empty after trimming. An unknown type, scheme or target gives
 * no request.
 */
#include "capture/native_capture_action.h"

#include <QStringList>

#include "base/unicode_text.h"
#include "util/app_url.h"

namespace velmor::app {

namespace {

// Trimming runs through trimUnicode on the UTF-8 bytes, and the result is converted back.
QString trimmed(const QString& text) { return QString::fromStdString(trimUnicode(text.toStdString())); }

QString printed(const QVariant& value);

// The printed form of a channel value; none for an absent or null value.
std::optional<QString> printedOrNone(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return printed(value);
}

QString printed(const QVariant& value) {
  // A nested null prints as "null"; only an absent or null value at the top is turned into none,
  // by printedOrNone.
  if (!value.isValid() || value.isNull()) return QStringLiteral("null");
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      QStringList parts;
      // Lists print their items recursively: a list of 1, true and null prints "[1, true, null]".
      for (const QVariant& item : value.toList()) parts << printed(item);
      return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      // A hash is converted to a QVariantMap first, so its entries print sorted by key, as "{a: 1,
      // b: 2}".
      const QVariantMap map = value.toMap();
      QStringList parts;
      for (auto it = map.cbegin(); it != map.cend(); ++it) {
        parts << it.key() + QStringLiteral(": ") + printed(it.value());
      }
      return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
      // Other types print through QVariant::toString, so 42 prints "42", and a type it cannot
      // convert prints as empty text.
      return value.toString();
  }
}

}  // namespace

QString kindName(NativeCaptureKind kind) {
  switch (kind) {
    case NativeCaptureKind::newDot:
      return QStringLiteral("newDot");
    case NativeCaptureKind::shareText:
      return QStringLiteral("shareText");
  }
  // Reached only for a value outside the enum.
  return {};
}

const NativeCaptureAction& NativeCaptureAction::newDot() {
  // Built once; every newDot request is a copy of this one.
  static const NativeCaptureAction action(NativeCaptureKind::newDot, std::nullopt, std::nullopt);
  return action;
}

NativeCaptureAction NativeCaptureAction::shareText(QString text, QString source) {
  return NativeCaptureAction(NativeCaptureKind::shareText, std::move(text), std::move(source));
}

std::optional<NativeCaptureAction> NativeCaptureAction::fromMap(const std::optional<QVariantMap>& map) {
  if (!map) return std::nullopt;
  const std::optional<QString> type = printedOrNone(map->value(QStringLiteral("type")));
  // A missing type is none and matches neither "share" nor "new".
  if (type == QStringLiteral("share")) {
    // A missing or null text becomes empty, and like a text of only spaces it refuses the request.
    const QString text = trimmed(printedOrNone(map->value(QStringLiteral("text"))).value_or(QString()));
    if (text.isEmpty()) return std::nullopt;
    // The source is not trimmed and becomes "share" only when it is absent or null; an empty
    // source is kept.
    return shareText(text, printedOrNone(map->value(QStringLiteral("source"))).value_or(QStringLiteral("share")));
  }
  if (type == QStringLiteral("new")) return newDot();
  return std::nullopt;
}

std::optional<NativeCaptureAction> NativeCaptureAction::fromUri(const QString& uri) {
  const AppUrl url = AppUrl::parse(uri.toStdString());
  if (url.scheme() != "velmor") return std::nullopt;
  if (url.host() == "new" || url.path() == "/new") return newDot();
  if (url.host() == "share" || url.path() == "/share") {
    const QString text = trimmed(QString::fromStdString(url.queryParameter("text").value_or("")));
    if (text.isEmpty()) return std::nullopt;
    const auto source = url.queryParameter("source");
    // Without a source parameter the tag is "share".
    return shareText(text, source ? QString::fromStdString(*source) : QStringLiteral("share"));
  }
  return std::nullopt;
}

QVariantMap NativeCaptureAction::toMap() const {
  // A newDot map carries only its type.
  if (kind_ == NativeCaptureKind::newDot) return {{QStringLiteral("type"), QStringLiteral("new")}};
  QVariantMap map{{QStringLiteral("type"), QStringLiteral("share")}};
  // Text and source are added only when present.
  if (text_) map.insert(QStringLiteral("text"), *text_);
  if (source_) map.insert(QStringLiteral("source"), *source_);
  return map;
}

QString NativeCaptureAction::toString() const {
  // Only the length of the text is printed, never the text itself.
  return QStringLiteral("NativeCaptureAction(") + kindName(kind_) + QStringLiteral(", textLen=") +
         QString::number(text_ ? text_->size() : 0) + QStringLiteral(", source=") +
         (source_ ? *source_ : QStringLiteral("null")) + QLatin1Char(')');
}

}  // namespace velmor::app
