#include "dropquill/ui/share_strings.h"

#include "dropquill/core/share_texts.h"

namespace velmor::dropquill {

namespace {

QString qstr(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

ShareStrings::Table ShareStrings::englishTable() { return tableFor("en"); }

ShareStrings::Table ShareStrings::tableFor(std::string_view locale) {
  Table table;
  for (const KeyedText& entry : languageFor(shareTextTables(), locale).entries)
    table.insert(qstr(entry.key), qstr(entry.text));
  return table;
}

QString ShareStrings::count(int n) const {
  QString format = text(QStringLiteral("%lld"));
  const QString digits = QString::number(n);
  const qsizetype at = format.indexOf(QLatin1String("%lld"));
  if (at < 0) return format;
  return format.replace(at, 4, digits);
}

}  // namespace velmor::dropquill
