#include "preferences/json_preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <system_error>

#include "base/json_reading.h"
#include "log/log.h"

namespace velmor::platform {

namespace {

// What the entry is, rather than whether it can be read just now: a link to
// anything but a regular file of the user's, a FIFO, a device, a socket, a
// folder or a file larger than the bound is no preferences file of ours.
bool isNoFileOfOurs(const std::system_error& e) {
  const int err = e.code().value();
  return err == ELOOP || err == EINVAL || err == EFBIG || err == ENXIO;
}

void leaveInPlace(const std::exception& e, const QString& path) {
  // Left in place: it may be readable again next time.
  qCDebug(velmor::log::category("Preferences")).noquote() << "cannot read" << path << ":" << e.what();
}

}  // namespace

std::string JsonPreferenceStore::fileAt(const std::string& path) const {
  return files_.linkedOwnFile(path).value_or(path);
}

QString JsonPreferenceStore::filePathIn(const QString& applicationSupportDir) {
  return applicationSupportDir + u'/' + kFileName;
}

JsonPreferenceStore::JsonPreferenceStore(QString filePath, FileOps& files) : path_(std::move(filePath)), files_(files) {
  const std::string path = path_.toStdString();
  std::string text;
  try {
    if (!files_.exists(path)) return;
    // Through a link only to a regular file of the user's (as a dotfile
    // manager makes one), never waiting on a FIFO, never more than the bound.
    text = files_.readRegularFile(fileAt(path), kMaxFileBytes);
  } catch (const std::system_error& e) {
    // Such an entry is set aside below like a file that holds no JSON object.
    if (!isNoFileOfOurs(e)) {
      leaveInPlace(e, path_);
      return;
    }
  } catch (const std::exception& e) {
    leaveInPlace(e, path_);
    return;
  }
  // Too deeply nested a file is damaged too: its value is never built.
  nlohmann::json parsed = parseJson(text);
  if (parsed.is_object()) {
    values_ = std::move(parsed);
    return;
  }
  // Kept for inspection instead of being overwritten by the next write.
  const std::string aside = path + ".corrupt-" + std::to_string(QDateTime::currentMSecsSinceEpoch());
  try {
    files_.rename(path, aside);
    qCDebug(velmor::log::category("Preferences")).noquote()
        << "unreadable file moved to" << QString::fromStdString(aside);
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("Preferences")).noquote()
        << "unreadable file" << path_ << "could not be moved:" << e.what();
  }
}

const nlohmann::json* JsonPreferenceStore::find(const QString& key) const {
  const auto it = values_.find(key.toStdString());
  return it == values_.end() ? nullptr : &*it;
}

std::optional<bool> JsonPreferenceStore::getBool(const QString& key) const {
  const nlohmann::json* v = find(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<qint64> JsonPreferenceStore::getInt(const QString& key) const {
  const nlohmann::json* v = find(key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  // An unsigned value above the int64 range is not one of ours.
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return std::nullopt;
  return v->get<std::int64_t>();
}

std::optional<QString> JsonPreferenceStore::getString(const QString& key) const {
  const nlohmann::json* v = find(key);
  if (!v || !v->is_string()) return std::nullopt;
  return QString::fromStdString(v->get_ref<const std::string&>());
}

void JsonPreferenceStore::setBool(const QString& key, bool value) { write(key, value); }

void JsonPreferenceStore::setInt(const QString& key, qint64 value) { write(key, static_cast<std::int64_t>(value)); }

void JsonPreferenceStore::setString(const QString& key, const QString& value) { write(key, value.toStdString()); }

void JsonPreferenceStore::remove(const QString& key) {
  if (!find(key)) return;
  nlohmann::json next = values_;
  next.erase(key.toStdString());
  save(next);
  values_ = std::move(next);
}

void JsonPreferenceStore::write(const QString& key, nlohmann::json value) {
  nlohmann::json next = values_;
  next[key.toStdString()] = std::move(value);
  save(next);
  values_ = std::move(next);
}

void JsonPreferenceStore::save(const nlohmann::json& values) {
  const std::string path = path_.toStdString();
  try {
    const std::string text = values.dump(2) + "\n";
    files_.createDirectories(QFileInfo(path_).absolutePath().toStdString());
    // A link to the user's file stays: the file it leads to is replaced,
    // in its own folder.
    files_.writeAtomically(fileAt(path), text);
  } catch (const std::exception& e) {
    throw PreferenceWriteError("cannot save preferences to " + path + ": " + e.what());
  }
}

}  // namespace velmor::platform
