#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

#include "base/date_time.h"
#include "kit/provider_scope.h"
#include "l10n/l10n.h"

namespace velmor::app {

// DSDateFormat for QML, in the app's current locale, which the root view sets
// once it has resolved it ("en" until then). A time is a Date, epoch
// milliseconds, a stored time stamp text, or null/undefined for none.
//
// A binding that must follow a change of locale reads `locale` besides the
// call; the locale is set at start-up, before the first screen.
class DateFormat : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(DateFormat)
  QML_SINGLETON
  Q_PROPERTY(QString locale READ localeName NOTIFY localeChanged)
  Q_PROPERTY(QString intlLocale READ intlLocale NOTIFY localeChanged)

 public:
  explicit DateFormat(ProviderToken, QObject* parent = nullptr);
  static DateFormat* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<DateFormat>(); }

  // A resolved locale, or its name ("de", "pt_BR", "zh_Hant").
  void setLocale(const Locale& locale);
  Q_INVOKABLE void setLocale(const QString& localeName);
  const Locale& locale() const { return locale_; }
  QString localeName() const;
  QString intlLocale() const;

  Q_INVOKABLE QString count(qint64 value) const;
  Q_INVOKABLE QString fileSize(qint64 bytes) const;
  Q_INVOKABLE QString compactDotDate(const QVariant& time) const;
  Q_INVOKABLE QString fullDateTime(const QVariant& time) const;
  Q_INVOKABLE QString captureHeader(const QVariant& time) const;
  Q_INVOKABLE QString memoTimestamp(const QVariant& time) const;

  // The instant of a QML time value; none for null, undefined or an
  // unreadable value.
  static std::optional<DateTime> timeOf(const QVariant& time);

 signals:
  void localeChanged();

 private:
  Locale locale_{"en"};
};

}  // namespace velmor::app
