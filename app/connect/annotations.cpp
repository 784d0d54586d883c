/*
 * Builds the pieces of a memo's annotation thread: the calendar distance between two times, the
 * thread itself, and one-line snippets of text. assemble first resolves the opened memo and the
 * root id. It then takes the root from the active list, the trash, or the handed-over memo, in
 * that order. Finally it keeps the live annotations and sorts them by sort time, using the id to
 * break ties. focusedMemo, annotateTarget, threadIds and isThread work only from what assemble
 * stored, and all date comparisons use local calendar days.
 */
#include "connect/annotations.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <tuple>

#include "base/unicode_text.h"
#include "connect/text16.h"

namespace velmor::connect {

namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

struct Date {
  int year;
  int month;
  int day;
  // The defaulted three-way comparison orders dates by year, then month, then day, following the
  // member order.
  friend auto operator<=>(const Date&, const Date&) = default;
};

Date localDate(const DateTime& t) {
  const CalendarFields f = t.localFields();
  return {f.year, f.month, f.day};
}

// The date as midnight UTC, so the difference of two dates is a whole number
// of 24-hour days even across a daylight-saving change.
std::int64_t utcMidnight(const Date& d) {
  CalendarFields f;
  f.year = d.year;
  f.month = d.month;
  f.day = d.day;
  std::int64_t micros = 0;
  utcToMicros(f, micros);
  return micros;
}

// `n` months later, the day clamped to the target month's last day
// (31 January plus one month is 28 or 29 February).
Date addCalendarMonths(const Date& d, int n) {
  // m is zero-based, so going past December carries into the next year. Example: 31 January 2023
  // plus 1 gives m = 1, year 2023, month 2, day min(31, 28) = 28.
  const std::int64_t m = static_cast<std::int64_t>(d.month) - 1 + n;
  const int year = static_cast<int>(d.year + m / 12);
  const int month = static_cast<int>(m % 12) + 1;
  return {year, month, std::min(d.day, daysInMonth(year, month))};
}

const Memo* findById(std::string_view id, const std::vector<Memo>& list) {
  for (const Memo& m : list) {
    if (m.id() == id) return &m;
  }
  return nullptr;
}

std::optional<Memo> findOpened(const std::vector<Memo>& active, const std::optional<Memo>& memo,
                               std::string_view memoId, const std::vector<Memo>& trash) {
  // The active list is searched first, then the trash. The handed-over memo is used only when
  // neither list holds the id.
  if (const Memo* m = findById(memoId, active)) return *m;
  if (const Memo* m = findById(memoId, trash)) return *m;
  return memo;
}

std::string rootIdOf(const std::optional<Memo>& opened, std::string_view memoId) {
  // An annotation's thread hangs on its parent. Any other memo, or an id found nowhere, is its own
  // root.
  if (opened && opened->isAnnotation()) return *opened->parentId();
  return std::string(memoId);
}

}  // namespace

AnnotationDelta AnnotationDelta::between(const DateTime& from, const DateTime& to) {
  const Date a = localDate(from);
  const Date b = localDate(to);
  // Both dates are converted to UTC midnights, so the division is exact. Example: 30 March to 2
  // April gives 3 days.
  const std::int64_t days = (utcMidnight(b) - utcMidnight(a)) / kMicrosPerDay;
  // A to that falls on the same local day as from, or earlier, gives sameDay.
  if (days < 1) return sameDay();

  int months = (b.year - a.year) * 12 + (b.month - a.month);
  // Example: 15 January to 14 February gives months = 1, but 15 February > 14 February, so months
  // becomes 0; the 30 days then give weeks(4). 31 January to 28 February keeps months = 1.
  if (addCalendarMonths(a, months) > b) --months;  // the last month is not complete yet
  if (months > 0) {
    // Examples: 14 months gives yearsMonths(1, 2), 24 gives years(2), and 5 gives months(5).
    const int years = months / 12;
    const int rest = months % 12;
    if (years == 0) return AnnotationDelta::months(rest);
    if (rest == 0) return AnnotationDelta::years(years);
    return yearsMonths(years, rest);
  }
  // Below a full month, 7 to 30 days become whole weeks (13 days gives weeks(1)), and 1 to 6 days
  // stay as days.
  if (days > 6) return weeks(static_cast<int>(days / 7));
  return AnnotationDelta::days(static_cast<int>(days));
}

std::string AnnotationDelta::toString() const {
  switch (kind) {
    case AnnotationDeltaKind::sameDay:
      return "AnnotationDelta.sameDay";
    case AnnotationDeltaKind::days:
      return "AnnotationDelta.days(" + std::to_string(amount) + ")";
    case AnnotationDeltaKind::weeks:
      return "AnnotationDelta.weeks(" + std::to_string(amount) + ")";
    case AnnotationDeltaKind::months:
      return "AnnotationDelta.months(" + std::to_string(amount) + ")";
    case AnnotationDeltaKind::years:
      return "AnnotationDelta.years(" + std::to_string(amount) + ")";
    case AnnotationDeltaKind::yearsMonths:
      return "AnnotationDelta.yearsMonths(" + std::to_string(amount) + ", " + std::to_string(remainderMonths) + ")";
  }
  // Reached only for a kind value outside the enumerators.
  return "AnnotationDelta.sameDay";
}

std::size_t AnnotationDelta::hash() const {
  // Mixes kind, amount and remainderMonths with the multiplier 31, so deltas that are equal under
  // the defaulted == also hash equal.
  std::size_t h = static_cast<std::size_t>(kind);
  h = h * 31 + std::hash<int>()(amount);
  h = h * 31 + std::hash<int>()(remainderMonths);
  return h;
}

std::string toString(AnnotationDeltaKind kind) {
  switch (kind) {
    case AnnotationDeltaKind::sameDay:
      return "AnnotationDeltaKind.sameDay";
    case AnnotationDeltaKind::days:
      return "AnnotationDeltaKind.days";
    case AnnotationDeltaKind::weeks:
      return "AnnotationDeltaKind.weeks";
    case AnnotationDeltaKind::months:
      return "AnnotationDeltaKind.months";
    case AnnotationDeltaKind::years:
      return "AnnotationDeltaKind.years";
    case AnnotationDeltaKind::yearsMonths:
      return "AnnotationDeltaKind.yearsMonths";
  }
  return "AnnotationDeltaKind.sameDay";
}

std::string toString(RootMemoStatus status) {
  switch (status) {
    case RootMemoStatus::active:
      return "RootMemoStatus.active";
    case RootMemoStatus::inTrash:
      return "RootMemoStatus.inTrash";
    case RootMemoStatus::missing:
      return "RootMemoStatus.missing";
  }
  return "RootMemoStatus.missing";
}

std::string AnnotationTimeline::resolveRootId(const std::vector<Memo>& active, const std::optional<Memo>& memo,
                                              std::string_view memoId, const std::vector<Memo>& trash) {
  return rootIdOf(findOpened(active, memo, memoId, trash), memoId);
}

AnnotationTimeline AnnotationTimeline::assemble(const std::vector<Memo>& active, const std::vector<Memo>& annotations,
                                                const std::optional<std::string>& highlightedId,
                                                const std::optional<Memo>& memo, std::string_view memoId,
                                                const std::vector<Memo>& trash) {
  AnnotationTimeline t;
  t.opened_ = findOpened(active, memo, memoId, trash);
  t.rootId_ = rootIdOf(t.opened_, memoId);
  t.highlightedId_ = highlightedId;

  // An active root counts only when it is not deleted; otherwise the search moves on to the trash,
  // where deletion is not checked.
  const auto activeRoot =
      std::find_if(active.begin(), active.end(), [&t](const Memo& m) { return m.id() == t.rootId_ && !m.isDeleted(); });
  if (activeRoot != active.end()) {
    t.root_ = *activeRoot;
    t.rootStatus_ = RootMemoStatus::active;
  } else if (const Memo* trashed = findById(t.rootId_, trash)) {
    t.root_ = *trashed;
    t.rootStatus_ = RootMemoStatus::inTrash;
  } else if (memo && memo->id() == t.rootId_ && !memo->isAnnotation() && !memo->isDeleted()) {
    // The lists have not arrived yet: the dot handed over stands in.
    t.root_ = *memo;
    t.rootStatus_ = RootMemoStatus::active;
  }

  // Deleted annotations are left out of the thread.
  for (const Memo& m : annotations) {
    if (!m.isDeleted()) t.annotations_.push_back(m);
  }
  // The handed-over memo is added when it is a live child of this root that the list does not
  // hold, so it shows even before the list includes it.
  if (memo && memo->parentId() == t.rootId_ && !memo->isDeleted() && findById(memo->id(), t.annotations_) == nullptr) {
    t.annotations_.push_back(*memo);
  }
  // Each sort time is parsed once, not at every comparison.
  std::vector<std::pair<DateTime, std::size_t>> order;
  order.reserve(t.annotations_.size());
  for (std::size_t i = 0; i < t.annotations_.size(); ++i) {
    order.emplace_back(t.annotations_[i].sortTime(), i);
  }
  // Ties on time are broken by id, which gives a total order, so the result does not depend on the
  // unstable std::sort.
  std::sort(order.begin(), order.end(), [&t](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return t.annotations_[a.second].id() < t.annotations_[b.second].id();
  });
  std::vector<Memo> sorted;
  sorted.reserve(order.size());
  // Memos are moved out by index into the new order. annotations_ is then replaced, so the
  // moved-from values are never read.
  for (const auto& [time, i] : order) sorted.push_back(std::move(t.annotations_[i]));
  t.annotations_ = std::move(sorted);
  return t;
}

// A memo with no annotations still counts as a thread when it was opened as an annotation.
bool AnnotationTimeline::isThread() const { return hasAnnotations() || (opened_ && opened_->isAnnotation()); }

std::vector<std::string> AnnotationTimeline::threadIds() const {
  // The root id always comes first, even when root_ is empty.
  std::vector<std::string> ids{rootId_};
  for (const Memo& m : annotations_) {
    if (std::find(ids.begin(), ids.end(), m.id()) == ids.end()) ids.push_back(m.id());
  }
  return ids;
}

std::optional<Memo> AnnotationTimeline::focusedMemo() const {
  const bool rootActive = rootStatus_ == RootMemoStatus::active;
  // Priority order: a highlighted root that is active, then a highlighted annotation, then the
  // active root, then the opened memo if it is not deleted, then the last annotation after
  // sorting.
  if (highlightedId_ && *highlightedId_ == rootId_ && rootActive) return root_;
  if (highlightedId_) {
    if (const Memo* m = findById(*highlightedId_, annotations_)) return *m;
  }
  if (rootActive) return root_;
  if (opened_ && !opened_->isDeleted()) return opened_;
  if (!annotations_.empty()) return annotations_.back();
  return std::nullopt;
}

std::optional<Memo> AnnotationTimeline::annotateTarget() const {
  // When the root is not active, the target falls back to focusedMemo. Without a focus it falls
  // back to root_, which may be a copy from the trash or empty.
  if (rootStatus_ == RootMemoStatus::active) return root_;
  if (std::optional<Memo> focused = focusedMemo()) return focused;
  return root_;
}

std::string AnnotationText::snippet(std::string_view text) {
  const std::u16string source = toUtf16(text);
  std::u16string folded;
  folded.reserve(source.size());
  bool inSpace = false;
  for (char16_t u : source) {
    // Each run of units that isEcmaSpace accepts becomes a single blank; blanks at either end are
    // trimmed afterwards.
    if (isEcmaSpace(u)) {
      if (!inSpace) folded.push_back(u' ');
      inSpace = true;
    } else {
      folded.push_back(u);
      inSpace = false;
    }
  }
  const std::u16string line = trim16(folded);
  if (line.empty()) return "";
  // Count code points: a character outside the Basic Multilingual Plane is one.
  std::size_t i = 0;
  std::size_t points = 0;
  // U16_FWD_1 steps over a surrogate pair as one code point, so i always ends on a code point
  // boundary. Example: 45 code points give the first 40 plus an ellipsis, while exactly 40 give
  // the line unchanged.
  while (i < line.size() && points < kSnippetCodePoints) {
    U16_FWD_1(line.data(), i, line.size());
    ++points;
  }
  if (i >= line.size()) return toUtf8(line);
  return toUtf8(std::u16string_view(line).substr(0, i)) + "\u2026";
}

}  // namespace velmor::connect
