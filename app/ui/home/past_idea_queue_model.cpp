/*
 * Keeps the past-dot carousel's pages as a queue of dot copies, with a vector of 32-bit id hashes
 * held in step with it and a DotIndex (index_) of the root dots as they are now. setMemos()
 * shuffles a fresh queue through shuffle() and takeWhole() when the queue is empty, and otherwise
 * updates index_ and hands its changes to repair(). setFirstScreenful() starts a queue from part
 * of the roots, and a later takeWhole() merges the shuffle of every root behind the cards already
 * seen. pageChanged() appends the card just left behind, so the queue grows as the user pages.
 * Rows read their dot from index_ by id, so a queued copy only stands for its id.
 */
#include "ui/home/past_idea_queue_model.h"

#include <QDebug>

#include <algorithm>
#include <functional>
#include <random>
#include <unordered_set>

#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "kit/room_to_grow.h"
#include "l10n/intl/messages_all.h"
#include "state/memo_variant.h"
#include "util/date_format.h"

namespace velmor::app {

// Every change of rows, row data or the page on screen re-announces pagesChanged, so QML rereads
// `current` and `next`.
PastIdeaQueueModel::PastIdeaQueueModel(QObject* parent) : QAbstractListModel(parent) {
  connect(this, &QAbstractItemModel::modelReset, this, &PastIdeaQueueModel::pagesChanged);
  connect(this, &QAbstractItemModel::rowsInserted, this, &PastIdeaQueueModel::pagesChanged);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &PastIdeaQueueModel::pagesChanged);
  connect(this, &QAbstractItemModel::dataChanged, this, &PastIdeaQueueModel::pagesChanged);
  connect(this, &PastIdeaQueueModel::currentPageChanged, this, &PastIdeaQueueModel::pagesChanged);
}

// Keys each role's value by its role name; an out-of-range page, or a queued id that has left
// index_, gives an empty map.
QVariantMap PastIdeaQueueModel::get(int page) const {
  QVariantMap out;
  if (!memoAt(page)) return out;
  const auto names = roleNames();
  for (auto it = names.begin(); it != names.end(); ++it) {
    out.insert(QString::fromUtf8(it.value()), data(index(page), it.key()));
  }
  return out;
}

// Pointers into `roots` are valid only while this call runs, which is all the pointer overload
// needs.
void PastIdeaQueueModel::setMemos(const std::vector<Memo>& roots) {
  std::vector<const Memo*> list(roots.size());
  for (std::size_t i = 0; i < roots.size(); ++i) list[i] = &roots[i];
  setMemos(list);
}

// One id per entry, so an id queued more than once appears more than once.
std::vector<std::string> PastIdeaQueueModel::queue() const {
  std::vector<std::string> ids;
  ids.reserve(queue_.size());
  for (const Memo& m : queue_) ids.push_back(m.id());
  return ids;
}

namespace {

// std::hash cut to 32 bits can collide, so a matching hash only narrows the search; the callers
// still compare the ids themselves.
std::uint32_t idHash(std::string_view id) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(id)); }

}  // namespace

void PastIdeaQueueModel::rehash() {
  queueHashes_.clear();
  queueHashes_.reserve(queue_.capacity());
  for (const Memo& m : queue_) queueHashes_.push_back(idHash(m.id()));
}

// Walks from the last row to the first, so erasing a row never shifts a row still to be visited.
// `current` drops by one for each row removed before it: page 5 with rows 1 and 3 removed ends on
// page 3. Removing the row at `current` leaves it as it is, so the next card takes that page.
void PastIdeaQueueModel::removeRows(const std::function<bool(const std::string& id)>& gone, int& current,
                                    const std::vector<std::uint32_t>* hashes) {
  for (int row = count() - 1; row >= 0; --row) {
    const auto at = static_cast<std::size_t>(row);
    // `hashes` must be sorted. A row whose hash is not among them is skipped without comparing its
    // id string.
    if (hashes && !std::binary_search(hashes->begin(), hashes->end(), queueHashes_[at])) continue;
    if (!gone(queue_[at].id())) continue;
    beginRemoveRows({}, row, row);
    queue_.erase(queue_.begin() + row);
    queueHashes_.erase(queueHashes_.begin() + row);
    endRemoveRows();
    if (row < current) --current;
  }
}

// The roots in their order, each id once.
std::vector<Memo> PastIdeaQueueModel::ordered(const std::vector<const Memo*>& roots) {
  std::vector<Memo> order;
  std::unordered_set<std::string_view> seen;
  for (const Memo* m : roots) {
    if (seen.insert(m->id()).second) order.push_back(*m);
  }
  return order;
}

// When the index holds as many dots as `roots`, no id repeats and the roots are copied as they
// are; otherwise ordered() keeps the first copy of each id. The shuffle is seeded, so the same
// seed and roots give the same order with the same standard library.
PastIdeaQueueModel::Shuffled PastIdeaQueueModel::shuffle(const std::vector<const Memo*>& roots, std::uint64_t seed) {
  Shuffled out;
  out.index.update(roots);
  if (out.index.size() == roots.size()) {
    kit::makeRoomToGrow(out.order, roots.size());
    for (const Memo* m : roots) out.order.push_back(*m);
  } else {
    out.order = ordered(roots);  // a repeated id stands once
  }
  std::mt19937_64 random(seed);
  std::shuffle(out.order.begin(), out.order.end(), random);
  out.hashes.reserve(out.order.capacity());
  for (const Memo& m : out.order) out.hashes.push_back(idHash(m.id()));
  return out;
}

// Starts on page 0 with one model reset; countChanged fires only when the size differs from
// before.
void PastIdeaQueueModel::startQueue(std::vector<Memo> order, std::vector<std::uint32_t> hashes) {
  const int before = count();
  beginResetModel();
  queue_ = std::move(order);
  queueHashes_ = std::move(hashes);
  endResetModel();
  if (currentPage_ != 0) {
    currentPage_ = 0;
    emit currentPageChanged();
  }
  if (before != count()) emit countChanged();
}

// An empty queue goes through takeWhole(), which sees the empty queue, starts afresh and marks the
// queue whole.
void PastIdeaQueueModel::setMemos(const std::vector<const Memo*>& roots) {
  if (queue_.empty()) {
    // First appearance (or no dots last time): a fresh order.
    takeWhole(shuffle(roots, nextSeed()));
    return;
  }
  repair(index_.update(roots), roots);
}

// The index is updated even when a queue already exists, so repair() and memoAt() see the current
// roots.
void PastIdeaQueueModel::setFirstScreenful(const std::vector<const Memo*>& roots, std::string_view first) {
  const DotIndex::Changes changes = index_.update(roots);
  if (!queue_.empty()) {
    repair(changes, roots);
    return;
  }
  std::vector<Memo> order = ordered(roots);
  std::mt19937_64 random(nextSeed());
  std::shuffle(order.begin(), order.end(), random);
  // When `first` is not among the roots, the shuffled order is left as it is.
  const auto front = std::find_if(order.begin(), order.end(), [&](const Memo& m) { return m.id() == first; });
  if (front != order.end()) std::iter_swap(order.begin(), front);
  std::vector<std::uint32_t> hashes;
  hashes.reserve(order.size());
  for (const Memo& m : order) hashes.push_back(idHash(m.id()));
  // Marks the queue as made from part of the roots, so a later takeWhole() keeps the cards already
  // seen.
  whole_ = false;
  startQueue(std::move(order), std::move(hashes));
}

void PastIdeaQueueModel::takeWhole(Shuffled whole) {
  index_ = std::move(whole.index);
  if (queue_.empty()) {
    whole_ = true;
    startQueue(std::move(whole.order), std::move(whole.hashes));
    return;
  }
  // The cards seen so far stay where they are, and the next one while it
  // slides in; a root gone meanwhile leaves. The next card at rest shows
  // only its edge, so every card after the one on screen comes from the
  // shuffle of every root.
  const std::size_t page = static_cast<std::size_t>(std::max(currentPage_, 0));
  // Keeps the pages up to the one on screen, plus the next while it is in view. On page 3 that is
  // 5 entries with the next card in view and 4 without, at most the queue's size.
  const std::size_t keep = std::min(queue_.size(), page + (nextInView_ ? 2 : 1));
  std::vector<Memo> queue;
  std::vector<std::uint32_t> hashes;
  kit::makeRoomToGrow(queue, whole.order.size() + 2 * page + 2);
  hashes.reserve(queue.capacity());
  int current = currentPage_;
  for (std::size_t i = 0; i < keep; ++i) {
    // A kept entry whose id is no longer indexed is dropped; one before the page moves the page
    // back by one, so page 3 with entry 1 gone becomes page 2.
    if (!index_.find(queue_[i].id())) {
      if (i < page) --current;
      continue;
    }
    queue.push_back(queue_[i]);
    hashes.push_back(queueHashes_[i]);
  }
  const std::size_t kept = queue.size();
  // A sorted copy of the kept hashes rules out most roots with one binary search. Only on a hash
  // match is the id compared against the kept entries, so a collision never drops a root that was
  // not kept.
  std::vector<std::uint32_t> keptHashes(hashes.begin(), hashes.end());
  std::sort(keptHashes.begin(), keptHashes.end());
  for (std::size_t i = 0; i < whole.order.size(); ++i) {
    const std::uint32_t h = whole.hashes[i];
    if (std::binary_search(keptHashes.begin(), keptHashes.end(), h) &&
        std::any_of(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(kept),
                    [&](const Memo& m) { return sameId(m, whole.order[i]); })) {
      continue;
    }
    queue.push_back(std::move(whole.order[i]));
    hashes.push_back(h);
  }
  // The cards left behind come back after all the others.
  for (std::size_t i = 0; i < std::min(page, kept); ++i) {
    Memo again = queue[i];
    const std::uint32_t h = hashes[i];
    queue.push_back(std::move(again));
    hashes.push_back(h);
  }
  const int before = count();
  beginResetModel();
  queue_ = std::move(queue);
  queueHashes_ = std::move(hashes);
  endResetModel();
  whole_ = true;
  if (before != count()) emit countChanged();
  // Clamped into the new rows; 0 when the queue is empty.
  current = std::clamp(current, 0, std::max(0, count() - 1));
  if (current != currentPage_) {
    currentPage_ = current;
    emit currentPageChanged();
  }
}

// Counts only dots that are not annotations. Without a queue, or when the index cannot follow the
// steps, it returns false and the caller passes the roots instead.
bool PastIdeaQueueModel::follow(const std::vector<ListStep>& steps) {
  if (queue_.empty()) return false;
  const std::optional<DotIndex::Changes> changes =
      index_.follow(steps, [](const Memo& m) { return !m.isAnnotation(); });
  if (!changes) return false;
  // Passes no roots, so repair() relies on the change lists.
  repair(*changes, {});
  return true;
}

void PastIdeaQueueModel::repair(const DotIndex::Changes& changes, const std::vector<const Memo*>& roots) {
  // Repair, never reshuffle: gone ids leave (every occurrence), new ids
  // join at the end.
  const int before = count();
  int current = currentPage_;
  std::vector<Memo> fresh;
  // After a full re-index, every entry whose id has left index_ is removed, and each root not yet
  // queued is appended in the roots' order, unshuffled.
  if (changes.rebuilt) {
    removeRows([&](const std::string& id) { return index_.find(id) == nullptr; }, current);
    std::unordered_set<std::string_view> queued;
    for (const Memo& m : queue_) queued.insert(m.id());
    for (auto& m : ordered(roots)) {
      if (!queued.count(m.id())) fresh.push_back(std::move(m));
    }
  } else {
    // The queue held exactly the ids before: the gone ones leave, the
    // added ones are the fresh ones.
    if (!changes.gone.empty()) {
      std::vector<std::string_view> gone;
      std::vector<std::uint32_t> hashes;
      for (const Memo& m : changes.gone) {
        gone.emplace_back(m.id());
        hashes.push_back(idHash(m.id()));
      }
      std::sort(hashes.begin(), hashes.end());
      std::unordered_set<std::string_view> goneSet;
      // Past 8 gone ids a hash set answers each row's question; for fewer, a linear scan of the
      // list is used.
      if (gone.size() > 8) goneSet.insert(gone.begin(), gone.end());
      removeRows(
          [&](const std::string& id) {
            return goneSet.empty() ? std::find(gone.begin(), gone.end(), std::string_view(id)) != gone.end()
                                   : goneSet.count(id) > 0;
          },
          current, &hashes);
    }
    fresh.reserve(changes.added.size());
    for (const Memo* m : changes.added) fresh.push_back(*m);
  }
  // All new ids go at the end in one insertion, so no page before them moves.
  if (!fresh.empty()) {
    beginInsertRows({}, count(), count() + static_cast<int>(fresh.size()) - 1);
    kit::makeRoomToGrow(queue_, fresh.size());
    kit::makeRoomToGrow(queueHashes_, fresh.size());
    for (const Memo& m : fresh) queueHashes_.push_back(idHash(m.id()));
    queue_.insert(queue_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    endInsertRows();
  }
  // data() reads each dot from index_, so any row may now show changed content even if its id
  // stayed.
  if (count() > 0) emit dataChanged(index(0), index(count() - 1));
  if (before != count()) emit countChanged();
  current = std::clamp(current, 0, std::max(0, count() - 1));
  if (current != currentPage_) {
    currentPage_ = current;
    emit currentPageChanged();
  }
}

// Clears the flags as well, so the next setMemos() finds an empty queue and shuffles anew.
void PastIdeaQueueModel::reset() {
  const int before = count();
  beginResetModel();
  queue_.clear();
  queueHashes_.clear();
  index_.clear();
  endResetModel();
  whole_ = false;
  nextInView_ = false;
  itemOpen_ = false;
  silentPageChange_ = false;
  currentPage_ = 0;
  if (before != count()) emit countChanged();
}

void PastIdeaQueueModel::annotationCountsChanged() {
  if (count() > 0) emit dataChanged(index(0), index(count() - 1), {AnnotationCountRole});
}

void PastIdeaQueueModel::setLocale(const Locale& locale) {
  locale_ = locale;
  if (count() > 0) emit dataChanged(index(0), index(count() - 1), {DateLabelRole});
}

void PastIdeaQueueModel::setItemOpen(bool open) {
  if (itemOpen_ == open) return;
  itemOpen_ = open;
  emit itemOpenChanged();
}

// Any settle on page p > 0, also a move back, appends a copy of entry p−1. On A B C, settling on
// page 1 gives A B C A. The silent flag covers one page change only.
void PastIdeaQueueModel::pageChanged(int page) {
  if (!silentPageChange_) DSHaptics::light();
  if (page > 0 && page - 1 < count()) {
    const int at = count();
    beginInsertRows({}, at, at);
    queue_.push_back(queue_[static_cast<std::size_t>(page - 1)]);
    queueHashes_.push_back(queueHashes_[static_cast<std::size_t>(page - 1)]);
    endInsertRows();
    emit countChanged();
  }
  silentPageChange_ = false;
  // A page outside the rows leaves currentPage untouched.
  if (page != currentPage_ && page >= 0 && page < count()) {
    currentPage_ = page;
    emit currentPageChanged();
  }
}

// Plays the haptic for the delete now; the page change that follows plays none.
void PastIdeaQueueModel::beginDelete() {
  silentPageChange_ = true;
  DSHaptics::light();
}

QString PastIdeaQueueModel::creationLabel(const Memo& memo, const Locale& locale) {
  const S s;
  const auto created = Stamp::parse(memo.createTime());
  std::string date;
  const auto& lang = locale.languageCode;
  // For these three languages the date uses the catalogue's default locale with a numeric pattern;
  // every other language uses its own formatting locale.
  if (lang == "zh" || lang == "ja" || lang == "ko") {
    date = DSDateFormat::withPattern(intl::defaultLocale(), "yyyy.MM.dd HH:mm", created);
  } else {
    date = DSDateFormat::withPattern(DSDateFormat::intlLocale(locale), "MMM dd, yyyy HH:mm", created);
  }
  return kit::qstr(s.home_past_today()) + QStringLiteral(" · ") + kit::qstr(date);
}

// Returns the dot as index_ holds it now, not the queued copy, or null once its id has left the
// index.
const Memo* PastIdeaQueueModel::memoAt(int row) const {
  if (row < 0 || row >= count()) return nullptr;
  return index_.find(queue_[static_cast<std::size_t>(row)].id());
}

int PastIdeaQueueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant PastIdeaQueueModel::data(const QModelIndex& index, int role) const {
  const Memo* memo = index.isValid() ? memoAt(index.row()) : nullptr;
  if (!memo) return {};
  switch (role) {
    case DateLabelRole:
      // A failure while formatting the label yields an empty string instead of an error.
      return kit::guardedOr("PastIdeaCarousel", "date label", QString(), [&] { return creationLabel(*memo, locale_); });
    case AnnotationCountRole:
      // Gives 0 until the owner has set annotationCountOf.
      return annotationCountOf ? annotationCountOf(memo->id()) : 0;
    default:
      return memoRoleData(*memo, role);
  }
}

// The shared dot roles plus the carousel's two own roles.
QHash<int, QByteArray> PastIdeaQueueModel::roleNames() const {
  auto names = memoRoleNames();
  names.insert(DateLabelRole, "dateLabel");
  names.insert(AnnotationCountRole, "annotationCount");
  return names;
}

}  // namespace velmor::app
