#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "velmor_data/memo.h"

namespace velmor::connect {

enum class AnnotationDeltaKind { sameDay, days, weeks, months, years, yearsMonths };

// The calendar distance between a root dot and its annotation, in local dates.
struct AnnotationDelta {
  AnnotationDeltaKind kind = AnnotationDeltaKind::sameDay;
  int amount = 0;           // days, weeks, months or years; the years of yearsMonths
  int remainderMonths = 0;  // the months of yearsMonths

  static AnnotationDelta sameDay() { return {}; }
  static AnnotationDelta days(int n) { return {AnnotationDeltaKind::days, n, 0}; }
  static AnnotationDelta weeks(int n) { return {AnnotationDeltaKind::weeks, n, 0}; }
  static AnnotationDelta months(int n) { return {AnnotationDeltaKind::months, n, 0}; }
  static AnnotationDelta years(int n) { return {AnnotationDeltaKind::years, n, 0}; }
  static AnnotationDelta yearsMonths(int y, int m) { return {AnnotationDeltaKind::yearsMonths, y, m}; }

  static AnnotationDelta between(const DateTime& from, const DateTime& to);

  std::string toString() const;  // "AnnotationDelta.days(3)", ...
  friend bool operator==(const AnnotationDelta&, const AnnotationDelta&) = default;
  std::size_t hash() const;
};

std::string toString(AnnotationDeltaKind kind);  // "AnnotationDeltaKind.weeks"

enum class RootMemoStatus { active, inTrash, missing };

std::string toString(RootMemoStatus status);  // "RootMemoStatus.inTrash"

// The thread of one opened dot as the detail screen shows it. Built only by
// `assemble`; the derived values are computed on each call.
class AnnotationTimeline {
 public:
  // The root of the thread `memoId` belongs to: the opened dot's parent when
  // it is an annotation, else `memoId` itself.
  static std::string resolveRootId(const std::vector<Memo>& active, const std::optional<Memo>& memo,
                                   std::string_view memoId, const std::vector<Memo>& trash);

  // `annotations`: the thread's annotations as the store lists them (empty
  // when annotations are not supported); `memo`: the dot the screen was
  // handed, which stands in while the lists have not arrived yet.
  static AnnotationTimeline assemble(const std::vector<Memo>& active, const std::vector<Memo>& annotations,
                                     const std::optional<std::string>& highlightedId, const std::optional<Memo>& memo,
                                     std::string_view memoId, const std::vector<Memo>& trash);

  const std::string& rootId() const { return rootId_; }
  const std::optional<Memo>& root() const { return root_; }
  RootMemoStatus rootStatus() const { return rootStatus_; }
  const std::vector<Memo>& annotations() const { return annotations_; }
  const std::optional<std::string>& highlightedId() const { return highlightedId_; }
  const std::optional<Memo>& opened() const { return opened_; }

  bool hasAnnotations() const { return !annotations_.empty(); }
  bool isThread() const;
  // The root id, then every annotation id; no repeats.
  std::vector<std::string> threadIds() const;
  std::optional<Memo> focusedMemo() const;
  // The dot a new annotation is written on (the store attaches it to its root).
  std::optional<Memo> annotateTarget() const;

 private:
  AnnotationTimeline() = default;

  std::string rootId_;
  std::optional<Memo> root_;
  RootMemoStatus rootStatus_ = RootMemoStatus::missing;
  std::vector<Memo> annotations_;
  std::optional<std::string> highlightedId_;
  std::optional<Memo> opened_;
};

class AnnotationText {
 public:
  AnnotationText() = delete;

  static constexpr std::size_t kSnippetCodePoints = 40;

  // A one-line quote: white space runs folded to one blank, trimmed, at most
  // 40 code points, then "…".
  static std::string snippet(std::string_view text);
};

}  // namespace velmor::connect

template <>
struct std::hash<velmor::connect::AnnotationDelta> {
  std::size_t operator()(const velmor::connect::AnnotationDelta& d) const { return d.hash(); }
};
