#pragma once

#include <QString>

#include <map>
#include <variant>

#include "preferences/preference_store.h"

namespace velmor::platform {

// Preferences in memory, for tests. `failWrites` makes every write raise
// PreferenceWriteError without changing anything, as a failed save does.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<bool, qint64, QString>;

  std::optional<bool> getBool(const QString& key) const override;
  std::optional<qint64> getInt(const QString& key) const override;
  std::optional<QString> getString(const QString& key) const override;

  void setBool(const QString& key, bool value) override;
  void setInt(const QString& key, qint64 value) override;
  void setString(const QString& key, const QString& value) override;
  void remove(const QString& key) override;

  bool failWrites = false;
  int writeCount = 0;  // writes attempted, failed ones included
  std::map<QString, Value> values;

 private:
  template <typename T>
  std::optional<T> get(const QString& key) const;
  void write(const QString& key, Value value);
};

}  // namespace velmor::platform
