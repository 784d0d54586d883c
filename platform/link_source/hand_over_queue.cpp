#include "link_source/hand_over_queue.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
#include "base/posix_fd.h"
#include "base/posix_file.h"
#include "base/unicode_text.h"
#include "link_source/single_instance.h"
#include "log/log.h"

namespace velmor::platform {

namespace {

constexpr char kNoteSuffix[] = ".note";
constexpr char kTemporaryInfix[] = ".tmp-";
// An entry's name: 16 digits, "-", 8 hexadecimal digits.
constexpr std::size_t kEntryNameLength = 25;
// Makings of a temporary file that a start removing left-overs took away
// before it was locked; more in a row is no such race.
constexpr int kMaxTemporaryAttempts = 100;

std::string utf8(const QString& s) { return s.toStdString(); }

QString baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

// The entry a file of the queue belongs to ("<entry>.note", "<entry>.tmp-…"),
// or none.
std::optional<QString> entryOf(const QString& fileName) {
  if (fileName.size() <= qsizetype(kEntryNameLength) || fileName.at(kEntryNameLength) != QLatin1Char('.')) {
    return std::nullopt;
  }
  const QString entry = fileName.left(kEntryNameLength);
  if (!HandOverQueue::isEntryName(entry)) return std::nullopt;
  return entry;
}

const QLoggingCategory& logs() { return velmor::log::category("HandOver"); }

// A request is one argument of a start, written as UTF-8: text without NUL.
bool isRequestText(const std::string& bytes) { return bytes.find('\0') == std::string::npos && isValidUtf8(bytes); }

// Renames without replacing: false when `from` is gone.
bool moveIfThere(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw std::system_error(errno, std::generic_category(), "cannot move " + from + " to " + to);
}

// Whether `path` still names the file open at `fd`.
bool stillNamed(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// A new temporary file from `pattern` ("…XXXXXX"), named in `path`, locked
// for as long as the descriptor is open. A start that removes left-overs
// may take the name away between its making and its locking: the lock
// comes first, then the name is checked to be still this file's.
int lockedTemporary(const std::string& pattern, std::string& path, const std::string& what) {
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    path = pattern;
    posix::Fd fd = posix::createUnique(path, what);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && stillNamed(fd.get(), path)) return fd.release();
  }
  throw std::runtime_error(what + ": its temporary file was taken away " + std::to_string(kMaxTemporaryAttempts) +
                           " times");
}

// Removes a temporary file that no start writes any more: one whose lock is
// free and which was not renamed into place meanwhile. False when it stays.
bool removeIfAbandoned(const std::string& path) {
  const int raw = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (raw < 0) {
    if (errno == ENOENT) return false;
    posix::raise(errno, "cannot open " + path);
  }
  const posix::Fd fd(raw);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) posix::raise(errno, "cannot look at " + path);
  if (!S_ISREG(st.st_mode)) throw std::runtime_error(path + " is no file");
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;  // its start is writing it
  if (!stillNamed(fd.get(), path)) return false;
  // Removed while locked: a start that locks it later finds its name gone.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) posix::raise(errno, "cannot remove " + path);
  return true;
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

void HandOverQueue::nameOnce(const std::string& path, const std::string& what) {
  if (!named_.insert(path).second) return;
  qCWarning(logs).noquote() << "request skipped:" << QString::fromStdString(what);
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
  const std::string target = fresh + "/" + utf8(name);
  const std::string what = "cannot write the request into " + fresh;
  std::string temporary;
  const posix::Fd out(lockedTemporary(target + kTemporaryInfix + "XXXXXX", temporary, what));
  try {
    const std::string bytes = request.toStdString();
    posix::writeFully(out.get(), bytes.data(), bytes.size(), what);
    posix::syncToDisk(out.get(), what);
    posix::renameReplacing(temporary, target, what);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  posix::syncDirectoryIfPossible(fresh);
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
  takeLeftOverIn(dir("new"));
  removeLeftOverIn(dir("cur"));
}

void HandOverQueue::takeLeftOverIn(const std::string& fresh) {
  for (const std::string& path : files_.list(fresh)) {
    const QString name = baseName(path);
    try {
      if (isEntryName(name)) {
        if (!files_.isRegularFile(path)) throw std::runtime_error(path + " is no file");
        take(name);
      } else if (entryOf(name) && name.mid(kEntryNameLength).startsWith(QLatin1String(kTemporaryInfix))) {
        removeIfAbandoned(path);
      }
    } catch (const std::exception& e) {
      nameOnce(path, e.what());
    }
  }
}

void HandOverQueue::removeLeftOverIn(const std::string& taken) {
  // Only this process writes here, and it has only started: whatever is
  // not a request was left by one that ended.
  for (const std::string& path : files_.list(taken)) {
    const QString name = baseName(path);
    if (isEntryName(name)) continue;
    const auto entry = entryOf(name);
    if (!entry) continue;  // none of ours
    try {
      // The note of a request not done with stays with it.
      if (name == *entry + QLatin1String(kNoteSuffix) && files_.exists(taken + "/" + utf8(*entry))) continue;
      if (!files_.isRegularFile(path)) throw std::runtime_error(path + " is no file");
      files_.remove(path);
    } catch (const std::exception& e) {
      nameOnce(path, e.what());
    }
  }
}

void HandOverQueue::leftUnread(const std::string& path, const std::string& why) {
  // Denied, too many files open, the disk failing: that may pass, and a
  // shared text is the user's own words. It stays and comes at a later
  // start that can read it.
  nameOnce(path, why + "; it stays in the queue");
}

void HandOverQueue::setAside(const std::string& path, const std::string& why) {
  // A file that is no request goes; anything else is not ours to remove.
  // Either way every other request still comes.
  try {
    if (!files_.isRegularFile(path)) {
      nameOnce(path, why);
      return;
    }
    files_.remove(path);
    qCWarning(logs).noquote() << "request set aside:" << QString::fromStdString(why);
  } catch (const std::exception& e) {
    nameOnce(path, why + "; " + e.what());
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
      if (!isRequestText(bytes)) {
        setAside(path, path + " holds no text");
        continue;
      }
      entries.push_back({name, QString::fromStdString(bytes)});
    } catch (const std::system_error& e) {
      if (e.code() == std::errc::file_too_large) {
        setAside(path, e.what());
      } else {
        leftUnread(path, e.what());
      }
    } catch (const std::exception& e) {
      leftUnread(path, e.what());
    }
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

void HandOverQueue::remove(const QString& name) {
  if (!isEntryName(name)) return;
  const std::string entry = utf8(folder_) + "/cur/" + utf8(name);
  // The request first: a note without one is a left-over, a request without
  // its note would come back as it came.
  files_.remove(entry);
  files_.remove(entry + kNoteSuffix);
}

void HandOverQueue::keepNote(const QString& name, const std::string& note) {
  if (!isEntryName(name)) return;
  const std::string entry = dir("cur") + "/" + utf8(name);
  if (!files_.exists(entry)) return;
  files_.writeAtomically(entry + kNoteSuffix, note);
}

std::optional<std::string> HandOverQueue::note(const QString& name) {
  if (!isEntryName(name)) return std::nullopt;
  const std::string path = dir("cur") + "/" + utf8(name) + kNoteSuffix;
  if (!files_.exists(path)) return std::nullopt;
  return files_.readRegularFile(path, kMaxNoteBytes);
}

}  // namespace velmor::platform
