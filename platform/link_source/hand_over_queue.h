#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmor {
class FileOps;
}

namespace velmor::platform {

// The requests that later starts hand to the running app, kept on disk until
// the app has acted on them, so that none is lost when the app ends.
//
// A later start writes its request as a file under a fresh name (flushed,
// renamed into "new/"), then names it to the running app over the socket.
// The app takes it by renaming it into "cur/" and only then answers. A start
// that gives up on the answer withdraws its file from "new/". Of the app's
// rename and the start's removal exactly one succeeds, so what the start
// reports (taken, or not taken) is what happens. The app reads "cur/" oldest
// first and removes each request once it is done with it; at its start it
// also takes what is left in "new/" (its sender ended before an answer).
//
// While a start writes its request, it holds a lock on its temporary file:
// a temporary file nobody holds was left by a start that ended, and the app
// removes it at its start. The app may keep a note beside a request it has
// not done with yet (what became of it so far); the note goes with it.
class HandOverQueue {
 public:
  struct Entry {
    QString name;
    QString request;
  };

  // The largest note read back: the preferences file's bound, which a
  // capture sheet's draft meets too.
  static constexpr std::int64_t kMaxNoteBytes = 64LL * 1024 * 1024;

  // `folder` is created (mode 0700) on first use.
  explicit HandOverQueue(QString folder);
  HandOverQueue(QString folder, FileOps& files);

  const QString& folder() const { return folder_; }

  // A later start: keeps `request` in "new/" and returns its name. Raises
  // std::runtime_error (or std::system_error) when it cannot be kept.
  QString put(const QString& request);
  // A later start that gives up: removes its request from "new/". False when
  // the running app has already taken it.
  bool withdraw(const QString& name);

  // The running app: takes a request named by a later start. False when its
  // sender has withdrawn it (or the name is none of ours); raises when the
  // request cannot be moved.
  bool take(const QString& name);
  // The running app at its start: takes every request left in "new/", and
  // removes what ended processes left: temporary files no start still
  // writes, and in "cur/" the app's own temporary files and the notes of
  // requests done with. An entry that cannot be taken is skipped and named
  // once.
  void takeLeftOver();
  // The requests taken and not yet done with, oldest first. A file that is
  // certainly no request (longer than any, or no text) is set aside: printed
  // and removed. An entry that cannot be read (no file, or an error reading
  // it) is skipped, named once, and left in the queue for a later start.
  std::vector<Entry> taken();
  // The request named `name` is done with: it goes, then its note.
  void remove(const QString& name);

  // The running app's note on a request it has taken and not done with;
  // replaces the note before it, in one step (nothing is written for a
  // request that is gone). Raises when it cannot be written.
  void keepNote(const QString& name, const std::string& note);
  // The note kept on a request, or none. Raises when there is one that
  // cannot be read.
  std::optional<std::string> note(const QString& name);

  // Whether `name` is a name this queue gives (no path, no temporary name).
  static bool isEntryName(const QString& name);

 private:
  std::string dir(const char* sub);
  void takeLeftOverIn(const std::string& fresh);
  void removeLeftOverIn(const std::string& taken);
  // An entry that is certainly no request: removed when it is a file, else
  // skipped.
  void setAside(const std::string& path, const std::string& why);
  // An entry that cannot be read now: skipped and left in place.
  void leftUnread(const std::string& path, const std::string& why);
  // Prints `what` about `path` the first time only.
  void nameOnce(const std::string& path, const std::string& what);

  QString folder_;
  FileOps& files_;
  std::set<std::string> named_;
};

}  // namespace velmor::platform
