/*
 * Tests the POSIX file helpers inside throwaway folders under /tmp: writing a private file whole,
 * opening a path for reading and telling its kind, and the create-unique, write, sync, close and
 * rename steps that replace a file. Failures are checked through the std::system_error each helper
 * throws, by its errno value and, for the temporary-file steps, also by the start of its message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include "base/posix_file.h"

namespace velmor::posix {
namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    // mkdtemp fills in the six X's in place, so the name must be a writable array rather than a
    // string literal.
    char name[] = "/tmp/velmor-posix-file-XXXXXX";
    path = ::mkdtemp(name);
  }
  // remove_all takes the folder and everything a test left in it, the FIFO and the planted link
  // included.
  ~Folder() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Binary mode returns the bytes as stored, so an embedded NUL comes back intact.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string readToEnd(const std::string& path) {
  Fd fd = openForReading(path);
  std::string out;
  // A three-byte buffer forces several reads even for a nine-byte file, so the appending across
  // pieces is exercised; a zero from readSome ends the loop.
  char buffer[3];
  while (const std::size_t n = readSome(fd.get(), buffer, sizeof buffer, path)) out.append(buffer, n);
  return out;
}

// Yields the errno carried by the system_error the action throws, or 0 when it throws nothing; any
// other exception passes through.
int errorOf(const auto& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  return 0;
}

// A private file is written whole with mode 0600, replaces what was at its
// name, and is never written through a link planted there.
TEST(PosixFileTest, PrivateFilesAreWrittenWholeAndNeverThroughALink) {
  Folder folder;
  const std::string file = folder.file("image.png");
  // The first version is longer and holds a NUL (its length, 33, given explicitly), so the second
  // write must cut the file down to exactly "second".
  writePrivateFile(file, std::string("a longer first version\0with a NUL", 33));
  writePrivateFile(file, "second");
  EXPECT_EQ(contentOf(file), "second");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string target = folder.file("target");
  writePrivateFile(target, "kept");
  fs::create_symlink(target, folder.file("planted"));
  // Writing through a name that is a symbolic link must fail with ELOOP and leave the link's
  // target untouched.
  EXPECT_EQ(errorOf([&] { writePrivateFile(folder.file("planted"), "evil"); }), ELOOP);
  EXPECT_EQ(contentOf(target), "kept");
  EXPECT_EQ(errorOf([&] { writePrivateFile(folder.file("missing/x"), "x"); }), ENOENT);
}

// Reading tells what was opened (a FIFO without a writer opens at once) and
// reads in pieces to the end.
TEST(PosixFileTest, ReadingOpensWithoutWaitingAndTellsTheKind) {
  Folder folder;
  const std::string file = folder.file("list.json");
  writePrivateFile(file, "[1, 2, 3]");
  const std::string fifo = folder.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string path;
    bool regular;
    // A size of -1 means the size is not checked, as for the folder; the FIFO must report 0.
    std::int64_t size;
  } cases[] = {
      {"a file", file, true, 9},
      {"a folder", folder.path, false, -1},
      {"a FIFO", fifo, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fd fd = openForReading(c.path);
    const FileKind kind = kindOf(fd.get(), c.path);
    EXPECT_EQ(kind.regular, c.regular);
    if (c.size >= 0) {
      EXPECT_EQ(kind.size, c.size);
    }
  }
  EXPECT_EQ(readToEnd(file), "[1, 2, 3]");
  EXPECT_EQ(errorOf([&] { openForReading(folder.file("missing")); }), ENOENT);
}

// A file made under a unique name is new, private, and renamed over the
// final one; each failing step raises its errno with the caller's message.
TEST(PosixFileTest, TemporaryFilesAreNewPrivateAndRenamedIntoPlace) {
  Folder folder;
  const std::string final = folder.file("export.json");
  writePrivateFile(final, "old");
  // createUnique fills in the XXXXXX through the reference, so the two names start equal and must
  // differ once both files exist.
  std::string first = folder.file(".export.json.tmpXXXXXX");
  std::string second = first;
  Fd a = createUnique(first, "cannot create");
  Fd b = createUnique(second, "cannot create");
  EXPECT_NE(first, second);
  struct stat st {};
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  writeFully(a.get(), "new", 3, "cannot write " + final);
  syncToDisk(a.get(), "cannot flush " + final);
  EXPECT_EQ(a.closeChecked(), 0);
  renameReplacing(first, final, "cannot rename to " + final);
  EXPECT_EQ(contentOf(final), "new");
  EXPECT_FALSE(fs::exists(first));
  syncDirectoryIfPossible(folder.path);
  // A folder that does not exist is passed on purpose; the call must not throw.
  syncDirectoryIfPossible(folder.file("missing"));  // ignored

  std::string missing = folder.file("missing/.x.tmpXXXXXX");
  const struct {
    const char* what;
    std::function<void()> action;
    int error;
    std::string message;
  } cases[] = {
      {"create in a missing folder", [&] { createUnique(missing, "cannot create"); }, ENOENT,
       "cannot create " + folder.file("missing/.x.tmp")},  // then the name as filled in
      {"rename a missing file", [&] { renameReplacing(first, final, "cannot rename to " + final); }, ENOENT,
       "cannot rename to " + final},
      {"write to a closed descriptor", [&] { writeFully(-1, "x", 1, "cannot write " + final); }, EBADF,
       "cannot write " + final},
      {"flush a closed descriptor", [&] { syncToDisk(-1, "cannot flush " + final); }, EBADF, "cannot flush " + final},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.action();
      ADD_FAILURE() << "no error";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), c.error);
      // Only the start of the message is compared, because the helper may append more after the
      // caller's text.
      EXPECT_TRUE(std::string_view(e.what()).starts_with(c.message)) << e.what();
    }
  }
}

}  // namespace
}  // namespace velmor::posix
