/*
 * Supplies the English string table for the share screen and formats counts through the "%lld"
 * entry, so a translated entry can place the number inside its own words.
 */
#include "share_strings.h"

namespace velmor::share {

ShareStrings::Table ShareStrings::englishTable() {
  return {
      {QStringLiteral("velmor"), QStringLiteral("velmor")},
      {QStringLiteral("share_cancel"), QStringLiteral("Cancel")},
      {QStringLiteral("share_placeholder"), QStringLiteral("Write down the thought…")},
      {QStringLiteral("share_save_to_velmor"), QStringLiteral("Save to velmor")},
      {QStringLiteral("share_saved_to_velmor"), QStringLiteral("Saved to velmor")},
      {QStringLiteral("%lld"), QStringLiteral("%lld")},
  };
}

QString ShareStrings::count(int n) const {
  QString format = text(QStringLiteral("%lld"));
  const QString digits = QString::number(n);
  const qsizetype at = format.indexOf(QLatin1String("%lld"));
  // A format without the marker comes back as it is.
  if (at < 0) return format;
  // Only the first "%lld" is replaced, its 4 characters by the decimal digits: with the English
  // entry, count(12) gives "12".
  return format.replace(at, 4, digits);
}

}  // namespace velmor::share
