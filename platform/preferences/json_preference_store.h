#pragma once

#include <QString>

#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/file_ops.h"
#include "base/ordered_writer.h"
#include "preferences/preference_store.h"

namespace velmor::platform {

// Preferences kept in one JSON object on disk. The file is read once, when the
// store is made, into memory, where every read is answered. The whole object
// is saved atomically (temporary name, fsync, rename; mode 0600) on a
// thread of the store's own, one save after the other, so that a later
// value never lands before an earlier one: set… waits for its save and
// changes the value in memory only once it succeeded; keep… changes it at
// once and does not wait (a newer save replaces one that has not begun).
// Texts stay Qt's in memory and in a save's copy of the values (shared,
// not copied), so keeping a text of many MiB costs its caller no time of
// its size: turning it into the file's UTF-8 is the save's work.
class JsonPreferenceStore : public PreferenceStore {
 public:
  static inline const QString kFileName = QStringLiteral("preferences.json");
  // Far above what the app writes (its switches, a draft, the last text it
  // pasted); a larger file is set aside unread.
  static constexpr std::int64_t kMaxFileBytes = 64LL * 1024 * 1024;

  // The store of the file `kFileName` in `applicationSupportDir`.
  static QString filePathIn(const QString& applicationSupportDir);

  // Loads `filePath`. A symbolic link there (a dotfile manager's) is read
  // through when it leads to a regular file of the current user, and every
  // write then replaces that file, atomically in its own folder, so that
  // the link stays. A missing or unreadable file is an empty store; a file
  // that is not a JSON object or nests deeper than kMaxJsonDepth, and an
  // entry that is no such file of at most kMaxFileBytes (a FIFO, a device,
  // a folder, a link to anything else), is renamed aside
  // ("<name>.corrupt-<ms>", a link itself, not what it leads to) and the
  // store starts empty. Never raises, never waits on the entry.
  explicit JsonPreferenceStore(QString filePath, FileOps& files = realFileOps());

  std::optional<bool> getBool(const QString& key) const override;
  std::optional<qint64> getInt(const QString& key) const override;
  std::optional<QString> getString(const QString& key) const override;

  void setBool(const QString& key, bool value) override;
  void setInt(const QString& key, qint64 value) override;
  void setString(const QString& key, const QString& value) override;
  void remove(const QString& key) override;
  void keepString(const QString& key, const QString& value) override;
  void keepInt(const QString& key, qint64 value) override;
  void flush() override;

  const QString& filePath() const { return path_; }

 private:
  // A text as Qt's; anything else as read from the file.
  using Value = std::variant<QString, nlohmann::json>;
  using Values = std::map<std::string, Value>;

  // The file read and written for the entry at `path`: the regular file
  // of the user's that a link there leads to, else the entry itself.
  std::string fileAt(const std::string& path) const;
  const nlohmann::json* find(const QString& key) const;
  void write(const QString& key, Value value);
  void keep(const QString& key, Value value);
  // Saves `values` after every save handed over before; raises
  // PreferenceWriteError when it fails.
  void saveNow(Values values);
  void save(const Values& values);

  QString path_;
  FileOps& files_;
  Values values_;
  OrderedWriter saves_;  // last: it ends, with its last save, first
};

}  // namespace velmor::platform
