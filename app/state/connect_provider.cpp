/*
 * Providers derived from the active-dots list: top tags, a tag index, lookup by id, the
 * annotations of a root, annotation counts and a related index. Most listen to
 * ActiveMemosProvider's changed signal through watchActive. When a store is open, the annotation
 * providers listen to the store's own providers instead. Each computes once in its constructor on
 * the UI thread. Later changes are recomputed either in place or on its worker_, which gets a
 * shared snapshot of the list. Every recompute runs inside kit::guarded, and each stored result is
 * followed by setValueState.
 */
#include "state/connect_provider.h"

#include <QDebug>
#include <QVariantMap>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "connect/annotations.h"
#include "connect/tags.h"
#include "kit/guard.h"
#include "kit/qt_text.h"

namespace velmor::app {

namespace {

// Reading the store before the data is open raises a logic error: that means
// "no store". Any other error passes on.
bool hasMemoStore() {
  try {
    // Called only to learn whether it throws; its result is discarded.
    memoStoreProvider();
    return true;
  } catch (const std::logic_error&) {
    return false;
  }
}

// The latest list the active-dots provider delivered; empty before its first.
const std::vector<Memo>& activeMemos() { return ProviderScope::current().get<ActiveMemosProvider>().value(); }

// The same list, shared, for a worker; a list not available yet (loading or
// failed) counts as empty.
std::shared_ptr<const std::vector<Memo>> activeShared() {
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  // While the list is loading or has failed, workers get an empty list rather than a null pointer.
  return active.hasValue() ? active.shared() : std::make_shared<const std::vector<Memo>>();
}

ActiveMemosProvider& watchActive(QObject* receiver, std::function<void()> recompute) {
  ActiveMemosProvider& active = ProviderScope::current().get<ActiveMemosProvider>();
  // The receiver is the connection's context, so the connection ends when the receiver is
  // destroyed; the provider is returned for callers that also read from it.
  QObject::connect(&active, &Provider::changed, receiver, std::move(recompute));
  return active;
}

// Recomputations run from change signals inside the event loop: a failure is
// printed (kit::guarded) and the previous value kept.

}  // namespace

// ---------------------------------------------------------------------------

TopTagsProvider::TopTagsProvider(ProviderToken, QObject* parent) : Provider(parent) {
  watchActive(this, [this] { recompute(); });
  // The first ranking is synchronous, so tags exist before any change arrives.
  rankNow();
}

void TopTagsProvider::setClock(Clock clock) {
  clock_ = std::move(clock);
  // A new clock changes "now", so the ranking is redone at once on this thread.
  rankNow();
}

void TopTagsProvider::rankNow() {
  kit::guarded("Providers", "topTags", [this] { setTags(connect::Tags::topTags(activeMemos(), clock_())); });
}

void TopTagsProvider::recompute() {
  kit::guarded("Providers", "topTags", [this] {
    // "Now" is read here: the clock belongs to the UI thread.
    const std::int64_t now = clock_();
    // The list is captured as a shared pointer, so the worker keeps the snapshot it was given even
    // if the active list changes meanwhile.
    worker_.start([list = activeShared(), now] { return connect::Tags::topTags(*list, now); });
  });
}

void TopTagsProvider::setTags(std::vector<std::u16string> tags) {
  tags_ = std::move(tags);
  setValueState();
}

QStringList TopTagsProvider::tags() const {
  QStringList out;
  out.reserve(static_cast<qsizetype>(tags_.size()));
  for (const auto& t : tags_) out.append(kit::qstr(t));
  return out;
}

// ---------------------------------------------------------------------------

TagIndexProvider::TagIndexProvider(ProviderToken, QObject* parent) : Provider(parent) {
  watchActive(this, [this] { recompute(); });
  // The first index is built here, synchronously; later changes go to the worker.
  kit::guarded("Providers", "tagIndex", [this] { setIndex(connect::TagIndex::fromMemos(activeMemos())); });
}

void TagIndexProvider::recompute() {
  kit::guarded("Providers", "tagIndex",
               [this] { worker_.start([list = activeShared()] { return connect::TagIndex::fromMemos(*list); }); });
}

void TagIndexProvider::setIndex(connect::TagIndex index) {
  index_ = std::move(index);
  setValueState();
}

QVariantList TagIndexProvider::suggest(const QString& query, bool isComposing) const {
  QVariantList out;
  kit::guarded("TagIndex", "suggest", [&] {
    // Each suggestion becomes a map with tag, matchStart, matchEnd and isNew. A failure is
    // printed, and the entries appended before it are returned.
    for (const connect::TagSuggestion& s : index_.suggest(query.toStdU16String(), isComposing)) {
      out.append(QVariantMap{
          {"tag", kit::qstr(s.tag)}, {"matchStart", s.matchStart}, {"matchEnd", s.matchEnd}, {"isNew", s.isNew}});
    }
  });
  return out;
}

// ---------------------------------------------------------------------------

SupportsAnnotationsProvider::SupportsAnnotationsProvider(ProviderToken, QObject* parent) : Provider(parent) {
  // Read once at construction; with no open store the answer is true.
  value_ = hasMemoStore() ? memoStoreProvider().supportsAnnotations() : true;
  setValueState();
}

// ---------------------------------------------------------------------------

MemoByIdProvider::MemoByIdProvider(ProviderToken, QObject* parent) : Provider(parent) {
  watchActive(this, [this] { recompute(); });
  recompute();
}

namespace {

// The dots to index: the active list, then those read beside its first
// screenful.
std::vector<const Memo*> dotsToIndex(const std::vector<Memo>& active, const std::vector<Memo>& beside) {
  // The result holds pointers into both vectors, not copies: active entries first, then those
  // beside the head.
  std::vector<const Memo*> dots(active.size() + beside.size());
  for (std::size_t i = 0; i < active.size(); ++i) dots[i] = &active[i];
  for (std::size_t i = 0; i < beside.size(); ++i) dots[active.size() + i] = &beside[i];
  return dots;
}

}  // namespace

void MemoByIdProvider::recompute() {
  kit::guarded("Providers", "memoById", [this] {
    auto& provider = ProviderScope::current().get<ActiveMemosProvider>();
    // generation_ takes the provider's current generation; seen keeps the one this index last
    // reflected.
    const std::uint64_t seen = std::exchange(generation_, provider.generation());
    // Rows just written: only they are looked at.
    if (provider.steps() && generation_ == seen + 1 &&
        index_.follow(*provider.steps(), [](const Memo&) { return true; })) {
      setValueState();
      return;
    }
    // Lists shorter than kIndexOnWorkerFrom are indexed here, synchronously.
    if (provider.value().size() < kIndexOnWorkerFrom) {
      updateHere();
      return;
    }
    // A long list: indexed anew on the worker, whose index then follows
    // what changed meanwhile.
    asked_ = generation_;
    worker_.start([list = activeShared(), beside = provider.besideHead(), generation = generation_] {
      auto index = std::make_shared<DotIndex>();
      index->update(dotsToIndex(*list, beside));
      return Made{std::move(index), generation};
    });
  });
}

void MemoByIdProvider::updateHere() {
  auto& provider = ProviderScope::current().get<ActiveMemosProvider>();
  index_.update(dotsToIndex(provider.value(), provider.besideHead()));
  setValueState();
}

void MemoByIdProvider::take(Made made) {
  // A newer list is on its way to the worker.
  if (made.generation != asked_) return;
  kit::guarded("Providers", "memoById", [&] {
    // The replaced index is wrapped in a shared pointer and given to worker_.releaseOnWorker.
    auto old = std::make_shared<DotIndex>(std::exchange(index_, std::move(*made.index)));
    worker_.releaseOnWorker(std::move(old));
    // Changes that came while it was made.
    if (made.generation != generation_) {
      updateHere();
    } else {
      setValueState();
    }
  });
}

bool MemoByIdProvider::contains(const QString& id) const { return find(id.toStdString()) != nullptr; }

QString MemoByIdProvider::contentOf(const QString& id) const {
  const Memo* m = find(id.toStdString());
  // An unknown id yields an empty QString, as do the other lookups.
  return m ? QString::fromStdString(m->content()) : QString();
}

QString MemoByIdProvider::snippetOf(const QString& id) const {
  const Memo* m = find(id.toStdString());
  if (!m) return QString();
  // A failure while making the snippet is printed and gives an empty QString.
  return kit::guardedOr("MemoById", "snippet", QString(),
                        [&] { return kit::qstr(connect::AnnotationText::snippet(m->content())); });
}

// ---------------------------------------------------------------------------

EffectiveAnnotationsOfProvider::EffectiveAnnotationsOfProvider(std::string rootId, QObject* parent)
    : Provider(parent), rootId_(std::move(rootId)), withStore_(hasMemoStore()) {
  // With a store, the list comes from the store's provider for this root, owned through
  // storeSource_. Without one, it is filtered from the active list.
  if (withStore_) {
    storeSource_ = annotationsOfProvider(rootId_);
    source_ = storeSource_.get();
    connect(storeSource_.get(), &Provider::changed, this, [this] { recompute(); });
  } else {
    ActiveMemosProvider& active = watchActive(this, [this] { recompute(); });
    source_ = &active;
  }
  recompute();
}

void EffectiveAnnotationsOfProvider::recompute() {
  kit::guarded("Providers", "effectiveAnnotationsOf", [this] {
    if (!source_) return;
    if (withStore_) {
      // The store's list is taken as given, without filtering or sorting.
      annotations_ = source_->value();
    } else {
      std::vector<Memo> list;
      for (const Memo& m : source_->value()) {
        // Keeps only non-deleted dots whose parent is rootId_, then sorts them by ascending
        // sortTime. stable_sort keeps the active list's order for equal times.
        if (m.parentId() == rootId_ && !m.isDeleted()) list.push_back(m);
      }
      std::stable_sort(list.begin(), list.end(),
                       [](const Memo& a, const Memo& b) { return a.sortTime() < b.sortTime(); });
      annotations_ = std::move(list);
    }
    setValueState();
  });
}

std::shared_ptr<EffectiveAnnotationsOfProvider> effectiveAnnotationsOfProvider(const std::string& rootId) {
  // The provider comes from the family, keyed by rootId.
  return ProviderScope::current().get<EffectiveAnnotationsOfFamily>().watch(rootId);
}

// ---------------------------------------------------------------------------

EffectiveAnnotationCountsProvider::EffectiveAnnotationCountsProvider(ProviderToken, QObject* parent)
    : Provider(parent), withStore_(hasMemoStore()) {
  if (withStore_) {
    auto& counts = ProviderScope::current().get<AnnotationCountsProvider>();
    connect(&counts, &Provider::changed, this, [this] { recompute(); });
  } else {
    watchActive(this, [this] { recompute(); });
  }
  recompute();
}

const std::map<std::string, std::int64_t>& EffectiveAnnotationCountsProvider::value() const {
  // With the store, the counts are read through the pointer each time; otherwise the locally
  // counted map is used.
  return storeCounts_ ? storeCounts_->value() : counts_;
}

void EffectiveAnnotationCountsProvider::recompute() {
  kit::guarded("Providers", "effectiveAnnotationCounts", [this] {
    if (withStore_) {
      // The store's counts are read where they are (no copy).
      storeCounts_ = &ProviderScope::current().get<AnnotationCountsProvider>();
    } else {
      std::map<std::string, std::int64_t> counts;
      for (const Memo& m : activeMemos()) {
        // Each non-deleted annotation adds one under its parent's id.
        if (m.isAnnotation() && !m.isDeleted()) ++counts[*m.parentId()];
      }
      counts_ = std::move(counts);
    }
    setValueState();
  });
}

int EffectiveAnnotationCountsProvider::countFor(const QString& rootId) const {
  const auto& counts = value();
  auto it = counts.find(rootId.toStdString());
  // A root with no entry counts 0; the count is narrowed to int.
  return it == counts.end() ? 0 : static_cast<int>(it->second);
}

RelatedIndexProvider::RelatedIndexProvider(ProviderToken, QObject* parent) : Provider(parent) {
  watchActive(this, [this] { recompute(); });
  // The first index is built synchronously, with no earlier index to take from.
  kit::guarded("Providers", "relatedIndex",
               [this] { setIndex(std::make_shared<const connect::RelatedIndex>(activeMemos())); });
}

void RelatedIndexProvider::recompute() {
  kit::guarded("Providers", "relatedIndex", [this] {
    // What did not change is taken over from the index of the list before.
    worker_.start([list = activeShared(), previous = index_] {
      return std::make_shared<const connect::RelatedIndex>(*list, previous.get());
    });
  });
}

void RelatedIndexProvider::setIndex(Index index) {
  // The replaced index goes to worker_.releaseOnWorker.
  worker_.releaseOnWorker(std::exchange(index_, std::move(index)));
  setValueState();
}

const connect::RelatedIndex& RelatedIndexProvider::value() const {
  // Before the first index exists, callers get this empty index instead of a null.
  static const connect::RelatedIndex none;
  return index_ ? *index_ : none;
}

}  // namespace velmor::app
