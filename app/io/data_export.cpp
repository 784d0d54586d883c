/*
 * Builds memo exports as JSON or Markdown and writes them into a directory through a temporary
 * file that is synced, then renamed over the final name. Both writers append into one Buffered
 * string and pass it to an ExportSink whenever it reaches about 64 KiB and once at the end, so the
 * sink receives the document in order. appendJsonString escapes text and replaces ill-formed UTF-8
 * so the output stays valid JSON. The shared "velmor_" naming lets removeStaleExports find old
 * exports and leftover temporary files by name and age.
 */
#include "io/data_export.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/posix_file.h"

namespace velmor::io {
namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

// Collects output and hands it on in pieces of about kFlushBytes.
class Buffered {
 public:
  // The extra 4096 bytes leave room for the record that carries the buffer past kFlushBytes before
  // maybeFlush runs; a longer record simply grows the string.
  explicit Buffered(const ExportSink& sink) : sink_(sink) { buffer_.reserve(kFlushBytes + 4096); }
  std::string& out() { return buffer_; }
  void maybeFlush() {
    if (buffer_.size() >= kFlushBytes) flush();
  }
  void flush() {
    // An empty buffer is not passed on, so the sink never receives an empty piece.
    if (!buffer_.empty()) sink_(buffer_);
    buffer_.clear();
  }

 private:
  // Held by reference, so the sink must outlive this object; in this file both are locals of the
  // same caller.
  const ExportSink& sink_;
  std::string buffer_;
};

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendHex4(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  out += kHex[(value >> 12) & 0xF];
  out += kHex[(value >> 8) & 0xF];
  out += kHex[(value >> 4) & 0xF];
  out += kHex[value & 0xF];
}

void appendOptString(std::string& out, const OptText& text) {
  if (text) {
    appendJsonString(out, *text);
  } else {
    out += "null";
  }
}

void appendTwoDigits(std::string& out, int v) {
  // Keeps only the last two digits, e.g. 7 gives "07".
  out += static_cast<char>('0' + (v / 10) % 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

std::string exportFileName(const DateTime& at, ExportFormat format) {
  const CalendarFields f = at.localFields();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d", f.year, f.month, f.day, f.hour, f.minute);
  // Any format other than json gets ".md".
  return std::string("velmor_") + stamp + (format == ExportFormat::json ? ".json" : ".md");
}

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    // Among ASCII bytes, only the quotation mark, backslash and bytes below 0x20 are escaped; 0x7F
    // passes unchanged.
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\r':
          out += "\\r";
          break;
        default:
          if (c < 0x20) {
            appendHex4(out, c);
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // A surrogate encoded in three bytes (ED A0..BF 80..BF) stands for an
    // unpaired surrogate: written as its escape.
    if (c == 0xED && i + 2 < n && p[i + 1] >= 0xA0 && p[i + 1] <= 0xBF && isCont(p[i + 2])) {
      appendHex4(out, 0xD000u | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu));
      i += 3;
      continue;
    }
    // The length of the sequence and the range of its second byte.
    int need = 0;
    // E0 and F0 raise the second byte's floor to reject overlong forms, and F4 caps it to stay
    // within U+10FFFF. C0, C1, F5 and above, and stray continuation bytes leave need at 0 and are
    // replaced.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
    } else if (c == 0xE0) {
      need = 2, lo = 0xA0;
    } else if (c == 0xED) {
      need = 2, hi = 0x9F;
    } else if (c >= 0xE1 && c <= 0xEF) {
      need = 2;
    } else if (c == 0xF0) {
      need = 3, lo = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
      need = 3;
    } else if (c == 0xF4) {
      need = 3, hi = 0x8F;
    }
    // Take the longest well-formed prefix; a broken sequence becomes one U+FFFD.
    std::size_t j = i + 1;
    int got = 0;
    // The first byte out of range is not consumed, so it starts the next sequence: E2 82 41
    // becomes one U+FFFD followed by "A".
    while (got < need && j < n) {
      const unsigned char b = p[j];
      const bool ok = got == 0 ? (b >= lo && b <= hi) : isCont(b);
      if (!ok) break;
      ++j, ++got;
    }
    if (need > 0 && got == need) {
      out.append(reinterpret_cast<const char*>(p + i), j - i);
    } else {
      out += "\xEF\xBF\xBD";
    }
    // j is at least i + 1, so every pass moves forward.
    i = j;
  }
  out += '"';
}

void writeJsonExport(const std::vector<Memo>& memos, const ExportSink& sink) {
  Buffered buf(sink);
  std::string& out = buf.out();
  // An empty list is written as "[]" on one line.
  if (memos.empty()) {
    out += "[]";
    buf.flush();
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < memos.size(); ++i) {
    const Memo& m = memos[i];
    out += "  {\n    \"id\": ";
    appendJsonString(out, m.id());
    out += ",\n    \"createTime\": ";
    appendOptString(out, m.createTime());
    out += ",\n    \"updateTime\": ";
    appendOptString(out, m.updateTime());
    out += ",\n    \"stickTime\": ";
    appendOptString(out, m.stickTime());
    out += ",\n    \"content\": ";
    appendJsonString(out, m.content());
    out += ",\n    \"stick\": ";
    // The pin state is written as the number 1 or 0.
    out += m.pinned() ? '1' : '0';
    out += ",\n    \"upload\": ";
    out += std::to_string(m.upload());
    out += ",\n    \"deleteTime\": ";
    appendOptString(out, m.deleteTime());
    out += ",\n    \"source\": ";
    appendOptString(out, m.source());
    out += ",\n    \"parentId\": ";
    appendOptString(out, m.parentId());
    // Only the last element has no comma after it.
    out += i + 1 < memos.size() ? "\n  },\n" : "\n  }\n";
    // Flushing between memos makes each piece end on a memo boundary.
    buf.maybeFlush();
  }
  out += "]";
  buf.flush();
}

void writeMarkdownExport(const std::vector<Memo>& memos, const ExportSink& sink) {
  Buffered buf(sink);
  std::string& out = buf.out();
  out += "# velmor\n\n";
  for (const Memo& m : memos) {
    out += "## ";
    // A memo without a creation time gets a heading holding at most the pin mark.
    if (auto created = m.createdAt()) {
      const CalendarFields f = created->localFields();
      char date[24];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d ", f.year, f.month, f.day);
      out += date;
      appendTwoDigits(out, f.hour);
      out += ':';
      appendTwoDigits(out, f.minute);
    }
    if (m.pinned()) out += " \xF0\x9F\x93\x8C";
    out += "\n\n";
    // The content is copied unescaped, so Markdown inside it takes effect.
    out += m.content();
    out += "\n\n---\n\n";
    buf.maybeFlush();
  }
  buf.flush();
}

std::string writeExportFile(const std::string& dir, const std::string& name, const std::vector<Memo>& memos,
                            ExportFormat format) {
  const std::string finalPath = dir + "/" + name;
  // The leading dot and ".tmp" match isOwnTemporaryExport, so a file left behind by a crash is
  // later swept by removeStaleExports.
  std::string temp = dir + "/." + name + ".tmpXXXXXX";
  posix::Fd fd = posix::createUnique(temp, "cannot create");
  try {
    const std::string writeError = "cannot write " + finalPath;
    // Write errors thrown here propagate out of the writers into the catch below.
    const ExportSink sink = [&](std::string_view bytes) {
      posix::writeFully(fd.get(), bytes.data(), bytes.size(), writeError);
    };
    if (format == ExportFormat::json) {
      writeJsonExport(memos, sink);
    } else {
      writeMarkdownExport(memos, sink);
    }
    // Syncing before the close and rename means the renamed file already has its data on disk.
    posix::syncToDisk(fd.get(), "cannot flush " + finalPath);
    if (const int err = fd.closeChecked()) posix::raise(err, "cannot close " + finalPath);
    posix::renameReplacing(temp, finalPath, "cannot rename to " + finalPath);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  posix::syncDirectoryIfPossible(dir);
  return finalPath;
}

bool isOwnTemporaryExport(std::string_view name) {
  auto endsWith = [&](std::string_view suffix) {
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
  };
  if (name.starts_with("velmor_")) return endsWith(".json") || endsWith(".md") || endsWith(".png");
  return name.starts_with(".velmor_") && name.find(".tmp") != std::string_view::npos;
}

int removeStaleExports(const std::string& dir, std::int64_t nowMicros, std::int64_t maxAgeMicros) {
  DIR* d = ::opendir(dir.c_str());
  // An unreadable directory counts as nothing removed.
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!isOwnTemporaryExport(name)) continue;
    struct stat st {};
    // Symbolic links and directories are skipped rather than followed.
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // For example, 10 s and 500000 ns gives 10000500 µs.
    const std::int64_t modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000 + st.st_mtim.tv_nsec / 1000;
    // A file exactly maxAgeMicros old is removed.
    if (nowMicros - modified < maxAgeMicros) continue;
    // A failed unlink is not counted.
    if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace velmor::io
