#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmor {

// The steps of DotInboxWriter::write a test can replace.
struct DotInboxSeams {
  int (*syncFolder)(int fd) = nullptr;  // fsync of the inbox folder; ::fsync when none
  std::ostream* log = nullptr;          // where a failure after the rename is printed; std::cerr when none
};

// The one way the widget program and the share program create a dot: each new
// dot is handed to the app as one small JSON file in "<AppGroup>/inbox",
// which the app's store takes in at its next start or return to the
// foreground. Stateless; two writes never meet (each has its own random id).
class DotInboxWriter {
 public:
  DotInboxWriter() = delete;

  enum class WriteError { emptyContent, appGroupUnavailable, tooLarge, invalidUtf8 };

  // The fixed user-facing text of a WriteError.
  static const char* description(WriteError error);

  // A WriteError as an exception; what() is its description.
  class Failure : public std::runtime_error {
   public:
    explicit Failure(WriteError error) : Failure(error, description(error)) {}
    Failure(WriteError error, const std::string& message) : std::runtime_error(message), error_(error) {}
    WriteError error() const { return error_; }

   private:
    WriteError error_;
  };

  // Writes the trimmed text as a new dot and returns its id (a lower-case
  // version 4 UUID). `container` is the App Group container's path, none when
  // the system has none. Raises Failure(tooLarge) when `text` holds more
  // than kMaxDotTextBytes (whatever its characters: the file's bound allows
  // any text within it), Failure(invalidUtf8) when the text is not
  // UTF-8 (what() names the first bad byte and its index in `text`),
  // Failure(emptyContent) when the text is blank, Failure(appGroupUnavailable)
  // without a container (nothing touched on disk in these cases),
  // std::length_error for a `source` so long that the file would not fit
  // the inbox (kMaxInboxFileBytes; the callers' sources are short labels),
  // std::system_error when the inbox cannot be created or the file
  // cannot be written or renamed (a symbolic link at the inbox's name is
  // refused, never followed). The file is written as "<id>.json.tmp" (mode 0600), synced,
  // renamed to "<id>.json" and the folder synced; the inbox gets mode 0700.
  // Once the rename is done the dot is saved: a failed sync of the folder is
  // printed, not raised (a retry would hand the dot in twice).
  static std::string write(std::string_view text, std::string_view source, std::int64_t createMicros,
                           const std::optional<std::string>& container, const DotInboxSeams& seams = {});

  // The app's own time-stamp text of an instant, in local time:
  // "yyyy-MM-ddTHH:mm:ss.ffffff", no zone.
  static std::string formatCreateTime(std::int64_t micros);

  // The file's bytes: compact JSON, keys id, content, createTime, source in
  // this order, "/" unescaped, non-ASCII written as it is.
  static std::string encode(std::string_view id, std::string_view content, std::string_view createTime,
                            std::string_view source);

  // "<container>/inbox".
  static std::string inboxPath(const std::string& container);
};

}  // namespace velmor
