#include "state/store_providers.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>

#include <atomic>

#include "data/app_data.h"
#include "kit/guard.h"
#include "log/log.h"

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

}  // namespace

void StoreQueryProvider::setReadsOffUiThread(bool on) { gReadsOffUiThread = on; }

StoreQueryProvider::StoreQueryProvider(QObject* parent) : Provider(parent), offUiThread_(gReadsOffUiThread) {
  pool_.setMaxThreadCount(1);
}

StoreQueryProvider::~StoreQueryProvider() {
  *alive_ = false;
  pool_.waitForDone();
  if (subscribedTo_ && AppData::isOpen() && &AppData::store() == subscribedTo_) {
    subscribedTo_->changes().unsubscribe(subscription_);
  }
}

void StoreQueryProvider::start() {
  try {
    MemoStore& store = memoStoreProvider();
    std::weak_ptr<bool> alive = alive_;
    subscription_ = store.changes().subscribe([this, alive] {
      if (auto token = alive.lock(); token && *token) storeChanged();
    });
    subscribedTo_ = &store;
  } catch (const std::exception& e) {
    // no store: the error state, as the query itself would report it
    setErrorState(textOf(e));
    return;
  }
  refresh();
}

void StoreQueryProvider::refresh() {
  if (!subscribedTo_) return;
  try {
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
  std::weak_ptr<bool> alive = alive_;
  pool_.start([self, alive, query = std::move(query)] {
    Apply apply;
    QString failure;
    try {
      apply = query();
    } catch (const std::exception& e) {
      failure = textOf(e);
    }
    const auto flag = alive.lock();
    if (!flag || !*flag) return;
    QMetaObject::invokeMethod(
        self.data(),
        [self, apply = std::move(apply), failure] {
          if (!self) return;
          kit::guarded("Providers", "publish a query", [&] {
            if (apply) {
              apply();
              self->setValueState();
            } else {
              // The last good value stays; the next change reads again.
              qCDebug(velmor::log::category("Providers")).noquote()
                  << self->metaObject()->className() << "query failed:" << failure;
              self->setErrorState(failure);
            }
          });
          self->startNextRead();
        },
        Qt::QueuedConnection);
  });
}

std::function<StoreQueryProvider::Apply()> MemoListProvider::listQuery(std::function<List()> read) {
  return [this, read = std::move(read)]() -> Apply {
    List list = read();
    // Runs on the UI thread, only while the provider lives.
    return [this, list = std::move(list)] {
      std::shared_ptr<const std::vector<Memo>> old = std::move(memos_);
      memos_ = list;
      releaseOnWorker(std::move(old));
    };
  };
}

std::function<StoreQueryProvider::Apply()> AnnotationCountsProvider::workerQuery(MemoStore& store) {
  return [this, read = store.annotationCountsReader()]() -> Apply {
    auto counts = std::make_shared<std::map<std::string, std::int64_t>>(read());
    return [this, counts] { counts_ = std::move(*counts); };
  };
}

ActiveMemosProvider::ActiveMemosProvider(ProviderToken, QObject* parent) : MemoListProvider(parent) { start(); }

std::shared_ptr<ActiveListReader> ActiveMemosProvider::readerFor(MemoStore& store) {
  if (!reader_ || reader_->log() != store.changes().log()) reader_ = store.activeListReader();
  return reader_;
}

std::function<StoreQueryProvider::Apply()> ActiveMemosProvider::workerQuery(MemoStore& store) {
  return listQuery([reader = readerFor(store)] { return reader->read(); });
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
