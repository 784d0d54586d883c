#pragma once

#include <QString>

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
class HandOverQueue {
 public:
  struct Entry {
    QString name;
    QString request;
  };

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
  // The running app at its start: takes every request left in "new/".
  void takeLeftOver();
  // The requests taken and not yet done with, oldest first. An entry that
  // cannot be read is set aside (printed and removed).
  std::vector<Entry> taken();
  // The request named `name` is done with.
  void remove(const QString& name);

  // Whether `name` is a name this queue gives (no path, no temporary name).
  static bool isEntryName(const QString& name);

 private:
  std::string dir(const char* sub);

  QString folder_;
  FileOps& files_;
};

}  // namespace velmor::platform
