#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/date_time.h"
#include "connect/related_index.h"
#include "connect/tag_index.h"
#include "kit/provider_scope.h"
#include "state/dot_index.h"
#include "state/list_worker.h"
#include "state/provider.h"
#include "state/store_providers.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The providers derived from the active dots: tags, the tag index and the
// annotation data the screens read. Each is always in the value state: while
// what it derives from has no value yet (loading, or failed before its first
// value) it holds an empty value, so no error reaches the screens this way.

// The most relevant tags of the active dots, for the search screen's chips.
// Ranked at once when the provider is made and when its clock is set; after
// a change of the active dots it is ranked again on a worker (at 100,000
// dots that takes longer than a frame) and replaced when done.
class TopTagsProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(TopTagsProvider)
  QML_SINGLETON
  Q_PROPERTY(QStringList tags READ tags NOTIFY changed)

 public:
  explicit TopTagsProvider(ProviderToken, QObject* parent = nullptr);
  static TopTagsProvider* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<TopTagsProvider>(); }

  const std::vector<std::u16string>& value() const { return tags_; }
  QStringList tags() const;
  // The ranking fades with age, so "now" comes from a clock (tests set one).
  void setClock(Clock clock);

 private:
  void rankNow();
  void recompute();
  void setTags(std::vector<std::u16string> tags);
  Clock clock_ = systemClock();
  std::vector<std::u16string> tags_;
  ListWorker<std::vector<std::u16string>> worker_{
      this, "Providers", [this](std::vector<std::u16string> tags) { setTags(std::move(tags)); }};
};

// The tag index of the active dots, shared by every editor's suggestion strip.
// Made at once when the provider is made; after a change of the active dots
// it is made again on a worker (at 100,000 dots that takes longer than a
// frame) and replaced when done.
class TagIndexProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(TagIndexProvider)
  QML_SINGLETON
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit TagIndexProvider(ProviderToken, QObject* parent = nullptr);
  static TagIndexProvider* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<TagIndexProvider>(); }

  const connect::TagIndex& value() const { return index_; }
  int count() const { return static_cast<int>(index_.entries().size()); }
  // Suggestions as maps {tag, matchStart, matchEnd, isNew}.
  Q_INVOKABLE QVariantList suggest(const QString& query, bool isComposing) const;

 protected:
  // Replaces the index (a test's provider, put into the container, holds a
  // fixed one) and announces the change.
  void setIndex(connect::TagIndex index);

 private:
  void recompute();
  connect::TagIndex index_;
  ListWorker<connect::TagIndex> worker_{this, "Providers",
                                        [this](connect::TagIndex index) { setIndex(std::move(index)); }};
};

// Whether the open table has the column "parentId"; true when no store is open.
class SupportsAnnotationsProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(SupportsAnnotationsProvider)
  QML_SINGLETON
  Q_PROPERTY(bool supportsAnnotations READ value NOTIFY changed)

 public:
  explicit SupportsAnnotationsProvider(ProviderToken, QObject* parent = nullptr);
  static SupportsAnnotationsProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<SupportsAnnotationsProvider>();
  }
  bool value() const { return value_; }

 private:
  bool value_ = true;
};

// Every active dot under its id (a later duplicate id replaces the earlier dot),
// and, while only the first screenful is in, the dots read beside it (the
// roots its annotations quote). A change whose rows were patched in patches
// the index where the list changed; a list read anew is indexed again, on a
// worker when it is long (until then the index before answers).
class MemoByIdProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(MemoByIdProvider)
  QML_SINGLETON
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit MemoByIdProvider(ProviderToken, QObject* parent = nullptr);
  static MemoByIdProvider* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<MemoByIdProvider>(); }

  const Memo* find(std::string_view id) const { return index_.find(id); }
  int count() const { return static_cast<int>(index_.size()); }

  Q_INVOKABLE bool contains(const QString& id) const;
  Q_INVOKABLE QString contentOf(const QString& id) const;  // "" when absent
  // The one-line quote of the dot (annotation cards quote their root).
  Q_INVOKABLE QString snippetOf(const QString& id) const;

  // A list read anew of this many dots or more is indexed on the worker.
  static constexpr std::size_t kIndexOnWorkerFrom = 4096;

 private:
  struct Made {
    std::shared_ptr<DotIndex> index;
    std::uint64_t generation;  // of the list it was made from
  };
  void recompute();
  void updateHere();
  void take(Made made);
  DotIndex index_;
  std::uint64_t generation_ = 0;  // of the active list indexed
  std::uint64_t asked_ = 0;       // of the list last handed to the worker
  ListWorker<Made> worker_{this, "Providers", [this](Made made) { take(std::move(made)); }};
};

// The annotations of one root outside the Trash, oldest first: the store's
// list, or, without a store, computed from the active dots. Members are made
// per root id and released when the last holder lets go.
class EffectiveAnnotationsOfProvider : public Provider {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit EffectiveAnnotationsOfProvider(std::string rootId, QObject* parent = nullptr);

  const std::string& rootId() const { return rootId_; }
  const std::vector<Memo>& value() const { return annotations_; }
  int count() const { return static_cast<int>(annotations_.size()); }

 private:
  void recompute();
  std::string rootId_;
  bool withStore_ = false;
  std::shared_ptr<AnnotationsOfProvider> storeSource_;  // held while this member lives
  QPointer<MemoListProvider> source_;
  std::vector<Memo> annotations_;
};

using EffectiveAnnotationsOfFamily = ProviderFamily<std::string, EffectiveAnnotationsOfProvider>;

std::shared_ptr<EffectiveAnnotationsOfProvider> effectiveAnnotationsOfProvider(const std::string& rootId);

// Root id → number of its annotations outside the Trash: the store's counts,
// or, without a store, counted over the active dots.
class EffectiveAnnotationCountsProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(EffectiveAnnotationCountsProvider)
  QML_SINGLETON
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit EffectiveAnnotationCountsProvider(ProviderToken, QObject* parent = nullptr);
  static EffectiveAnnotationCountsProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<EffectiveAnnotationCountsProvider>();
  }

  const std::map<std::string, std::int64_t>& value() const;
  int count() const { return static_cast<int>(value().size()); }
  Q_INVOKABLE int countFor(const QString& rootId) const;

 private:
  void recompute();
  bool withStore_ = false;
  QPointer<AnnotationCountsProvider> storeCounts_;  // with a store: its counts
  std::map<std::string, std::int64_t> counts_;      // without: counted here
};

// The related-dot index of the active dots (shared by every open detail
// screen). Made at once when the provider is made; after a change of the
// active dots it is made again on a worker (at 100,000 dots that takes longer
// than a frame) from the index before, and `changed` tells when the new one
// is in place. Until then the index of the list before answers.
class RelatedIndexProvider : public Provider {
  Q_OBJECT
 public:
  explicit RelatedIndexProvider(ProviderToken, QObject* parent = nullptr);
  const connect::RelatedIndex& value() const;
  // True while the index is made again after a change.
  bool computing() const { return worker_.running(); }

 private:
  using Index = std::shared_ptr<const connect::RelatedIndex>;
  void recompute();
  void setIndex(Index index);
  Index index_;
  ListWorker<Index> worker_{this, "Providers", [this](Index index) { setIndex(std::move(index)); }};
};

}  // namespace velmor::app
