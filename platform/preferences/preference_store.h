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
// keys. Reads never fail (an absent or unreadable value is nullopt); set…
// and remove raise PreferenceWriteError and leave the stored value
// unchanged.
//
// keep… is for values written often and possibly long (a text as it is
// typed): the value is the one every read gives from the call on, and it is
// written out behind the caller, who does not wait for it, after every
// write before it; a failure there is printed, and the value goes out with
// the next write that succeeds. flush() returns once everything kept is
// written out (the program quits). A store that writes nothing behind
// writes at once, as set… does, and may raise.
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

  virtual void keepString(const QString& key, const QString& value) { setString(key, value); }
  virtual void keepInt(const QString& key, qint64 value) { setInt(key, value); }
  virtual void flush() {}
};

}  // namespace velmor::platform
