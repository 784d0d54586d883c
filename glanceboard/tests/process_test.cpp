/*
 * Runs the built velmor-glanceboard program as its own process and checks what a user would see:
 * exit status, standard output and error, and the inbox files and reload marker in the App Group
 * container. The fixture points the program at a temporary App Group root and puts a script named
 * velmor first on PATH. That script appends its arguments to a file, so launches can be observed
 * there. Most tests go through run(), which feeds standard input and then closes it. Two tests
 * build their own process instead: one needs standard input left open, the other needs output led
 * into a pipe with no reader.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <nlohmann/json.hpp>

#include "base/inbox_file.h"
#include "qt_wait.h"
#include "test_support.h"

namespace velmor::glanceboard {
namespace {

// The program as a user runs it, with a private App Group root and a
// stand-in "velmor" on the PATH that records its arguments.
class GlanceboardProcessTest : public ::testing::Test {
 protected:
  // Writes an owner-executable shell script named velmor into root/bin that appends each call's
  // arguments as one line to root/launched; without the exec bit the program could not start it
  // from PATH.
  void SetUp() override {
    QDir().mkpath(root + "/bin");
    QFile script(root + "/bin/velmor");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\necho \"$@\" >> '" + root + "/launched'\n").toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  struct Run {
    int exitCode;
    QString out, err;
  };
  // Sets the App Group root and puts root/bin before the inherited PATH, so this script is found
  // ahead of any other velmor.
  Run run(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMOR_APP_GROUP_ROOT", groupRoot);
    env.insert("PATH", root + "/bin:" + env.value("PATH"));
    process.setProcessEnvironment(env);
    process.start(GLANCEBOARD_PROGRAM, arguments);
    process.write(input);
    // Closing the write channel gives the program end of file, so a command that reads its text
    // from standard input can finish instead of waiting for more.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  QString group() const { return groupRoot + "/group.brisvander.velmor.past"; }
  QStringList inbox() const { return QDir(group() + "/inbox").entryList(QDir::Files); }
  // A reload of all timelines shows up as this marker file in the container's .widgetcenter
  // folder.
  bool reloaded() const { return QFile::exists(group() + "/.widgetcenter/reload"); }

  // Declaration order matters: dir must exist before root reads its path, and root before
  // groupRoot is built from it.
  testing::TempDir dir;
  QString root = QString::fromStdString(dir.path());
  QString groupRoot = root + "/groups";
};

TEST_F(GlanceboardProcessTest, AddDotSavesTheTextFromArgumentsOrStandardInput) {
  // Everything after "--" is text: the two arguments are joined with a space and trimmed, so "
  // hello" and "world \n" give "hello world".
  const Run fromArgs = run({"intent", "add-dot", "--", " hello", "world \n"});
  EXPECT_EQ(fromArgs.exitCode, 0);
  EXPECT_EQ(fromArgs.out, "Saved to velmor.\n");
  EXPECT_EQ(fromArgs.err, "");
  ASSERT_EQ(inbox().size(), 1);
  EXPECT_TRUE(reloaded()) << "the widgets are asked to reload";
  QFile file(group() + "/inbox/" + inbox()[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto record = nlohmann::json::parse(file.readAll().toStdString());
  EXPECT_EQ(record["content"], "hello world");
  EXPECT_EQ(record["source"], "shortcut");
  EXPECT_EQ(file.permissions(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

  // With no text after add-dot, the text is read from standard input, and a second save adds a
  // second file beside the first.
  const Run fromInput = run({"intent", "add-dot"},
                            "\xef\xbb\xbf"
                            "piped\nfile\n");
  EXPECT_EQ(fromInput.out, "Saved to velmor.\n");
  EXPECT_EQ(inbox().size(), 2);
}

TEST_F(GlanceboardProcessTest, AddDotWithABlankTextSavesNothing) {
  const Run blank = run({"intent", "add-dot"}, "\xef\xbb\xbf \n\xe3\x80\x80\n");
  EXPECT_EQ(blank.exitCode, 0);
  EXPECT_EQ(blank.out, "Nothing to save.\n");
  EXPECT_TRUE(inbox().isEmpty());
  EXPECT_FALSE(reloaded());
}

// Standard input up to the bound of a dot's text is saved, whatever its
// characters ('"' doubles in the file).
TEST_F(GlanceboardProcessTest, AddDotSavesAStreamOfExactlyTheBound) {
  // Each '"' takes two bytes in the JSON record, so the file is about twice the bound while the
  // text is exactly at it.
  const Run bound = run({"intent", "add-dot"}, QByteArray(static_cast<qsizetype>(kMaxDotTextBytes), '"'));
  EXPECT_EQ(bound.exitCode, 0);
  EXPECT_EQ(bound.out, "Saved to velmor.\n");
  EXPECT_EQ(bound.err, "");
  EXPECT_EQ(inbox().size(), 1);
}

// A stream longer than a dot's text may be is refused after the bound and
// one byte, without waiting for its end.
TEST_F(GlanceboardProcessTest, AddDotRefusesAnOverlongStreamUnread) {
  // Built by hand rather than through run(), which would close standard input. Here the write
  // channel stays open, so the program can only end by stopping once it has seen one byte past the
  // bound.
  QProcess process;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("VELMOR_APP_GROUP_ROOT", groupRoot);
  process.setProcessEnvironment(env);
  process.start(GLANCEBOARD_PROGRAM, {"intent", "add-dot"});
  // The limit and one byte, and the stream stays open.
  process.write(QByteArray(static_cast<qsizetype>(kMaxDotTextBytes) + 1, 'a'));
  const bool ended = process.waitForFinished(20000);
  if (!ended) process.kill();
  ASSERT_TRUE(ended) << "still reading";
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QString(kTextTooLargeMessage) + "\n");
  EXPECT_EQ(process.readAllStandardOutput(), "");
  EXPECT_TRUE(inbox().isEmpty());
  EXPECT_FALSE(reloaded());
}

TEST_F(GlanceboardProcessTest, AddDotReportsAWriteErrorWithExitOne) {
  // Makes groupRoot a regular file, so the container folder beneath it cannot be created and the
  // save fails; only that some message appears is checked.
  QDir().mkpath(root);
  QFile blocker(groupRoot);  // a file where the container's folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const Run failed = run({"intent", "add-dot", "dot"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_FALSE(failed.err.isEmpty());
}

TEST_F(GlanceboardProcessTest, NewDotAndTheControlStartVelmorWithANewDotRequest) {
  for (const QStringList& command :
       {QStringList{"intent", "new-dot"}, QStringList{"control", "run", "brisvander.velmor.control.newdot"}}) {
    // The script appends, so the file is removed first; the exact match below then also shows
    // velmor started once, with --new-dot alone.
    QFile::remove(root + "/launched");
    const Run newDot = run(command);
    EXPECT_EQ(newDot.exitCode, 0) << newDot.err.toStdString();
    // velmor may run without the program waiting for it, so the file is polled until it appears
    // and then until its whole line is written.
    ASSERT_TRUE(velmor::testing::waitUntil([&] { return QFile::exists(root + "/launched"); }));
    QFile launched(root + "/launched");
    ASSERT_TRUE(velmor::testing::waitUntil([&] {
      launched.open(QIODevice::ReadOnly);
      const bool done = launched.readAll() == "--new-dot\n";
      launched.close();
      return done;
    }));
  }
}

TEST_F(GlanceboardProcessTest, AnUnknownCommandPrintsTheUsage) {
  // No arguments, an unknown widget family and an unknown control id all end with status 2 and the
  // usage on standard error.
  for (const QStringList& command :
       {QStringList{}, QStringList{"widget", "huge"}, QStringList{"control", "run", "x"}}) {
    const Run wrong = run(command);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.startsWith("usage: velmor-glanceboard")) << wrong.err.toStdString();
  }
}

TEST_F(GlanceboardProcessTest, HelpIsInTheLanguageTheAppWouldChooseAndAddsNothing) {
  // run() copies this process's environment, so LANGUAGE is set here for the children and restored
  // once they have run.
  const QByteArray language = qgetenv("LANGUAGE");
  qputenv("LANGUAGE", "eo:ja:de");  // Esperanto has no catalogue: Japanese
  const Run help = run({"--help"});
  const Run addDot = run({"intent", "add-dot", "--help"});
  qputenv("LANGUAGE", "de");
  const Run german = run({"intent", "add-dot", "--help"});
  qputenv("LANGUAGE", language);

  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("usage: velmor-glanceboard")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("\n  過去のメモ: 過去のメモをランダムに表示し、毎日入れ替えます。\n"))
      << help.out.toStdString();
  EXPECT_EQ(addDot.exitCode, 0);
  EXPECT_TRUE(addDot.out.startsWith("メモを追加: <テキスト>をvelmorに追加\n")) << addDot.out.toStdString();
  EXPECT_TRUE(german.out.contains("  <Text>  Der Gedanke oder die Notiz, die in velmor gesichert wird.\n"))
      << german.out.toStdString();
  EXPECT_TRUE(inbox().isEmpty()) << "--help is no text to add";
}

// What the program prints into a pipe nobody reads any more (`velmor-glanceboard
// --help | head -0`, a terminal closed) is lost, and the program runs to its
// end all the same: the dot is saved, the status is the program's own, not
// the death by SIGPIPE.
TEST_F(GlanceboardProcessTest, OutputNobodyReadsEndsNoCommand) {
  // Uses fork and execve so that standard output and error are the write end of a pipe whose read
  // end is already closed. Standard input is /dev/null, and the environment holds only the App
  // Group root, PATH and LANG.
  const auto runUnread = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> args{GLANCEBOARD_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string group = "VELMOR_APP_GROUP_ROOT=" + groupRoot.toStdString();
    const std::string path = "PATH=" + (root + "/bin:").toStdString() + qgetenv("PATH").toStdString();
    std::vector<std::string> env{group, path, "LANG=C.UTF-8"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    ::close(pipe[0]);  // its reader has gone
    const int nothing = ::open("/dev/null", O_RDONLY);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGPIPE, SIG_DFL);  // as a shell leaves it
      ::dup2(nothing, 0);
      ::dup2(pipe[1], 1);
      ::dup2(pipe[1], 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipe[1]);
    ::close(nothing);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return status;
  };
  // Only the last command saves a dot, which is why the inbox holds exactly one file at the end.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"--help"}, {"intent", "add-dot", "--help"}, {"intent", "add-dot", "--", "unread"}}) {
    const int status = runUnread(command);
    // WIFEXITED is false when a signal ended the child, and that signal's name is then printed.
    EXPECT_TRUE(WIFEXITED(status)) << command.back() << ": "
                                   << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
    EXPECT_EQ(WEXITSTATUS(status), 0) << command.back();
  }
  EXPECT_EQ(inbox().size(), 1);
}

}  // namespace
}  // namespace velmor::glanceboard
