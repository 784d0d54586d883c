#include "preferences/json_preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <memory>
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

// The one key of the store's saves: each holds every value.
const std::string kFile = "file";

}  // namespace

std::string JsonPreferenceStore::fileAt(const std::string& path) const {
  return files_.linkedOwnFile(path).value_or(path);
}

QString JsonPreferenceStore::filePathIn(const QString& applicationSupportDir) {
  return applicationSupportDir + u'/' + kFileName;
}

JsonPreferenceStore::JsonPreferenceStore(QString filePath, FileOps& files)
    : path_(std::move(filePath)), files_(files), saves_([](const std::string&, const std::exception& e) {
        // A value kept without waiting stays in memory; the next save
        // that succeeds writes it.
        qCWarning(velmor::log::category("Preferences")).noquote() << e.what();
      }) {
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
    for (auto& [key, value] : parsed.items()) {
      if (value.is_string()) {
        values_.emplace(key, QString::fromStdString(value.get_ref<const std::string&>()));
      } else {
        values_.emplace(key, std::move(value));
      }
    }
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
  return it == values_.end() ? nullptr : std::get_if<nlohmann::json>(&it->second);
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
  const auto it = values_.find(key.toStdString());
  if (it == values_.end()) return std::nullopt;
  const QString* text = std::get_if<QString>(&it->second);
  if (!text) return std::nullopt;
  return *text;
}

void JsonPreferenceStore::setBool(const QString& key, bool value) { write(key, value); }

void JsonPreferenceStore::setInt(const QString& key, qint64 value) { write(key, static_cast<std::int64_t>(value)); }

void JsonPreferenceStore::setString(const QString& key, const QString& value) { write(key, value); }

void JsonPreferenceStore::keepString(const QString& key, const QString& value) { keep(key, value); }

void JsonPreferenceStore::keepInt(const QString& key, qint64 value) { keep(key, static_cast<std::int64_t>(value)); }

void JsonPreferenceStore::remove(const QString& key) {
  const auto it = values_.find(key.toStdString());
  if (it == values_.end()) return;
  Values next = values_;
  next.erase(it->first);
  saveNow(next);
  values_ = std::move(next);
}

void JsonPreferenceStore::write(const QString& key, Value value) {
  Values next = values_;
  next[key.toStdString()] = std::move(value);
  saveNow(next);
  values_ = std::move(next);
}

void JsonPreferenceStore::keep(const QString& key, Value value) {
  values_[key.toStdString()] = std::move(value);
  saves_.hand(kFile, [this, values = values_] { save(values); });
}

void JsonPreferenceStore::flush() { saves_.flush(); }

void JsonPreferenceStore::saveNow(Values values) {
  auto failure = std::make_shared<std::exception_ptr>();
  saves_.hand(kFile, [this, values = std::move(values), failure] {
    try {
      save(values);
    } catch (...) {
      *failure = std::current_exception();
    }
  });
  saves_.flush();
  if (*failure) std::rethrow_exception(*failure);
}

void JsonPreferenceStore::save(const Values& values) {
  const std::string path = path_.toStdString();
  try {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) {
      if (const QString* text = std::get_if<QString>(&value)) {
        object[key] = text->toStdString();
      } else {
        object[key] = std::get<nlohmann::json>(value);
      }
    }
    const std::string text = object.dump(2) + "\n";
    files_.createDirectories(QFileInfo(path_).absolutePath().toStdString());
    // A link to the user's file stays: the file it leads to is replaced,
    // in its own folder.
    files_.writeAtomically(fileAt(path), text);
  } catch (const std::exception& e) {
    throw PreferenceWriteError("cannot save preferences to " + path + ": " + e.what());
  }
}

}  // namespace velmor::platform
