#pragma once

#include <QString>
#include <QStringList>

namespace velmor::platform {

// Starts another program, which goes on after this one ends.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;

  // Starts `program` with `arguments`, without a shell; false when it did
  // not start.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

// A process of its own (QProcess::startDetached).
class DetachedProgramLauncher : public ProgramLauncher {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override;
};

// Records the starts, for tests; only the programs in `starts` start.
class FakeProgramLauncher : public ProgramLauncher {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override {
    started << (QStringList{program} + arguments).join(QLatin1Char(' '));
    return starts.contains(program);
  }

  QStringList starts;
  QStringList started;
};

}  // namespace velmor::platform
