/*
 * Exposes DSDateFormat to QML as a singleton holding one Locale, "en" until setLocale changes it.
 * Each invokable turns its QML time into an optional DateTime through timeOf, calls the matching
 * DSDateFormat helper with the stored locale, and runs inside formatted, which turns an exception
 * into an empty text.
 */
#include "util/date_format_qml.h"

#include <QDebug>

#include <exception>

#include "kit/guard.h"
#include "kit/qt_text.h"
#include "l10n/localized_strings.h"
#include "util/date_format.h"
#include "velmor_data/memo.h"

namespace velmor::app {
namespace {

// Formatting does not fail on ordinary input; anything else is printed and
// shows as an empty text rather than reaching the QML engine.
template <class F>
QString formatted(const char* operation, F&& format) {
  // format runs inside the guard; an exception is printed under the operation's name and the empty
  // QString is returned instead.
  return kit::guardedOr<QString>("DateFormat", operation, QString(), [&] { return kit::qstr(format()); });
}

}  // namespace

DateFormat::DateFormat(ProviderToken, QObject* parent) : QObject(parent) {}

void DateFormat::setLocale(const Locale& locale) {
  // The change is signalled by the locale's name: a different Locale with the same name is stored
  // without localeChanged.
  const QString before = localeName();
  locale_ = locale;
  if (localeName() != before) emit localeChanged();
}

void DateFormat::setLocale(const QString& localeName) { setLocale(LocalizedStrings::localeFromName(localeName)); }

QString DateFormat::localeName() const { return QString::fromStdString(S::localeNameFor(locale_)); }

QString DateFormat::intlLocale() const { return QString::fromStdString(DSDateFormat::intlLocale(locale_)); }

std::optional<DateTime> DateFormat::timeOf(const QVariant& time) {
  // Undefined arrives as an invalid variant and null as a null one; both mean none.
  if (!time.isValid() || time.isNull()) return std::nullopt;
  switch (time.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = time.toDateTime();
      if (!dt.isValid()) return std::nullopt;
      return DateTime::local(dt.toMSecsSinceEpoch() * 1000);
    }
    case QMetaType::QString:
      // A text goes to Stamp::parse, whose result is passed on as it is.
      return Stamp::parse(time.toString().toStdString());
    default: {
      bool ok = false;
      const double millis = time.toDouble(&ok);
      // The negated range test also rejects NaN, since every comparison with NaN is false; the
      // cast that follows drops any fraction of a millisecond.
      if (!ok || !(millis >= -static_cast<double>(kMaxEpochMillis) && millis <= static_cast<double>(kMaxEpochMillis)))
        return std::nullopt;
      return DateTime::local(static_cast<std::int64_t>(millis) * 1000);
    }
  }
}

QString DateFormat::count(qint64 value) const {
  return formatted("count", [&] { return DSDateFormat::count(locale_, value); });
}

QString DateFormat::fileSize(qint64 bytes) const {
  return formatted("fileSize", [&] { return DSDateFormat::fileSize(bytes, locale_); });
}

QString DateFormat::compactDotDate(const QVariant& time) const {
  return formatted("compactDotDate", [&] { return DSDateFormat::compactDotDate(timeOf(time)); });
}

QString DateFormat::fullDateTime(const QVariant& time) const {
  return formatted("fullDateTime", [&] { return DSDateFormat::fullDateTime(locale_, timeOf(time)); });
}

QString DateFormat::captureHeader(const QVariant& time) const {
  return formatted("captureHeader", [&] {
    const auto t = timeOf(time);
    // DSDateFormat::captureHeader takes no optional time, so none is turned into "" here.
    return t ? DSDateFormat::captureHeader(locale_, *t) : std::string();
  });
}

QString DateFormat::memoTimestamp(const QVariant& time) const {
  return formatted("memoTimestamp", [&] { return DSDateFormat::memoTimestamp(locale_, timeOf(time)); });
}

}  // namespace velmor::app
