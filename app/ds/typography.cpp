/*
 * Builds the app's text styles (colour, weight, size, line height, tabular figures) and turns each
 * into a QFont over "Inter" followed by a shared fallback list. That list lives in one
 * function-local static: it starts as the fixed order behind the desktop's colour emoji family,
 * and preferFallbacksFor rebuilds it for a locale and reinstalls it as Qt's substitutes for
 * "Inter". DSTextStyle::font reads the list each time it is called, so a font made before
 * preferFallbacksFor keeps the older order. DSFontLoader::loadAll loads the Inter and CJK files
 * the system does not list yet and installs the current list as substitutes.
 */
#include "ds/typography.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>

#include <cmath>
#include "log/log.h"
#include "quick_window/emoji_font.h"

namespace velmor::app {

namespace {

// The base order, with Simplified Chinese ahead of the other CJK families; built once and returned
// by reference.
const QStringList& fixedFallbacks() {
  static const QStringList families = {QStringLiteral("PingFang SC"),      QStringLiteral("PingFang TC"),
                                       QStringLiteral("Hiragino Sans"),    QStringLiteral("Apple SD Gothic Neo"),
                                       QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK TC"),
                                       QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK KR"),
                                       QStringLiteral("Roboto"),           QStringLiteral("sans-serif")};
  return families;
}

// The families a locale prefers, by the start of its name.
struct PreferredFamilies {
  // Matched with startsWith, so "ja_JP" matches "ja" and "zh_Hant_TW" matches "zh_Hant", while
  // "zh_CN" or "zh_Hans" match nothing and keep the fixed order.
  QLatin1String localePrefix;
  QStringList families;
};

// The fallbacks in front of `families`: the desktop's colour emoji family,
// so that no other fallback draws an emoji that Inter lacks in monochrome.
QStringList withColourEmoji(QStringList families) {
  const QString emoji = platform::colourEmojiFamily();
  // Where the desktop reports no colour emoji family, the list is returned unchanged.
  if (!emoji.isEmpty()) families.prepend(emoji);
  return families;
}

// The one mutable list read by fallbackFamilies and replaced by preferFallbacksFor;
// colourEmojiFamily is first asked on the first call to either.
QStringList& currentFallbacks() {
  static QStringList families = withColourEmoji(fixedFallbacks());
  return families;
}

}  // namespace

const QStringList& DSFont::fallbackFamilies() { return currentFallbacks(); }

void DSFont::preferFallbacksFor(const QString& localeName) {
  static const PreferredFamilies kPreferredFamilies[] = {
      {QLatin1String("zh_Hant"), {QStringLiteral("PingFang TC"), QStringLiteral("Noto Sans CJK TC")}},
      {QLatin1String("ja"), {QStringLiteral("Hiragino Sans"), QStringLiteral("Noto Sans CJK JP")}},
      {QLatin1String("ko"), {QStringLiteral("Apple SD Gothic Neo"), QStringLiteral("Noto Sans CJK KR")}},
  };
  // Each call starts again from the fixed list, so repeated calls never stack reorderings; for
  // "ja_JP" the result is Hiragino Sans, Noto Sans CJK JP, then the other eight in their fixed
  // order, behind the emoji family.
  QStringList families = fixedFallbacks();
  for (const PreferredFamilies& preferred : kPreferredFamilies) {
    if (!localeName.startsWith(preferred.localePrefix)) continue;
    // Removing the preferred families first keeps each family in the list once.
    for (const QString& family : preferred.families) families.removeAll(family);
    families = preferred.families + families;
    // The first matching prefix wins; the three prefixes do not overlap.
    break;
  }
  currentFallbacks() = withColourEmoji(families);
  // The old substitutes are cleared first so that the new order replaces them instead of being
  // added to them.
  QFont::removeSubstitutions(QStringLiteral("Inter"));
  QFont::insertSubstitutions(QStringLiteral("Inter"), currentFallbacks());
}

QFont DSTextStyle::font() const {
  QFont f(QStringLiteral("Inter"));
  // The fallbacks are read at call time, so a style's font follows the list in force when font()
  // is called.
  f.setFamilies(QStringList{QStringLiteral("Inter")} + DSFont::fallbackFamilies());
  // Qt Quick takes whole pixels; a size such as 9.5 rounds to the nearest.
  f.setPixelSize(std::max(1, int(std::lround(size))));
  // Qt 6's QFont::Weight uses the same 100 to 900 scale, so the stored weight passes through
  // unchanged.
  f.setWeight(QFont::Weight(weight));
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Snaps a weight to 400, 500, 600 or 700, rounding halves up and capping at 700: 620 gives 600,
// 650 gives 700, 300 gives 400 and 900 gives 700.
int DSFont::numberWeight(int weight) {
  if (weight >= 650) return 700;
  if (weight >= 550) return 600;
  if (weight >= 450) return 500;
  return 400;
}

// Every style is built here; the QFont is not stored but derived by font() on each read.
DSTextStyle DSFont::inter(const QColor& color, int weight, double size, double height, bool tabularFigures) {
  DSTextStyle s;
  s.color = color;
  s.weight = weight;
  s.size = size;
  s.height = height;
  s.tabularFigures = tabularFigures;
  return s;
}

// Without a height the line height follows the size: 14 gives 1.4 and 15 gives 1.5.
DSTextStyle DSFont::bodyStyle(const QColor& color, double size, std::optional<double> height, int weight) {
  return inter(color, weight, size, height.value_or(bodyHeight(size)));
}

// Titles have a fixed line height of 1.3; their weight is 600 below size 24 and 700 from it on.
DSTextStyle DSFont::titleStyle(const QColor& color, double size) { return inter(color, titleWeight(size), size, 1.3); }

DSTextStyle DSFont::numberStyle(const QColor& color, double size, int weight, std::optional<double> height) {
  // Number styles always use tabular figures and a snapped weight, so 450 becomes 500.
  return inter(color, numberWeight(weight), size, height.value_or(1.3), true);
}

namespace {
// Yields nullopt for a missing key, a null value or one that does not convert to a number; a
// string such as "1.6" converts.
std::optional<double> optionalReal(const QVariantMap& options, const char* key) {
  const QVariant v = options.value(QLatin1String(key));
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!v.isValid() || v.isNull() || !ok) return std::nullopt;
  return d;
}
}  // namespace

DSTextStyle DSFont::body(const QColor& color, double size, const QVariantMap& options) const {
  const auto weight = optionalReal(options, "weight");
  // A weight given as a real is truncated, so 450.9 becomes 450; a missing weight gives 400.
  return bodyStyle(color, size, optionalReal(options, "height"), weight ? int(*weight) : 400);
}

DSTextStyle DSFont::title(const QColor& color, double size) const { return titleStyle(color, size); }

DSTextStyle DSFont::number(const QColor& color, double size, int weight, const QVariantMap& options) const {
  return numberStyle(color, size, weight, optionalReal(options, "height"));
}

DSTextStyle DSFont::plain(const QColor& color, int weight, double size, double height) const {
  return inter(color, weight, size, height);
}

int DSFontLoader::loadAll() {
  // The Debian packages fonts-inter and fonts-noto-cjk install these; other
  // data directories are searched too so a local install works as well.
  QStringList dirs;
  for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    dirs << base + QStringLiteral("/fonts/opentype/inter") << base + QStringLiteral("/fonts/opentype/noto");
  }
  dirs << QStringLiteral("/usr/share/fonts/opentype/inter") << QStringLiteral("/usr/share/fonts/opentype/noto");
  // The generic data locations usually include /usr/share, so without this the same folder would
  // be scanned twice.
  dirs.removeDuplicates();

  // Where the system's font configuration already lists a family (the usual
  // case: the packages install into its folders), its files are not loaded
  // again: reading the CJK collections costs about 25 ms of every start.
  const QStringList installed = QFontDatabase::families();
  struct Group {
    QString family;
    QStringList patterns;
  };
  const Group groups[] = {
      {QStringLiteral("Inter"), {QStringLiteral("Inter-*.otf"), QStringLiteral("Inter-*.ttf")}},
      {QStringLiteral("Noto Sans CJK SC"), {QStringLiteral("NotoSansCJK-*.ttc")}},
  };
  int loaded = 0;
  QStringList seen;
  for (const Group& group : groups) {
    // A family the system already lists skips all of its files, in every folder.
    if (installed.contains(group.family)) continue;
    for (const QString& dir : dirs) {
      // Files are taken in name order, so the set that loads is the same from one start to the
      // next.
      const QFileInfoList files = QDir(dir).entryInfoList(group.patterns, QDir::Files, QDir::Name);
      for (const QFileInfo& file : files) {
        // Files are matched by name, not path: of two copies in different folders only the first
        // found loads, in the order of `dirs`.
        if (seen.contains(file.fileName())) continue;
        // addApplicationFont gives a negative id on failure; a failed file is not marked seen, so
        // a copy of the same name in a later folder is still tried.
        if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0) {
          seen << file.fileName();
          ++loaded;
        } else {
          qCDebug(velmor::log::category("DSFont")) << "could not load" << file.absoluteFilePath();
        }
      }
    }
  }
  // Installs the fallback list in force at this moment as the substitutes of "Inter".
  QFont::insertSubstitutions(QStringLiteral("Inter"), DSFont::fallbackFamilies());
  return loaded;
}

}  // namespace velmor::app
