/*
 * Holds preferences as typed variants in a map. A read gives a value only when the key holds the
 * asked type, and each write counts itself before the failWrites check, so a failed attempt is
 * counted but changes nothing.
 */
#include "preferences/memory_preference_store.h"

namespace velmor::platform {

template <typename T>
std::optional<T> MemoryPreferenceStore::get(const QString& key) const {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  // A key stored as another type reads as nullopt: after setInt, getBool on that key gives
  // nothing.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<bool> MemoryPreferenceStore::getBool(const QString& key) const { return get<bool>(key); }
std::optional<qint64> MemoryPreferenceStore::getInt(const QString& key) const { return get<qint64>(key); }
std::optional<QString> MemoryPreferenceStore::getString(const QString& key) const { return get<QString>(key); }

void MemoryPreferenceStore::setBool(const QString& key, bool value) { write(key, value); }
void MemoryPreferenceStore::setInt(const QString& key, qint64 value) { write(key, value); }
void MemoryPreferenceStore::setString(const QString& key, const QString& value) { write(key, value); }

void MemoryPreferenceStore::remove(const QString& key) {
  // Counted even when the key is absent and nothing gets erased.
  ++writeCount;
  if (failWrites) throw PreferenceWriteError("preference write failed (test)");
  values.erase(key);
}

void MemoryPreferenceStore::write(const QString& key, Value value) {
  ++writeCount;
  if (failWrites) throw PreferenceWriteError("preference write failed (test)");
  values[key] = std::move(value);
}

}  // namespace velmor::platform
