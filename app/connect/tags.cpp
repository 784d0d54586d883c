#include "connect/tags.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/unicode_text.h"
#include "base/url_pattern.h"
#include "connect/text16.h"

namespace velmor::connect {

namespace {

// A tag: a hash sign not preceded by a word character, then tag characters
// (letters, numbers, marks, underscore; never a variation selector or the
// enclosing keycap, so "#️⃣" is no tag) with single "." or "-" joiners.
// The exclusion is written as a set difference, which ICU matches in one
// step, instead of a look-ahead before every character.
constexpr char16_t kTagPattern[] =
    u"(?<![\\p{L}\\p{N}\\p{M}_])[#\\uFF03]"
    u"([[\\p{L}\\p{N}\\p{M}_]-[\\uFE00-\\uFE0F\\u20E3]]+"
    u"(?:[.\\-][[\\p{L}\\p{N}\\p{M}_]-[\\uFE00-\\uFE0F\\u20E3]]+)*)";

const icu::RegexPattern& compiled(const char16_t* source) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  icu::RegexPattern* pattern = icu::RegexPattern::compile(icu::UnicodeString(source), parseError, status);
  if (U_FAILURE(status)) throw std::logic_error(std::string("tag pattern: ") + u_errorName(status));
  return *pattern;  // kept for the process
}

const icu::RegexPattern& tagPattern() {
  static const icu::RegexPattern& pattern = compiled(kTagPattern);
  return pattern;
}

// One matcher per thread and pattern, reset for each text: making a matcher
// allocates, and the index runs the grammar over every dot. The lease points
// the matcher away from the caller's text when it ends.
class MatcherLease {
 public:
  MatcherLease(const icu::RegexPattern& pattern, const icu::UnicodeString& input) {
    thread_local std::unordered_map<const icu::RegexPattern*, std::unique_ptr<icu::RegexMatcher>> matchers;
    auto& slot = matchers[&pattern];
    if (!slot) {
      UErrorCode status = U_ZERO_ERROR;
      slot.reset(pattern.matcher(status));
      if (U_FAILURE(status)) {
        slot.reset();
        throw std::logic_error(std::string("tag matcher: ") + u_errorName(status));
      }
    }
    matcher_ = slot.get();
    matcher_->reset(input);
  }
  ~MatcherLease() {
    static const icu::UnicodeString empty;
    matcher_->reset(empty);
  }
  MatcherLease(const MatcherLease&) = delete;
  MatcherLease& operator=(const MatcherLease&) = delete;
  icu::RegexMatcher* operator->() const { return matcher_; }

 private:
  icu::RegexMatcher* matcher_ = nullptr;
};

bool holdsHash(std::u16string_view text) { return text.find_first_of(u"#\uFF03") != std::u16string_view::npos; }

bool mayHoldUrl(std::u16string_view text) {
  return text.find(u"://") != std::u16string_view::npos || text.find(u"www.") != std::u16string_view::npos;
}

struct Range {
  int start;
  int end;
};

}  // namespace

std::size_t TagMatch::hash() const {
  std::size_t h = std::hash<int>()(start);
  h = h * 31 + std::hash<int>()(end);
  h = h * 31 + std::hash<std::u16string>()(raw);
  return h;
}

std::string TagMatch::toString() const {
  return "TagMatch(#" + toUtf8(raw) + ", " + std::to_string(start) + "-" + std::to_string(end) + ")";
}

bool Tags::mayHoldTag(std::string_view utf8) {
  return utf8.find('#') != std::string_view::npos || utf8.find("\xEF\xBC\x83") != std::string_view::npos;  // U+FF03
}

std::vector<TagMatch> Tags::parse(std::u16string_view text) {
  std::vector<TagMatch> out;
  if (text.empty() || !holdsHash(text)) return out;
  // The matchers read the caller's text in place.
  const icu::UnicodeString input(false, text.data(), static_cast<std::int32_t>(text.size()));
  const bool urlsPossible = mayHoldUrl(text);

  // A URL match never spans white space, so the URL matches covering a hash
  // sign are those of the blank-free run around it, scanned from the run's
  // start. Only runs holding a tag are scanned; the last run is remembered
  // for further tags in it.
  Range run{-1, -1};
  std::vector<Range> urls;
  auto insideUrl = [&](int at) {
    if (!urlsPossible) return false;
    if (at < run.start || at >= run.end) {
      run = {at, at};
      while (run.start > 0 && !isEcmaSpace(text[static_cast<std::size_t>(run.start - 1)])) --run.start;
      while (run.end < static_cast<int>(text.size()) && !isEcmaSpace(text[static_cast<std::size_t>(run.end)])) {
        ++run.end;
      }
      urls.clear();
      const std::u16string_view word =
          text.substr(static_cast<std::size_t>(run.start), static_cast<std::size_t>(run.end - run.start));
      if (mayHoldUrl(word)) {
        MatcherLease url(urlPattern(), input);
        UErrorCode status = U_ZERO_ERROR;
        url->region(run.start, run.end, status);
        while (U_SUCCESS(status) && url->find(status) && U_SUCCESS(status)) {
          urls.push_back({url->start(status), url->end(status)});
        }
      }
    }
    return std::any_of(urls.begin(), urls.end(), [at](const Range& r) { return r.start <= at && at < r.end; });
  };

  // A match can only begin at a hash sign, so the pattern is tried there
  // alone (the look-behind still sees the whole text) instead of at every
  // position, as a plain scan would.
  MatcherLease tag(tagPattern(), input);
  std::size_t from = 0;
  while ((from = text.find_first_of(u"#\uFF03", from)) != std::u16string_view::npos) {
    UErrorCode status = U_ZERO_ERROR;
    const auto at = static_cast<std::int64_t>(from);
    if (!tag->lookingAt(at, status) || U_FAILURE(status)) {
      ++from;
      continue;
    }
    const int start = tag->start(status);
    const int end = tag->end(status);
    from = static_cast<std::size_t>(end);
    if (insideUrl(start)) continue;
    const int bodyStart = tag->start(1, status);
    const int bodyEnd = tag->end(1, status);
    if (U_FAILURE(status)) continue;
    TagMatch match;
    match.start = start;
    match.end = end;
    match.raw.assign(text.substr(static_cast<std::size_t>(bodyStart), static_cast<std::size_t>(bodyEnd - bodyStart)));
    match.key = lowerRoot(match.raw);
    out.push_back(std::move(match));
  }
  return out;
}

std::vector<TagMatch> Tags::parse(std::string_view utf8) {
  if (!mayHoldTag(utf8)) return {};
  return parse(std::u16string_view(toUtf16(utf8)));
}

std::vector<std::u16string> Tags::keysOf(std::u16string_view text) {
  std::vector<std::u16string> keys;
  for (TagMatch& m : parse(text)) {
    if (std::find(keys.begin(), keys.end(), m.key) == keys.end()) keys.push_back(std::move(m.key));
  }
  return keys;
}

std::vector<std::u16string> Tags::keysOf(std::string_view utf8) {
  if (!mayHoldTag(utf8)) return {};
  return keysOf(std::u16string_view(toUtf16(utf8)));
}

bool Tags::memoHasTag(const Memo& memo, std::u16string_view tag) {
  std::u16string asked = trim16(tag);
  if (!asked.empty() && (asked.front() == kHash || asked.front() == kFullwidthHash)) {
    asked.erase(0, 1);
  }
  if (asked.empty()) return false;
  const std::u16string key = lowerRoot(asked);
  for (const TagMatch& m : parse(std::string_view(memo.content()))) {
    if (m.key == key) return true;
  }
  return false;
}

bool Tags::memoHasTag(const Memo& memo, std::string_view tag) {
  return memoHasTag(memo, std::u16string_view(toUtf16(tag)));
}

DateTime Tags::memoTime(const Memo& memo) {
  if (auto t = Stamp::parse(memo.createTime())) return *t;
  if (auto t = memo.updatedAt()) return *t;
  return DateTime::local(0);
}

std::vector<std::u16string> Tags::topTags(const std::vector<Memo>& memos, std::int64_t nowMicros) {
  struct TagStat {
    std::u16string key;
    std::u16string display;
    DateTime lastSeen;
    int count = 0;
    double score = 0;
  };
  std::vector<TagStat> stats;
  std::unordered_map<std::u16string, std::size_t> byKey;

  for (const Memo& memo : memos) {
    if (memo.isDeleted() || !mayHoldTag(memo.content())) continue;
    const std::vector<TagMatch> matches = parse(std::string_view(memo.content()));
    if (matches.empty()) continue;
    const DateTime time = memoTime(memo);
    std::vector<const std::u16string*> counted;
    for (const TagMatch& m : matches) {
      const bool repeat =
          std::any_of(counted.begin(), counted.end(), [&m](const std::u16string* k) { return *k == m.key; });
      if (repeat) continue;
      counted.push_back(&m.key);
      auto [it, fresh] = byKey.try_emplace(m.key, stats.size());
      if (fresh) stats.push_back({m.key, m.raw, time, 0, 0});
      TagStat& stat = stats[it->second];
      ++stat.count;
      if (stat.lastSeen < time) {
        stat.lastSeen = time;
        stat.display = m.raw;
      }
    }
  }
  if (stats.empty()) return {};

  constexpr double kFadeMillis = 1'209'600'000.0;  // 14 days
  for (TagStat& stat : stats) {
    std::int64_t ageMillis = (nowMicros - stat.lastSeen.micros) / 1000;  // truncated
    if (ageMillis < 0) ageMillis = 0;
    const double age = static_cast<double>(ageMillis);
    const double bonus = age < kFadeMillis ? 1.0 - age / kFadeMillis : 0.0;
    stat.score = stat.count + 5.0 * bonus;
  }
  std::sort(stats.begin(), stats.end(), [](const TagStat& a, const TagStat& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.lastSeen != b.lastSeen) return a.lastSeen > b.lastSeen;
    if (a.count != b.count) return a.count > b.count;
    return a.key < b.key;
  });
  std::vector<std::u16string> out;
  for (std::size_t i = 0; i < stats.size() && i < kTopTagLimit; ++i) {
    out.push_back(std::move(stats[i].display));
  }
  return out;
}

}  // namespace velmor::connect
