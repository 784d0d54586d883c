#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QThreadPool>
#include <QVariantList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "kit/provider_family.h"
#include "kit/provider_scope.h"
#include "state/provider.h"
#include "velmor_data/list_patch.h"
#include "velmor_data/memo.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/snapshot_store.h"

namespace velmor::app {

// The store itself (plain): AppData's store; raises the logic error
// "AppData.init() 尚未完成" before the data is open.
MemoStore& memoStoreProvider();
// The store's OpenReport; the same logic error before the data is open.
const OpenReport& openReportProvider();

// The open report for QML (the home screen's recovery banner).
class OpenReportProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(OpenReportProvider)
  QML_SINGLETON
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool needsRecoveryBanner READ needsRecoveryBanner NOTIFY changed)

 public:
  explicit OpenReportProvider(ProviderToken, QObject* parent = nullptr);
  static OpenReportProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<OpenReportProvider>();
  }
  QString status() const;            // "fresh", "ok", ... or "" while closed
  bool needsRecoveryBanner() const;  // legacyMode or recoveredFromCorruption
  Q_INVOKABLE void reload();

 private:
  std::optional<OpenReport> report_;
};

// A provider that runs one store query at its first read and again after each
// change event. A failed query shows as the error state (never as an empty
// list) and the next change event queries again.
//
// With reads off the UI thread (the app turns them on), the first read is
// made at once (a bounded one where the provider has it, followed by the full
// read on the worker, started once the window's first frame is on screen:
// first_frame.h) and each change event queries on a worker, on a
// connection of its own; the UI thread only puts the result in place. Reads
// never overlap: events during a read make one more read after it, so the
// last result published is a read after the last change. A failed read shows
// the error and keeps the last value. Before that read, the rows a change
// wrote (the store's log carries them) are applied to the value at once; a
// read that started before such a patch is not published, since the read
// after it follows.
class StoreQueryProvider : public Provider {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(bool reading READ reading NOTIFY readingChanged)

 public:
  explicit StoreQueryProvider(QObject* parent = nullptr);
  ~StoreQueryProvider() override;

  virtual int count() const = 0;
  // Runs the query now (first read, and every change event).
  void refresh();
  // For providers made from now on (the app sets it before its first screen).
  static void setReadsOffUiThread(bool on);
  // True while a read on the worker is running or due.
  bool reading() const { return running_; }

 signals:
  void readingChanged();

 protected:
  // Subclasses run their query and keep the result; raising is allowed.
  virtual void runQuery(MemoStore& store) = 0;
  // A bounded first read that keeps what the first screen shows, where the
  // full read on the worker follows; false: none (the full read runs here).
  virtual bool runFirstQuery(MemoStore&) { return false; }
  // Applies rows just written to the value; false when the provider has no
  // such patch (the read after the change shows them). Raising is allowed.
  virtual bool applyWrites(MemoStore&, const std::vector<RowWrite>&) { return false; }
  // True while runQuery answers a change event (false for a first read or an
  // explicit refresh(), which read everything).
  bool afterChange() const { return afterChange_; }
  // The query for the worker: made on the UI thread, it runs on the worker
  // (raising is allowed) and yields what puts the result in place on the UI
  // thread. None: the provider always queries on the UI thread.
  using Apply = std::function<void()>;
  virtual std::function<Apply()> workerQuery(MemoStore&) { return {}; }
  // Frees a large old value on the worker rather than on the UI thread.
  void releaseOnWorker(std::shared_ptr<const void> old);
  // Starts on first use: subscribes to the store and runs the query.
  void start();

 private:
  void storeChanged();
  void startNextRead();
  bool firstRead();
  void applyOwnWrites();
  std::uint64_t logEnd() const { return subscribedTo_->changes().log()->end(); }

  MemoStore* subscribedTo_ = nullptr;
  std::weak_ptr<const ChangeLog> subscribedLog_;  // identifies the store subscribed to
  int subscription_ = 0;
  bool afterChange_ = false;
  bool offUiThread_;
  QThreadPool pool_;
  bool running_ = false;
  bool pending_ = false;
  // The store's log up to here is in the value (read or patched in).
  std::uint64_t writtenEnd_ = 0;
  // The log's end when rows were last patched in.
  std::uint64_t patchedAt_ = 0;
};

class MemoListProvider : public StoreQueryProvider {
  Q_OBJECT
 public:
  using StoreQueryProvider::StoreQueryProvider;
  const std::vector<Memo>& value() const { return *memos_; }
  // The same list as a shared immutable value (a worker's input needs no copy).
  std::shared_ptr<const std::vector<Memo>> shared() const { return memos_; }
  int count() const override { return static_cast<int>(memos_->size()); }
  // Grows with each new list, read or patched.
  std::uint64_t generation() const { return generation_; }
  // How the list came from the one of generation() - 1 when rows just written
  // were patched in: one step per write, in order. Null after a read (a
  // watcher compares the lists itself).
  const std::vector<ListStep>* steps() const { return steps_ ? &*steps_ : nullptr; }

 protected:
  using List = std::shared_ptr<const std::vector<Memo>>;
  // A list made here may later be patched where it stands (see patchList).
  void setList(std::vector<Memo> memos) {
    setList(std::make_shared<std::vector<Memo>>(std::move(memos)));
    madeHere_ = true;
  }
  void setList(List memos) {
    memos_ = std::move(memos);
    madeHere_ = false;
    ++generation_;
    steps_.reset();
  }
  // The worker query of a list read by `read`.
  std::function<Apply()> listQuery(std::function<List()> read);
  // A read's list was put in place (on the UI thread).
  virtual void listRead() {}
  // Whether a read equal to the value is kept quiet (see listQuery).
  virtual bool quietWhenUnchanged() const { return true; }
  // Replaces the list by `with` of it and the writes; true. A list no one
  // else holds is patched in its own block; otherwise the patch takes a copy
  // and the old list is freed on the worker.
  bool patchList(std::vector<Memo> (*with)(std::vector<Memo>&&, const std::vector<RowWrite>&, std::vector<ListStep>*),
                 const std::vector<RowWrite>& writes);

 private:
  // Whether memos_ is this provider's alone and not a const object.
  bool ownsListAlone() const;

  List memos_ = std::make_shared<const std::vector<Memo>>();
  bool madeHere_ = false;
  std::uint64_t generation_ = 0;
  std::optional<std::vector<ListStep>> steps_;
};

// Every dot outside the Trash (annotations included), in display order.
class ActiveMemosProvider : public MemoListProvider {
  Q_OBJECT
  QML_NAMED_ELEMENT(ActiveMemosProvider)
  QML_SINGLETON
 public:
  explicit ActiveMemosProvider(ProviderToken, QObject* parent = nullptr);
  static ActiveMemosProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<ActiveMemosProvider>();
  }
  // With reads off the UI thread, the first read takes this many dots (more
  // than the tallest screen shows); the whole list follows from the worker.
  static constexpr std::size_t kFirstScreenful = 60;

  // Whether the value is the whole list: false from the first read (the
  // first screenful) until the whole list is in. The whole list's arrival
  // is always announced, also when it equals the first screenful.
  bool whole() const { return whole_; }
  // While the value is the first screenful only: the active dots read beside
  // it through the primary key, the roots its annotations quote that it does
  // not hold; and a root dot drawn from all active roots alike (the
  // carousel's first card), none without roots. Both follow the writes and
  // go when the whole list is in.
  const std::vector<Memo>& besideHead() const { return besideHead_; }
  const std::optional<Memo>& drawnRoot() const { return drawnRoot_; }

 protected:
  // Both read through one reader, which patches its last list after a change.
  void runQuery(MemoStore& store) override { setWhole(readerFor(store)->read(!afterChange())); }
  std::function<Apply()> workerQuery(MemoStore& store) override;
  bool runFirstQuery(MemoStore& store) override;
  bool applyWrites(MemoStore& store, const std::vector<RowWrite>& writes) override;
  void listRead() override { setWhole(shared()); }
  bool quietWhenUnchanged() const override { return whole_; }

 private:
  template <class L>
  void setWhole(L list) {
    if constexpr (std::is_same_v<L, List>) {
      if (list != shared()) setList(std::move(list));
    } else {
      setList(std::move(list));
    }
    whole_ = true;
    besideHead_.clear();
    drawnRoot_.reset();
  }
  std::shared_ptr<ActiveListReader> readerFor(MemoStore& store);
  std::shared_ptr<ActiveListReader> reader_;
  bool whole_ = true;
  std::vector<Memo> besideHead_;
  std::optional<Memo> drawnRoot_;
};

// The Trash, newest deletion first.
class TrashMemosProvider : public MemoListProvider {
  Q_OBJECT
  QML_NAMED_ELEMENT(TrashMemosProvider)
  QML_SINGLETON
 public:
  explicit TrashMemosProvider(ProviderToken, QObject* parent = nullptr);
  static TrashMemosProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<TrashMemosProvider>();
  }

 protected:
  void runQuery(MemoStore& store) override { setList(store.listTrash()); }
  std::function<Apply()> workerQuery(MemoStore& store) override;
  bool applyWrites(MemoStore& store, const std::vector<RowWrite>& writes) override;
};

// The annotations of one root, oldest first.
class AnnotationsOfProvider : public MemoListProvider {
  Q_OBJECT
 public:
  explicit AnnotationsOfProvider(std::string rootId, QObject* parent = nullptr);
  const std::string& rootId() const { return rootId_; }

 protected:
  void runQuery(MemoStore& store) override { setList(store.annotationsOf(rootId_)); }

 private:
  std::string rootId_;
};

// One AnnotationsOfProvider per watched root id, released when its last
// watcher goes.
using AnnotationsOfFamily = ProviderFamily<std::string, AnnotationsOfProvider>;
std::shared_ptr<AnnotationsOfProvider> annotationsOfProvider(const std::string& rootId);

// Root id → number of its annotations outside the Trash.
class AnnotationCountsProvider : public StoreQueryProvider {
  Q_OBJECT
  QML_NAMED_ELEMENT(AnnotationCountsProvider)
  QML_SINGLETON
 public:
  explicit AnnotationCountsProvider(ProviderToken, QObject* parent = nullptr);
  static AnnotationCountsProvider* create(QQmlEngine*, QJSEngine*) {
    return ProviderScope::qmlInstance<AnnotationCountsProvider>();
  }
  const std::map<std::string, std::int64_t>& value() const { return counts_; }
  int count() const override { return static_cast<int>(counts_.size()); }
  Q_INVOKABLE int countFor(const QString& rootId) const;

 protected:
  void runQuery(MemoStore& store) override { counts_ = store.annotationCounts(); }
  // While the active list holds no more than its first screenful, the first
  // read counts only the roots among those dots (by index); every root's
  // count follows from the worker. Counting them all visits every
  // annotation.
  bool runFirstQuery(MemoStore& store) override;
  std::function<Apply()> workerQuery(MemoStore& store) override;
  // The roots of the written annotations are counted again (by index).
  bool applyWrites(MemoStore& store, const std::vector<RowWrite>& writes) override;

 private:
  std::map<std::string, std::int64_t> counts_;
};

// The local safety snapshots, newest first. Loaded when its first watcher
// comes, released when the last one goes; invalidate() loads again.
class SnapshotsProvider : public Provider {
  Q_OBJECT
  QML_NAMED_ELEMENT(SnapshotsProvider)
  QML_SINGLETON
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit SnapshotsProvider(ProviderToken, QObject* parent = nullptr) : Provider(parent) {}
  static SnapshotsProvider* create(QQmlEngine*, QJSEngine*) { return ProviderScope::qmlInstance<SnapshotsProvider>(); }
  const std::vector<Snapshot>& value() const { return snapshots_; }
  int count() const { return static_cast<int>(snapshots_.size()); }

  Q_INVOKABLE void watch();
  Q_INVOKABLE void unwatch();
  Q_INVOKABLE void invalidate();
  int watchers() const { return watchers_; }

 private:
  void load();
  std::vector<Snapshot> snapshots_;
  int watchers_ = 0;
};

}  // namespace velmor::app
