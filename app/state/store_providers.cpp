#include "state/store_providers.h"

#include <QDebug>

#include "data/app_data.h"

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

StoreQueryProvider::~StoreQueryProvider() {
  *alive_ = false;
  if (subscribedTo_ && AppData::isOpen() && &AppData::store() == subscribedTo_) {
    subscribedTo_->changes().unsubscribe(subscription_);
  }
}

void StoreQueryProvider::start() {
  try {
    MemoStore& store = memoStoreProvider();
    std::weak_ptr<bool> alive = alive_;
    subscription_ = store.changes().subscribe([this, alive] {
      if (auto token = alive.lock(); token && *token) refresh();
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
    qDebug().noquote() << "[Providers]" << metaObject()->className() << "query failed:" << textOf(e);
    setErrorState(textOf(e));
  }
}

ActiveMemosProvider::ActiveMemosProvider(ProviderToken, QObject* parent) : MemoListProvider(parent) { start(); }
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
