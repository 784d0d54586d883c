#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "base/file_ops.h"
#include "preferences/preference_store.h"

namespace velmor::platform {

// Preferences kept in one JSON object on disk. The file is read once, when the
// store is made; every write saves the whole object atomically (temporary
// name, fsync, rename; mode 0600) before the value changes in memory.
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

  const QString& filePath() const { return path_; }

 private:
  // The file read and written for the entry at `path`: the regular file
  // of the user's that a link there leads to, else the entry itself.
  std::string fileAt(const std::string& path) const;
  const nlohmann::json* find(const QString& key) const;
  void write(const QString& key, nlohmann::json value);
  void save(const nlohmann::json& values);

  QString path_;
  FileOps& files_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace velmor::platform
