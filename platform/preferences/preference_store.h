#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace velmor::platform {

// A write to the preference store failed (the value was not stored).
class PreferenceWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key-value preference store: booleans, integers and strings under text
// keys. Reads never fail (an absent or unreadable value is nullopt); writes
// raise PreferenceWriteError and leave the stored value unchanged.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::optional<bool> getBool(const QString& key) const = 0;
  virtual std::optional<qint64> getInt(const QString& key) const = 0;
  virtual std::optional<QString> getString(const QString& key) const = 0;

  virtual void setBool(const QString& key, bool value) = 0;
  virtual void setInt(const QString& key, qint64 value) = 0;
  virtual void setString(const QString& key, const QString& value) = 0;
  virtual void remove(const QString& key) = 0;
};

}  // namespace velmor::platform
