/*
 * Converts Qt's system UI language tags, in the order Qt returns them, into the catalogue's
 * locales one tag at a time.
 */
#include "util/locale_resolution.h"

#include <QLocale>
#include <QStringList>

namespace velmor::app {

std::vector<Locale> systemPreferredLocales() {
  std::vector<Locale> locales;
  for (const QString& tag : QLocale::system().uiLanguages()) locales.push_back(localeFromTag(tag.toStdString()));
  return locales;
}

}  // namespace velmor::app
