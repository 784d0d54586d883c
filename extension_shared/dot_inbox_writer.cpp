#include "extension_shared/dot_inbox_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "base/inbox_file.h"
#include "base/posix_fd.h"
#include "base/unicode_text.h"
#include "base/uuid.h"

namespace velmor {

namespace {

using posix::Fd;
using posix::raise;

// Opens the inbox folder, creating it (0700) when missing. An entry at its
// name that is not a real directory (a symbolic link, a file) is refused.
int openInbox(const std::string& container) {
  realFileOps().createDirectories(container);
  const std::string inbox = DotInboxWriter::inboxPath(container);
  if (::mkdir(inbox.c_str(), S_IRWXU) != 0 && errno != EEXIST) raise(errno, "create directory " + inbox);
  const int fd = ::open(inbox.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) raise(errno == ELOOP ? ENOTDIR : errno, "open directory " + inbox);
  return fd;
}

}  // namespace

const char* DotInboxWriter::description(WriteError error) {
  switch (error) {
    case WriteError::emptyContent:
      return "Content cannot be empty.";
    case WriteError::appGroupUnavailable:
      return "App Group container is unavailable.";
    case WriteError::tooLarge:
      return kTextTooLargeMessage;
    case WriteError::invalidUtf8:
      return "The text is not valid UTF-8.";
  }
  return "";
}

std::string DotInboxWriter::inboxPath(const std::string& container) { return joinPath(container, "inbox"); }

std::string DotInboxWriter::formatCreateTime(std::int64_t micros) {
  const CalendarFields f = localFieldsOf(micros);
  const int fraction = f.micros < 0 ? 0 : (f.micros > 999999 ? 999999 : f.micros);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", f.year, f.month, f.day, f.hour, f.minute,
                f.second, fraction);
  return text;
}

std::string DotInboxWriter::encode(std::string_view id, std::string_view content, std::string_view createTime,
                                   std::string_view source) {
  nlohmann::ordered_json record;
  record["id"] = std::string(id);
  record["content"] = std::string(content);
  record["createTime"] = std::string(createTime);
  record["source"] = std::string(source);
  // Compact, non-ASCII as it is; nlohmann never escapes "/". Text that is not
  // UTF-8 raises its type_error (write() checks the content first).
  return record.dump();
}

std::string DotInboxWriter::write(std::string_view text, std::string_view source, std::int64_t createMicros,
                                  const std::optional<std::string>& container, const DotInboxSeams& seams) {
  // 0. The text as handed in is bounded, whatever its characters; checked
  //    before the trim, so an index is the caller's.
  if (static_cast<std::int64_t>(text.size()) > kMaxDotTextBytes) throw Failure(WriteError::tooLarge);
  if (const auto bad = firstInvalidUtf8(text)) {
    throw Failure(WriteError::invalidUtf8, invalidUtf8Message(text, *bad));
  }
  // 1. The project's Unicode trim: U+FEFF, U+3000 and U+00A0 are blanks, as
  //    the app's intake sees them (else the app would move the file aside).
  const std::string content = trimUnicode(text);
  if (content.empty()) throw Failure(WriteError::emptyContent);
  // 2.
  if (!container || container->empty()) throw Failure(WriteError::appGroupUnavailable);
  // 3.-5. The intake's bound on the file allows any text within the bound
  //    at its longest escaping; only an overlong source could pass it.
  const std::string id = newRandomUuid();
  const std::string bytes = encode(id, content, formatCreateTime(createMicros), source);
  if (static_cast<std::int64_t>(bytes.size()) > kMaxInboxFileBytes) {
    throw std::length_error("the record of a new dot is larger than the inbox takes");
  }
  // 6.
  Fd dir(openInbox(*container));
  // 7. A fresh file that nobody can have planted (O_EXCL, no link followed).
  const std::string tempName = id + ".json.tmp";
  const std::string finalName = id + ".json";
  const std::string where = inboxPath(*container) + "/";
  {
    Fd out(
        ::openat(dir.get(), tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (out.get() < 0) raise(errno, "create " + where + tempName);
    try {
      posix::writeAll(out.get(), bytes.data(), bytes.size(), where + tempName);
      if (::fsync(out.get()) != 0) raise(errno, "fsync " + where + tempName);
      if (::close(out.release()) != 0) raise(errno, "close " + where + tempName);
    } catch (...) {
      ::unlinkat(dir.get(), tempName.c_str(), 0);
      throw;
    }
  }
  // 8. The complete file appears under its final name at once; a failed
  //    rename leaves the ".json.tmp" file, which the app never takes in.
  if (::renameat(dir.get(), tempName.c_str(), dir.get(), finalName.c_str()) != 0) {
    raise(errno, "rename " + where + tempName);
  }
  // The dot is complete under its final name: from here on the save stands.
  const auto syncFolder = seams.syncFolder ? seams.syncFolder : ::fsync;
  if (syncFolder(dir.get()) != 0) {
    const std::error_code error(errno, std::generic_category());
    std::ostream& log = seams.log ? *seams.log : std::cerr;
    log << "[DotInboxWriter] fsync " << inboxPath(*container) << " failed: " << error.message() << std::endl;
  }
  // 9.
  return id;
}

}  // namespace velmor
