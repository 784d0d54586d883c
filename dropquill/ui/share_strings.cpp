/*
 * Builds the share window's string table for one locale and fills the table's entries with counts,
 * a byte and its index, or hands the rest line to the shared text rules.
 */
#include "dropquill/ui/share_strings.h"

#include "dropquill/core/share_texts.h"

namespace velmor::dropquill {

namespace {

QString qstr(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

ShareStrings::Table ShareStrings::tableFor(std::string_view locale) {
  Table table;
  // QHash::insert replaces an existing value, so for a key listed twice the later entry wins.
  for (const KeyedText& entry : languageFor(shareTextTables(), locale).entries)
    table.insert(qstr(entry.key), qstr(entry.text));
  return table;
}

ShareStrings::ShareStrings(app::ProviderToken, std::string_view locale, QObject* parent)
    : QObject(parent), locale_(locale), table_(tableFor(locale)) {}

QString ShareStrings::count(int n) const {
  // The key "%lld" is itself looked up: with no entry, text returns the key, so 42 gives "42"; an
  // entry lacking "%lld" is returned unchanged.
  QString format = text(QStringLiteral("%lld"));
  const QString digits = QString::number(n);
  const qsizetype at = format.indexOf(QLatin1String("%lld"));
  if (at < 0) return format;
  return format.replace(at, 4, digits);
}

QString ShareStrings::rest(int characters) const {
  return qstr(shareRestText(locale_, characters));
}

QString ShareStrings::invalidUtf8(unsigned char byte, std::size_t index) const {
  QString text = this->text(QStringLiteral("share_invalid_utf8"));
  // The byte is padded to two uppercase hex digits, so 15 shows as "0x0F".
  text.replace(QLatin1String("{byte}"),
               QLatin1String("0x") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper());
  text.replace(QLatin1String("{index}"), QString::number(index));
  return text;
}

}  // namespace velmor::dropquill
