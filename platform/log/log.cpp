/*
 * Keeps one QLoggingCategory per area, named "velmor." plus the area in lower case, made on first
 * call and held for the program's life behind a mutex, so any thread may ask.
 */
#include "log/log.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace velmor::log {

namespace {

struct Category {
  // name is declared before category, so it is built first and constData() already points at the
  // final bytes.
  explicit Category(QByteArray n) : name(std::move(n)), category(name.constData()) {}
  QByteArray name;  // the category keeps a pointer to it
  QLoggingCategory category;
};

}  // namespace

const QLoggingCategory& category(const char* area) {
  static QMutex mutex;
  static QHash<const char*, std::shared_ptr<Category>> byLiteral;
  // Keyed by full name, so literals at other addresses or in other case ("Home", "home") share one
  // category.
  static QHash<QByteArray, std::shared_ptr<Category>> byName;
  QMutexLocker lock(&mutex);
  if (auto found = byLiteral.constFind(area); found != byLiteral.constEnd()) return found.value()->category;
  const QByteArray name = "velmor." + QByteArray(area).toLower();
  std::shared_ptr<Category>& entry = byName[name];
  if (!entry) entry = std::make_shared<Category>(name);
  byLiteral.insert(area, entry);
  return entry->category;
}

}  // namespace velmor::log
