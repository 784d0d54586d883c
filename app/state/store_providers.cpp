#include "state/store_providers.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string_view>
#include <unordered_set>

#include "data/app_data.h"
#include "data/first_frame.h"
#include "kit/guard.h"
#include "log/log.h"
#include "state/random_seed.h"
#include "velmor_data/list_patch.h"

namespace velmor::app {

namespace {

QString textOf(const std::exception& e) { return QString::fromStdString(e.what()); }

}  // namespace

MemoStore& memoStoreProvider() { return AppData::store(); }

const OpenReport& openReportProvider() { return AppData::store().openReport(); }

// ---------------------------------------------------------------------------

OpenReportProvider::OpenReportProvider(ProviderToken, QObject* parent) : Provider(parent) { reload(); }

void OpenReportProvider::reload() {
  try {
    report_ = openReportProvider();
    setValueState();
  } catch (const std::exception& e) {
    report_.reset();
    setErrorState(textOf(e));
  }
}

QString OpenReportProvider::status() const {
  return report_ ? QString::fromLatin1(openStatusName(report_->status)) : QString();
}

bool OpenReportProvider::needsRecoveryBanner() const {
  return report_ &&
         (report_->status == OpenStatus::legacyMode || report_->status == OpenStatus::recoveredFromCorruption);
}

// ---------------------------------------------------------------------------

namespace {

std::atomic<bool> gReadsOffUiThread{false};

// Set by an Apply that found the read equal to the value shown (a patch
// showed it already): the provider keeps its value and tells no one, so
// its watchers do not go over a large list twice for one change.
bool gReadChangedNothing = false;

// A full read of a large store leaves megabytes of freed row values in the
// worker thread's malloc arena, which glibc keeps (the list's own blocks sit
// among them, so the arena's top cannot shrink). Handing the free pages back
// costs a few milliseconds on the worker, once per full read.
void returnFreedHeap() { malloc_trim(0); }

}  // namespace

void StoreQueryProvider::setReadsOffUiThread(bool on) { gReadsOffUiThread = on; }

StoreQueryProvider::StoreQueryProvider(QObject* parent) : Provider(parent), offUiThread_(gReadsOffUiThread) {
  pool_.setMaxThreadCount(1);
}

StoreQueryProvider::~StoreQueryProvider() {
  // A running read ends first; its result goes with the provider's events.
  pool_.waitForDone();
  // The store is known by its change log, not by its address: a provider
  // released late (deleteLater) may find a new store where its own was.
  const std::shared_ptr<const ChangeLog> log = subscribedLog_.lock();
  if (log && AppData::isOpen() && AppData::store().changes().log() == log) {
    AppData::store().changes().unsubscribe(subscription_);
  }
}

void StoreQueryProvider::start() {
  try {
    MemoStore& store = memoStoreProvider();
    QPointer<StoreQueryProvider> self(this);
    subscription_ = store.changes().subscribe([self] {
      if (self) self->storeChanged();
    });
    subscribedTo_ = &store;
    subscribedLog_ = store.changes().log();
  } catch (const std::exception& e) {
    // no store: the error state, as the query itself would report it
    setErrorState(textOf(e));
    return;
  }
  if (offUiThread_ && firstRead()) return;
  refresh();
}

bool StoreQueryProvider::firstRead() {
  try {
    writtenEnd_ = logEnd();
    if (!runFirstQuery(*subscribedTo_)) return false;
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("Providers")).noquote()
        << metaObject()->className() << "first read failed:" << textOf(e);
    return false;
  }
  setValueState();
  // The full read starts once the window's first frame is on screen: before
  // it, it would take the CPU and the file from the first frame. A change
  // meanwhile is patched in and read with it.
  pending_ = true;
  running_ = true;
  emit readingChanged();
  firstframe::after(this, [this] { startNextRead(); });
  return true;
}

void StoreQueryProvider::applyOwnWrites() {
  const ChangeLog::Written written = subscribedTo_->changes().log()->writtenSince(writtenEnd_);
  writtenEnd_ = written.end;
  if (!written.writes || written.writes->empty() || !hasValue()) return;
  kit::guarded("Providers", "apply a write", [&] {
    if (!applyWrites(*subscribedTo_, *written.writes)) return;
    patchedAt_ = written.end;
    emit changed();
  });
}

void StoreQueryProvider::refresh() {
  if (!subscribedTo_) return;
  try {
    writtenEnd_ = logEnd();
    runQuery(*subscribedTo_);
    setValueState();
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("Providers")).noquote() << metaObject()->className() << "query failed:" << textOf(e);
    setErrorState(textOf(e));
  }
}

void StoreQueryProvider::releaseOnWorker(std::shared_ptr<const void> old) {
  pool_.start([old = std::move(old)]() mutable { old.reset(); });
}

void StoreQueryProvider::storeChanged() {
  // The first read (and a retry after a failed one) stays on this thread,
  // unless a read on the worker would publish after it.
  if (!offUiThread_ || !subscribedTo_ || (!hasValue() && !running_)) {
    afterChange_ = true;
    refresh();
    afterChange_ = false;
    return;
  }
  applyOwnWrites();
  pending_ = true;
  if (!running_) startNextRead();
}

void StoreQueryProvider::startNextRead() {
  if (!pending_ || !subscribedTo_) {
    if (running_) {
      running_ = false;
      emit readingChanged();
    }
    return;
  }
  pending_ = false;
  std::function<Apply()> query;
  try {
    query = workerQuery(*subscribedTo_);
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("Providers")).noquote() << metaObject()->className() << "query failed:" << textOf(e);
  }
  if (!query) {
    if (running_) {
      running_ = false;
      emit readingChanged();
    }
    refresh();
    return;
  }
  if (!running_) {
    running_ = true;
    emit readingChanged();
  }
  QPointer<StoreQueryProvider> self(this);
  // The read sees at least the changes logged so far.
  const std::uint64_t readFrom = logEnd();
  pool_.start([self, readFrom, query = std::move(query)] {
    Apply apply;
    QString failure;
    try {
      apply = query();
    } catch (const std::exception& e) {
      failure = textOf(e);
    }
    // Put in place on the UI thread, while the provider lives; start-up's
    // reads wait there for the first frame (first_frame.h).
    auto publish = [self, apply = std::move(apply), failure, readFrom] {
      if (!self) return;
      kit::guarded("Providers", "publish a query", [&] {
        if (apply && self->pending_ && self->patchedAt_ > readFrom) {
          // Older than rows patched in since: the next read publishes.
        } else if (apply) {
          self->writtenEnd_ = std::max(self->writtenEnd_, readFrom);
          gReadChangedNothing = false;
          apply();
          if (!gReadChangedNothing) self->setValueState();
          gReadChangedNothing = false;
        } else {
          // The last good value stays; the next change reads again.
          qCDebug(velmor::log::category("Providers")).noquote()
              << self->metaObject()->className() << "query failed:" << failure;
          self->setErrorState(failure);
        }
      });
      self->startNextRead();
    };
    QMetaObject::invokeMethod(
        self.data(), [self, publish = std::move(publish)] { firstframe::after(self.data(), publish); },
        Qt::QueuedConnection);
  });
}

std::function<StoreQueryProvider::Apply()> MemoListProvider::listQuery(std::function<List()> read) {
  return [this, read = std::move(read)]() -> Apply {
    List list = read();
    // Runs on the UI thread, only while the provider lives.
    return [this, list = std::move(list)] {
      if (quietWhenUnchanged() && hasValue() && *memos_ == *list) {
        gReadChangedNothing = true;
        releaseOnWorker(list);
        return;
      }
      List old = memos_;
      setList(list);
      releaseOnWorker(std::move(old));
      listRead();
    };
  };
}

std::function<StoreQueryProvider::Apply()> AnnotationCountsProvider::workerQuery(MemoStore& store) {
  return [this, read = store.annotationCountsReader()]() -> Apply {
    auto counts = std::make_shared<std::map<std::string, std::int64_t>>(read());
    return [this, counts] {
      if (hasValue() && counts_ == *counts) {
        gReadChangedNothing = true;
        return;
      }
      counts_ = std::move(*counts);
    };
  };
}

ActiveMemosProvider::ActiveMemosProvider(ProviderToken, QObject* parent) : MemoListProvider(parent) { start(); }

bool ActiveMemosProvider::runFirstQuery(MemoStore& store) {
  std::vector<Memo> head = store.listActiveHead(kFirstScreenful);
  // An annotation's card quotes its root: the roots outside the head are
  // read with it, so no card tells of a root deleted that is only further
  // down the list.
  std::unordered_set<std::string_view> inHead;
  for (const Memo& m : head) inHead.insert(m.id());
  std::vector<std::string> quoted;
  for (const Memo& m : head) {
    if (m.isAnnotation() && !inHead.count(*m.parentId())) quoted.push_back(*m.parentId());
  }
  std::sort(quoted.begin(), quoted.end());
  quoted.erase(std::unique(quoted.begin(), quoted.end()), quoted.end());
  besideHead_ = quoted.empty() ? std::vector<Memo>{} : store.listActiveByIds(quoted);
  drawnRoot_ = store.randomActiveRoot(nextSeed());
  setList(std::move(head));
  whole_ = false;
  return true;
}

bool MemoListProvider::ownsListAlone() const {
  // Only this thread hands the list out, so a count of one stays one. The
  // fence orders this thread's writes after the reads of the last holder
  // that let go (its release of the count).
  if (!madeHere_ || memos_.use_count() != 1) return false;
  std::atomic_thread_fence(std::memory_order_acquire);
  return true;
}

bool MemoListProvider::patchList(
    std::vector<Memo> (*with)(std::vector<Memo>&&, const std::vector<RowWrite>&, std::vector<ListStep>*),
    const std::vector<RowWrite>& writes) {
  std::vector<ListStep> steps;
  if (ownsListAlone()) {
    // No worker or snapshot shares it: a Save at the top of a long list moves
    // its pointers up by one instead of copying every dot.
    auto& own = const_cast<std::vector<Memo>&>(*memos_);  // made non-const by setList
    own = with(std::move(own), writes, &steps);
    ++generation_;
  } else {
    List old = memos_;
    setList(with(copyWithRoom(*old, writes.size()), writes, &steps));
    releaseOnWorker(std::move(old));
  }
  steps_ = std::move(steps);
  return true;
}

bool ActiveMemosProvider::applyWrites(MemoStore&, const std::vector<RowWrite>& writes) {
  if (!whole_) {
    // The dots read beside the first screenful follow their writes too.
    for (const RowWrite& w : writes) {
      const auto& after = w.after;
      const bool active = after && !after->inTrash();
      for (auto it = besideHead_.begin(); it != besideHead_.end(); ++it) {
        if (it->id() != w.id) continue;
        if (active) {
          *it = *after;
        } else {
          besideHead_.erase(it);
        }
        break;
      }
      if (drawnRoot_ && drawnRoot_->id() == w.id) {
        if (active && !after->isAnnotation()) {
          drawnRoot_ = *after;
        } else {
          drawnRoot_.reset();
        }
      }
    }
  }
  return patchList(activeWithWrites, writes);
}

bool TrashMemosProvider::applyWrites(MemoStore&, const std::vector<RowWrite>& writes) {
  return patchList(trashWithWrites, writes);
}

bool AnnotationCountsProvider::runFirstQuery(MemoStore& store) {
  auto& scope = ProviderScope::current();
  if (!scope.has<ActiveMemosProvider>()) return false;
  const ActiveMemosProvider& active = scope.get<ActiveMemosProvider>();
  if (!active.hasValue() || active.value().size() > ActiveMemosProvider::kFirstScreenful) return false;
  std::map<std::string, std::int64_t> counts;
  for (const Memo& m : active.value()) {
    if (m.isAnnotation()) continue;
    if (const std::int64_t n = store.annotationCountOf(m.id()); n > 0) counts[m.id()] = n;
  }
  counts_ = std::move(counts);
  return true;
}

bool AnnotationCountsProvider::applyWrites(MemoStore& store, const std::vector<RowWrite>& writes) {
  std::set<std::string> roots;
  for (const RowWrite& w : writes) {
    for (const auto* row : {&w.before, &w.after}) {
      if (*row && (*row)->isAnnotation()) roots.insert(*(*row)->parentId());
    }
  }
  if (roots.empty()) return false;
  for (const auto& root : roots) {
    const std::int64_t n = store.annotationCountOf(root);
    if (n > 0) {
      counts_[root] = n;
    } else {
      counts_.erase(root);
    }
  }
  return true;
}

std::shared_ptr<ActiveListReader> ActiveMemosProvider::readerFor(MemoStore& store) {
  if (!reader_ || reader_->log() != store.changes().log()) reader_ = store.activeListReader();
  return reader_;
}

std::function<StoreQueryProvider::Apply()> ActiveMemosProvider::workerQuery(MemoStore& store) {
  return listQuery([reader = readerFor(store)] {
    const std::uint64_t fullReads = reader->fullReads();
    List list = reader->read();
    if (reader->fullReads() != fullReads) returnFreedHeap();
    return list;
  });
}

std::function<StoreQueryProvider::Apply()> TrashMemosProvider::workerQuery(MemoStore& store) {
  return listQuery([read = store.trashListReader()] { return std::make_shared<const std::vector<Memo>>(read()); });
}
TrashMemosProvider::TrashMemosProvider(ProviderToken, QObject* parent) : MemoListProvider(parent) { start(); }
AnnotationCountsProvider::AnnotationCountsProvider(ProviderToken, QObject* parent) : StoreQueryProvider(parent) {
  start();
}

AnnotationsOfProvider::AnnotationsOfProvider(std::string rootId, QObject* parent)
    : MemoListProvider(parent), rootId_(std::move(rootId)) {
  start();
}

std::shared_ptr<AnnotationsOfProvider> annotationsOfProvider(const std::string& rootId) {
  return ProviderScope::current().get<AnnotationsOfFamily>().watch(rootId);
}

int AnnotationCountsProvider::countFor(const QString& rootId) const {
  auto it = counts_.find(rootId.toStdString());
  return it == counts_.end() ? 0 : static_cast<int>(it->second);
}

// ---------------------------------------------------------------------------

void SnapshotsProvider::watch() {
  if (watchers_++ == 0) load();
}

void SnapshotsProvider::unwatch() {
  if (watchers_ == 0) return;
  if (--watchers_ == 0) {
    snapshots_.clear();
    setLoadingState();
  }
}

void SnapshotsProvider::invalidate() {
  if (watchers_ > 0) load();
}

void SnapshotsProvider::load() {
  try {
    snapshots_ = memoStoreProvider().snapshots().list();
    setValueState();
  } catch (const std::exception& e) {
    snapshots_.clear();
    setErrorState(textOf(e));
  }
}

}  // namespace velmor::app
