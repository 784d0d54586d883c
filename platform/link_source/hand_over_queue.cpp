#include "link_source/hand_over_queue.h"

#include <unistd.h>

#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

#include "base/file_ops.h"
#include "base/posix_file.h"
#include "link_source/single_instance.h"
#include "log/log.h"

namespace velmor::platform {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QString baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

// Renames without replacing: false when `from` is gone.
bool moveIfThere(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw std::system_error(errno, std::generic_category(), "cannot move " + from + " to " + to);
}

}  // namespace

HandOverQueue::HandOverQueue(QString folder) : HandOverQueue(std::move(folder), realFileOps()) {}

HandOverQueue::HandOverQueue(QString folder, FileOps& files) : folder_(std::move(folder)), files_(files) {}

bool HandOverQueue::isEntryName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{16}-[0-9a-f]{8}$"));
  return pattern.match(name).hasMatch();
}

std::string HandOverQueue::dir(const char* sub) {
  const std::string path = utf8(folder_) + "/" + sub;
  files_.createDirectories(path);
  checkPrivateDirectory(utf8(folder_));
  checkPrivateDirectory(path);
  return path;
}

QString HandOverQueue::put(const QString& request) {
  const std::string fresh = dir("new");
  // Names sort in the order the requests came: microseconds since the
  // epoch, rising within the process.
  static std::atomic<std::int64_t> last{0};
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::int64_t previous = last.load();
  std::int64_t micros = 0;
  do {
    micros = std::max(now, previous + 1);
  } while (!last.compare_exchange_weak(previous, micros));
  const QString name = QStringLiteral("%1-%2")
                           .arg(micros, 16, 10, QLatin1Char('0'))
                           .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  files_.writeAtomically(fresh + "/" + utf8(name), request.toStdString());
  return name;
}

bool HandOverQueue::withdraw(const QString& name) {
  const std::string path = utf8(folder_) + "/new/" + utf8(name);
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw std::system_error(errno, std::generic_category(), "cannot withdraw " + path);
}

bool HandOverQueue::take(const QString& name) {
  if (!isEntryName(name)) return false;
  const std::string taken = dir("cur");
  const std::string target = taken + "/" + utf8(name);
  // Taken already (with the requests left over at this process's start).
  if (!moveIfThere(utf8(folder_) + "/new/" + utf8(name), target)) return ::access(target.c_str(), F_OK) == 0;
  posix::syncDirectoryIfPossible(taken);
  return true;
}

void HandOverQueue::takeLeftOver() {
  const std::string fresh = dir("new");
  for (const std::string& path : files_.list(fresh)) {
    const QString name = baseName(path);
    if (isEntryName(name)) take(name);
  }
}

std::vector<HandOverQueue::Entry> HandOverQueue::taken() {
  const std::string taken = dir("cur");
  std::vector<Entry> entries;
  for (const std::string& path : files_.list(taken)) {
    const QString name = baseName(path);
    if (!isEntryName(name)) continue;
    try {
      const std::string bytes = files_.readRegularFile(path, SingleInstance::kMaxRequestBytes);
      entries.push_back({name, QString::fromStdString(bytes)});
    } catch (const std::exception& e) {
      qCDebug(velmor::log::category("HandOver")).noquote() << "request set aside:" << e.what();
      files_.remove(path);
    }
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

void HandOverQueue::remove(const QString& name) {
  if (!isEntryName(name)) return;
  files_.remove(utf8(folder_) + "/cur/" + utf8(name));
}

}  // namespace velmor::platform
