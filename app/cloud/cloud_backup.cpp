/*
 * Implements the cloud backup notifier: listing, backing up, restoring and deleting all pass
 * through run(), which admits one operation at a time by testing and setting op before its first
 * suspension, records a failure in lastError and returns op to idle. Each body awaits the backend
 * or the store worker, and after each such await checks a QPointer, so a notifier destroyed
 * meanwhile ends the work with a logic_error instead of touching its state. Every state change
 * goes through setState, which replaces the whole CloudBackupState and emits changed(). Backup and
 * restore wrap their inner work so the temporary database files are removed on success and on
 * failure. The QML entry points start these tasks, print failures and report each result through a
 * *Finished signal carrying an error map.
 */
#include "cloud/cloud_backup.h"
#include "util/app_settings.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <type_traits>

#include "base/file_ops.h"
#include "cloud/icloud_backend.h"
#include "config/app_global.h"
#include "data/app_data.h"
#include "data/store_worker.h"
#include "kit/guarded_await.h"
#include "log/log.h"
#include "velmor_data/backup_validator.h"

namespace velmor::app {

namespace {

// Debug output under the "CloudBackup" category; noquote() keeps the text free of added quotes.
void print(const std::string& line) {
  qCDebug(velmor::log::category("CloudBackup")).noquote() << QString::fromStdString(line);
}

// A database file with every side file SQLite may leave beside it.
void removeDatabaseFiles(const std::string& path) {
  // The empty suffix removes the database itself, the others SQLite's journal, WAL and
  // shared-memory files. Missing files are skipped, and a failed removal is only printed, so
  // cleanup never replaces the operation's own result.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const QString file = QString::fromStdString(path + suffix);
    if (QFile::exists(file) && !QFile::remove(file)) {
      print("could not delete " + file.toStdString());
    }
  }
}

// The notifier went away while an operation waited (only at shutdown).
[[noreturn]] void gone() { throw std::logic_error("cloud backup holder is gone"); }

// Keeps the order of `files`, so a newest-first list stays newest first; a path not in the list
// yields an equal copy.
std::vector<CloudBackupFile> without(const std::vector<CloudBackupFile>& files, const QString& relativePath) {
  std::vector<CloudBackupFile> out;
  for (const auto& f : files) {
    if (f.relativePath != relativePath) out.push_back(f);
  }
  return out;
}

}  // namespace

// The switch names every enumerator; the final return only catches values outside the enum, which
// read as "idle".
const char* cloudOpName(CloudOp op) {
  switch (op) {
    case CloudOp::idle:
      return "idle";
    case CloudOp::listing:
      return "listing";
    case CloudOp::signingIn:
      return "signingIn";
    case CloudOp::backingUp:
      return "backingUp";
    case CloudOp::restoring:
      return "restoring";
    case CloudOp::deleting:
      return "deleting";
  }
  return "idle";
}

// clearError is applied after lastError, so it wins when both are given. Example: {.clearError =
// true, .op = CloudOp::backingUp} gives a null lastError and op backingUp, all else unchanged.
// lastBackupAt can be set here but never cleared.
CloudBackupState CloudBackupState::copyWith(Changes changes) const {
  CloudBackupState next = *this;
  if (changes.available) next.available = *changes.available;
  if (changes.files) next.files = std::move(*changes.files);
  if (changes.lastBackupAt) next.lastBackupAt = changes.lastBackupAt;
  if (changes.lastError) next.lastError = changes.lastError;
  if (changes.clearError) next.lastError = nullptr;
  if (changes.op) next.op = *changes.op;
  return next;
}

CloudBackupNotifier::CloudBackupNotifier(ProviderToken, QObject* parent)
    : CloudBackupNotifier(Dependencies{}, parent) {}

// Restores lastBackupAt from the stored milliseconds; values below 1 or above kMaxEpochMillis are
// ignored, and the kept value is multiplied by 1000 because DateTime counts microseconds.
CloudBackupNotifier::CloudBackupNotifier(Dependencies deps, QObject* parent)
    : Provider(parent), deps_(std::move(deps)) {
  if (auto* p = prefs()) {
    const auto millis = p->getInt(QString::fromLatin1(prefkeys::kBackupDate));
    if (millis && *millis >= 1 && *millis <= kMaxEpochMillis) {
      state_.lastBackupAt = DateTime::local(*millis * 1000);
    }
  }
  setValueState();
}

CloudBackupNotifier::~CloudBackupNotifier() = default;

// Each accessor prefers the injected part and falls back to the process-wide one at the moment of
// the call.
MemoStore& CloudBackupNotifier::store() { return deps_.store ? *deps_.store : AppData::store(); }

CloudBackend& CloudBackupNotifier::backend() { return deps_.backend ? *deps_.backend : cloudBackendProvider(); }

platform::PreferenceStore* CloudBackupNotifier::prefs() { return deps_.prefs ? deps_.prefs : AppGlobal::prefs(); }

// Microseconds, the unit autoBackupIfDueAsync compares against kAutoBackupIntervalMicros.
std::int64_t CloudBackupNotifier::now() const { return deps_.clock ? deps_.clock() : systemNowMicros(); }

void CloudBackupNotifier::setState(CloudBackupState state) {
  state_ = std::move(state);
  setValueState();  // emits changed()
}

// On failure changed() fires twice: first with lastError set while op still names the operation,
// then with op back to idle.
void CloudBackupNotifier::finishOp(const std::exception_ptr& failure) {
  if (failure) setState(state_.copyWith({.lastError = failure}));
  setState(state_.copyWith({.op = CloudOp::idle}));
}

// The frame of the four operations. The test of op and the switch to the new
// op happen before the first suspension, so of two operations started
// together exactly one runs.
template <class T>
QCoro::Task<T> CloudBackupNotifier::run(CloudOp op, std::function<QCoro::Task<T>()> body) {
  // A refused start changes nothing, so the running operation's op and lastError stay intact.
  if (state_.op != CloudOp::idle) throw CloudBackupException("busy");
  setState(state_.copyWith({.clearError = true, .op = op}));
  // If the notifier is destroyed while the body runs, finishOp is skipped but the failure is still
  // passed on to the awaiting caller.
  QPointer<CloudBackupNotifier> self(this);
  if constexpr (std::is_void_v<T>) {
    // failureOf and outcomeOf catch the body's exception, so finishOp runs on both paths before
    // the rethrow.
    const kit::Failure failure = co_await kit::failureOf(body());
    if (self) finishOp(failure.error);
    if (failure) std::rethrow_exception(failure.error);
  } else {
    kit::Outcome<T> outcome = co_await kit::outcomeOf(body());
    if (self) finishOp(outcome.failure.error);
    if (outcome.failure) std::rethrow_exception(outcome.failure.error);
    co_return std::move(*outcome.value);
  }
}

QCoro::Task<void> CloudBackupNotifier::refreshAsync() {
  // The body is built only inside run(), after the busy test; the restore and delete lambdas hold
  // their own copy of `file`.
  return run<void>(CloudOp::listing, [this] { return refreshBody(); });
}

QCoro::Task<CloudBackupFile> CloudBackupNotifier::backupNowAsync() {
  return run<CloudBackupFile>(CloudOp::backingUp, [this] { return backupBody(); });
}

QCoro::Task<MergeReport> CloudBackupNotifier::restoreAsync(CloudBackupFile file) {
  return run<MergeReport>(CloudOp::restoring, [this, file] { return restoreBody(file); });
}

QCoro::Task<void> CloudBackupNotifier::deleteAsync(CloudBackupFile file) {
  return run<void>(CloudOp::deleting, [this, file] { return deleteBody(file); });
}

// Availability is stored first; when the container is unavailable the body ends without listing,
// and the previous files stay.
QCoro::Task<void> CloudBackupNotifier::refreshBody() {
  QPointer<CloudBackupNotifier> self(this);
  CloudBackend& cloud = backend();
  const bool available = co_await cloud.isAvailable();
  if (!self) gone();
  setState(state_.copyWith({.available = available}));
  if (!available) co_return;
  auto files = co_await cloud.list();
  if (!self) gone();
  setState(state_.copyWith({.files = std::move(files)}));
}

QCoro::Task<CloudBackupFile> CloudBackupNotifier::backupBody() {
  // One timestamp serves as both the name and lastBackupAt. Example: now() = 1700000000000000 µs
  // gives millis 1700000000000 and the name "1700000000000_3_v2".
  const DateTime started = DateTime::local(now());
  const QString name = CloudBackupFile::nameFor(started.millis());
  // Where the store puts the copy; deleted below whatever happens, also when
  // making or validating the copy failed halfway.
  const std::string expectedCopy = joinPath(store().paths().temp, name.toStdString());
  // Filled by copyAndUpload once the export returns; stays empty when the export itself failed.
  std::string copy;
  auto uploading = copyAndUpload(started, name, copy);
  kit::Outcome<CloudBackupFile> outcome = co_await kit::outcomeOf(std::move(uploading));
  // Both removals run before the rethrow; the second only when the store reported a path other
  // than the expected one.
  removeDatabaseFiles(expectedCopy);
  if (!copy.empty() && copy != expectedCopy) removeDatabaseFiles(copy);
  if (outcome.failure) std::rethrow_exception(outcome.failure.error);
  co_return std::move(*outcome.value);
}

QCoro::Task<CloudBackupFile> CloudBackupNotifier::copyAndUpload(DateTime started, QString name, std::string& copy) {
  QPointer<CloudBackupNotifier> self(this);
  MemoStore& memos = store();
  CloudBackend& cloud = backend();
  // The copy holds the store's write lock and reads the whole database, so
  // it runs on a worker: the automatic backup after a save must not stall
  // the UI. The store allows this one operation off the UI thread (SQLite
  // serialises the shared connection; writes wait for the lock). A quit
  // meanwhile stops the copy before the store closes.
  auto exporting = onStoreWorker(
      memos, [fileName = name.toStdString()](MemoStore& store) { return store.exportConsistentCopy(fileName); });
  copy = co_await std::move(exporting);
  if (!self) gone();

  // The upload is named by `name`, not by the copy's local file name.
  const CloudBackupFile file = co_await cloud.upload(QString::fromStdString(copy), name);
  if (!self) gone();

  // Written only after a successful upload, in milliseconds, the form the constructor reads back.
  if (auto* p = prefs()) p->setInt(QString::fromLatin1(prefkeys::kBackupDate), started.millis());
  // The new file goes first and any older entry with the same path is dropped, keeping the list
  // newest first without duplicates.
  std::vector<CloudBackupFile> files{file};
  for (auto& f : without(state_.files, file.relativePath)) files.push_back(std::move(f));
  // Setting lastBackupAt to `started` restarts the 24-hour window of the automatic backup.
  setState(state_.copyWith({.files = std::move(files), .lastBackupAt = started}));
  co_return file;
}

QCoro::Task<MergeReport> CloudBackupNotifier::restoreBody(CloudBackupFile file) {
  const std::string temp = store().paths().temp;
  // The directory is created before the download writes into it; the microsecond timestamp keeps
  // successive restore files apart.
  realFileOps().createDirectories(temp);
  const std::string local = temp + "/restore_" + std::to_string(now()) + ".db";
  auto restoring = downloadAndRestore(file, local);
  kit::Outcome<MergeReport> outcome = co_await kit::outcomeOf(std::move(restoring));
  // The downloaded file and its side files are removed whether the merge succeeded or not.
  removeDatabaseFiles(local);
  if (outcome.failure) std::rethrow_exception(outcome.failure.error);
  co_return *outcome.value;
}

QCoro::Task<MergeReport> CloudBackupNotifier::downloadAndRestore(CloudBackupFile file, std::string local) {
  QPointer<CloudBackupNotifier> self(this);
  MemoStore& memos = store();
  co_await backend().download(file, QString::fromStdString(local));
  if (!self) gone();
  // Validation reads the whole downloaded file (and a hostile one until it
  // runs into SQLite's limits), then the safety snapshot and the merge
  // follow: all on a worker, as the backup copy, so the UI never stalls.
  // The merge is one transaction under the store's write lock; SQLite
  // serialises it with the screens' reads, and its change event reaches
  // them through the event loop.
  auto restoring = onStoreWorker(memos, [local](MemoStore& store) { return store.restoreFromFile(local); });
  MergeReport report = co_await std::move(restoring);
  co_return report;
}

QCoro::Task<void> CloudBackupNotifier::deleteBody(CloudBackupFile file) {
  QPointer<CloudBackupNotifier> self(this);
  co_await backend().remove(file);
  if (!self) gone();
  // The entry leaves the list only after the backend's removal succeeded; a failure keeps the list
  // as it was.
  setState(state_.copyWith({.files = without(state_.files, file.relativePath)}));
}

QCoro::Task<void> CloudBackupNotifier::autoBackupIfDueAsync() {
  QPointer<CloudBackupNotifier> self(this);
  // Tests busy itself and returns quietly instead of letting run() raise "busy".
  if (state_.op != CloudOp::idle) co_return;
  const std::int64_t current = now();
  // With no previous backup the check passes. Example: a backup 23 hours ago gives 82,800,000,000
  // µs, below 86,400,000,000, so nothing happens.
  if (state_.lastBackupAt && current - state_.lastBackupAt->micros < kAutoBackupIntervalMicros) {
    co_return;
  }
  // Failures, including a "busy" from an operation started while availability was awaited, are
  // only printed.
  const kit::Failure failure = co_await kit::failureOf(autoBackupBody());
  if (failure) print("auto backup skipped: " + describeError(failure.error));
}

QCoro::Task<void> CloudBackupNotifier::autoBackupBody() {
  QPointer<CloudBackupNotifier> self(this);
  // An empty store is never backed up, and the container is not even asked.
  if (!store().hasRows()) co_return;
  const bool available = co_await backend().isAvailable();
  if (!self || !available) co_return;
  // Going through backupNowAsync puts the automatic backup in the same frame: op backingUp,
  // lastError on failure.
  co_await backupNowAsync();
}

// ---- QML face: every entry point catches, prints and reports by signal.

void CloudBackupNotifier::refresh() { auto task = refreshForQml(); }
void CloudBackupNotifier::backupNow() { auto task = backupNowForQml(); }
void CloudBackupNotifier::autoBackupIfDue() { auto task = autoBackupIfDueAsync(); }

// The try catches fileFromQml's error for an empty path, reporting it through restoreFinished like
// any failed restore.
void CloudBackupNotifier::restore(const QVariant& file) {
  try {
    auto task = restoreForQml(fileFromQml(file));
  } catch (...) {
    const auto error = std::current_exception();
    print("restore failed: " + describeError(error));
    emit restoreFinished(false, {}, errorForQml(error));
  }
}

void CloudBackupNotifier::deleteBackup(const QVariant& file) {
  try {
    auto task = deleteForQml(fileFromQml(file));
  } catch (...) {
    const auto error = std::current_exception();
    print("delete failed: " + describeError(error));
    emit deleteFinished(false, errorForQml(error));
  }
}

// Checking self after the await keeps a destroyed notifier from emitting; ok is simply the absence
// of a failure.
QCoro::Task<void> CloudBackupNotifier::refreshForQml() {
  QPointer<CloudBackupNotifier> self(this);
  const std::exception_ptr failure = (co_await kit::failureOf(refreshAsync())).error;
  if (!self) co_return;
  if (failure) print("refresh failed: " + describeError(failure));
  emit refreshFinished(!failure, errorForQml(failure));
}

QCoro::Task<void> CloudBackupNotifier::backupNowForQml() {
  QPointer<CloudBackupNotifier> self(this);
  const kit::Outcome<CloudBackupFile> outcome = co_await kit::outcomeOf(backupNowAsync());
  if (!self) co_return;
  const std::exception_ptr failure = outcome.failure.error;
  if (failure) print("backupNow failed: " + describeError(failure));
  emit backupFinished(!failure, outcome.value ? fileForQml(*outcome.value) : QVariantMap{}, errorForQml(failure));
}

QCoro::Task<void> CloudBackupNotifier::restoreForQml(CloudBackupFile file) {
  QPointer<CloudBackupNotifier> self(this);
  const kit::Outcome<MergeReport> outcome = co_await kit::outcomeOf(restoreAsync(file));
  if (!self) co_return;
  const std::exception_ptr failure = outcome.failure.error;
  if (failure) print("restore failed: " + describeError(failure));
  // The report map is filled only on success; a failure sends an empty one.
  const QVariantMap reportMap = failure ? QVariantMap{}
                                        : QVariantMap{{QStringLiteral("added"), outcome.value->added},
                                                      {QStringLiteral("updated"), outcome.value->updated},
                                                      {QStringLiteral("unchanged"), outcome.value->unchanged}};
  emit restoreFinished(!failure, reportMap, errorForQml(failure));
}

QCoro::Task<void> CloudBackupNotifier::deleteForQml(CloudBackupFile file) {
  QPointer<CloudBackupNotifier> self(this);
  const std::exception_ptr failure = (co_await kit::failureOf(deleteAsync(file))).error;
  if (!self) co_return;
  if (failure) print("delete failed: " + describeError(failure));
  emit deleteFinished(!failure, errorForQml(failure));
}

// Resolution order: an entry of files with that path, then a parsed backup name, else a bare file
// carrying only path and name (default createdAt, version 0), so an unlisted file can still be
// restored or deleted. An empty path matches neither parse nor, normally, any entry and throws.
CloudBackupFile CloudBackupNotifier::fileFromQml(const QVariant& file) const {
  const QString path = file.typeId() == QMetaType::QVariantMap
                           ? file.toMap().value(QStringLiteral("relativePath")).toString()
                           : file.toString();
  for (const auto& f : state_.files) {
    if (f.relativePath == path) return f;
  }
  if (auto parsed = CloudBackupFile::parse(path)) return *parsed;
  if (path.isEmpty()) throw std::invalid_argument("no backup file given");
  CloudBackupFile other;
  other.relativePath = path;
  other.name = path.section(QLatin1Char('/'), -1);
  return other;
}

QVariantList CloudBackupNotifier::filesForQml() const {
  QVariantList out;
  for (const auto& f : state_.files) out.push_back(fileForQml(f));
  return out;
}

// createdAtMs repeats createdAt as a number for code that compares times.
QVariantMap CloudBackupNotifier::fileForQml(const CloudBackupFile& file) {
  const qint64 ms = file.createdAt.millis();
  return {{QStringLiteral("relativePath"), file.relativePath},
          {QStringLiteral("name"), file.name},
          {QStringLiteral("createdAt"), QDateTime::fromMSecsSinceEpoch(ms)},
          {QStringLiteral("createdAtMs"), ms},
          {QStringLiteral("schemaVersion"), file.schemaVersion}};
}

// A null error gives an empty map; text is always filled, message only for a CloudBackupException,
// backupProblem only for a BackupInvalid.
QVariantMap CloudBackupNotifier::errorForQml(const std::exception_ptr& error) {
  if (!error) return {};
  QString message;
  QString problem;
  if (const auto* e = kit::failureAs<CloudBackupException>(kit::Failure{error})) {
    message = QString::fromStdString(e->message());
  } else if (const auto* invalid = kit::failureAs<BackupInvalid>(kit::Failure{error})) {
    problem = QString::fromLatin1(backupProblemName(invalid->problem()));
  }
  return {{QStringLiteral("text"), QString::fromStdString(describeError(error))},
          {QStringLiteral("message"), message},
          {QStringLiteral("backupProblem"), problem}};
}

// -1 stands for "no backup yet", matching the property's documented value.
qint64 CloudBackupNotifier::lastBackupAtMs() const { return state_.lastBackupAt ? state_.lastBackupAt->millis() : -1; }

QString CloudBackupNotifier::lastErrorText() const { return QString::fromStdString(describeError(state_.lastError)); }

// Resolved through the current ProviderScope, so a test's scope yields its own notifier.
CloudBackupNotifier& cloudBackupProvider() { return ProviderScope::current().get<CloudBackupNotifier>(); }

}  // namespace velmor::app
