#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>

// The conversions between the cores' text (UTF-8 std::string, UTF-16
// std::u16string) and QString, done once at the boundary.
namespace velmor::app::kit {

inline QString qstr(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QString qstr(const std::string& utf8) { return qstr(std::string_view(utf8)); }
inline QString qstr(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString qstr(std::u16string_view utf16) {
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}
inline QString qstr(const std::u16string& utf16) { return qstr(std::u16string_view(utf16)); }

inline std::string utf8(const QString& text) { return text.toStdString(); }
inline std::u16string utf16(const QString& text) { return text.toStdU16String(); }
// The length of `text` in UTF-8, as toUtf8() would make it (a lone
// surrogate as the three bytes of its replacement), without making it.
inline std::int64_t utf8Size(QStringView text) {
  std::int64_t bytes = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      bytes += 1;
    } else if (unit < 0x800) {
      bytes += 2;
    } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;
    }
  }
  return bytes;
}

// A view of the QString's own code units; valid while `text` is unchanged.
inline std::u16string_view view16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace velmor::app::kit
