#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "glanceboard/core/widget_strings.h"

namespace velmor::glanceboard {

// One timeline entry: the moment it was made, the dot's text (or the default
// text), its id (empty for the default and placeholder entries) and its date
// label, already formatted for display.
struct SimpleEntry {
  std::int64_t date = 0;  // microseconds since the epoch
  std::string content;
  std::string id;
  std::string createTime;

  // "dovirizidi://id=<id>" when the id is not empty and that text is a valid
  // URL, else "velmor://new".
  std::string linkURL() const;
};

// True when the text is a URL (RFC 3986 characters only, "%" followed by two
// hex digits, at most one "#").
bool isValidUrl(std::string_view text);

// The display label of a stored creation time: "MMM dd, yyyy HH:mm" for an
// English locale, "yyyy.MM.dd HH:mm" for any other (local time); empty when
// the text is not one of the accepted forms (ISO 8601 with a zone, or local
// "yyyy-MM-ddTHH:mm:ss[.SSS|.SSSSSS]", "yyyy-MM-dd HH:mm[:ss]").
std::string displayDate(std::string_view stored, std::string_view locale);

// The label cut to its date: the first 10 characters of a label longer than
// 9 characters that holds a "." anywhere; any other label unchanged.
std::string shortDateLabel(std::string_view label);

// How long one read of the database may take, waits for a busy database
// included; a query still running then is interrupted.
inline constexpr std::chrono::milliseconds kReadBudget{2000};

// The most of a dot's text the widget reads: far more than the largest card
// shows, whatever the size of the dot.
inline constexpr std::size_t kContentPrefixBytes = 8192;

// The first `limit` bytes of a UTF-8 text, without a sequence cut in two.
std::string utf8Prefix(std::string_view text, std::size_t limit);

// A read-only connection to the app's database, for one request. Never
// creates the file (nor its folder). Everything it runs shares one deadline:
// a busy database is waited for until then, and a query still running then
// is interrupted.
class SQLiteConnect {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // None when the database cannot be opened read-only (missing, unreadable).
  static std::optional<SQLiteConnect> open(const std::string& path,
                                           Deadline deadline = std::chrono::steady_clock::now() + kReadBudget);
  SQLiteConnect(SQLiteConnect&& other) noexcept;
  SQLiteConnect& operator=(SQLiteConnect&&) = delete;
  SQLiteConnect(const SQLiteConnect&) = delete;
  ~SQLiteConnect();

  // True when MemoTable has the column (case-sensitive); false when the
  // question cannot be asked.
  bool hasColumn(std::string_view name) const;

  struct Pick {
    std::string id, content, label;
  };
  // A random dot outside the trash that is no annotation (uniformly chosen
  // among them), when at least 9 such dots exist; else the default texts.
  // Its content is cut to kContentPrefixBytes. None when the database stayed
  // busy or locked: nothing can be said about it yet.
  // `locale` formats the date label, `textLocale` chooses the texts.
  std::optional<Pick> randomMemo(std::string_view locale, std::string_view textLocale) const;

  struct State;  // the connection and its deadline (the source's own)

 private:
  explicit SQLiteConnect(std::unique_ptr<State> state);
  std::string contentPrefix(std::int64_t rowid) const;
  std::unique_ptr<State> state_;
};

// The database file of an App Group container: "<container>/Velmor.db".
std::string storeFile(const std::string& container);

// The widget's timeline provider. `database` is the app's database file;
// `locale` (the system's) formats the date label; `textLocale` chooses the
// texts by the app's rules (the preferred languages resolved to the
// catalogue's name), `locale` when empty.
class Provider {
 public:
  Provider(std::string database, std::string locale, std::string defaultContent,
           std::chrono::milliseconds budget = kReadBudget, std::string textLocale = {})
      : database_(std::move(database)),
        locale_(std::move(locale)),
        defaultContent_(std::move(defaultContent)),
        textLocale_(textLocale.empty() ? locale_ : std::move(textLocale)),
        budget_(budget) {}

  // An entry without touching the database.
  SimpleEntry placeholder(std::int64_t now) const;
  // A random dot, or the default entry when there is none to show; none when
  // the database stayed busy or locked for the whole budget (a caller keeps
  // what it shows and asks again). A read never takes much longer than the
  // budget.
  std::optional<SimpleEntry> read(std::int64_t now) const;
  // As read(), with the default entry for a busy database.
  SimpleEntry loadEntry(std::int64_t now) const;
  SimpleEntry snapshot(std::int64_t now) const { return loadEntry(now); }

  struct Timeline {
    SimpleEntry entry;
    std::int64_t renewAt;  // ask for a new timeline at this instant
  };
  Timeline timeline(std::int64_t now) const;

 private:
  SimpleEntry defaultEntry(std::int64_t now) const;

  std::string database_, locale_, defaultContent_, textLocale_;
  std::chrono::milliseconds budget_;
};

// 24 hours after the local start of the day of `now`; when that instant is
// not later than now (the last hour of a 25-hour day), the next local
// midnight instead.
std::int64_t renewalInstant(std::int64_t now);

}  // namespace velmor::glanceboard
