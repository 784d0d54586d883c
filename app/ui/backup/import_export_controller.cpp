#include "ui/backup/import_export_controller.h"

#include <QDebug>

#include <exception>
#include <optional>

#include "data/store_worker.h"
#include "document_picker/document_picker.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "io/json_import.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "share_sheet/share_sheet.h"
#include "state/store_providers.h"
#include "ui/backup/data_toasts.h"
#include "ui/views/screen_popups.h"
#include "velmor_data/memo_store_json.h"

namespace velmor::app {

ImportExportController::ImportExportController(QObject* parent) : QObject(parent) {}

void ImportExportController::setContext(QQuickItem* item) {
  if (context_ == item) return;
  context_ = item;
  emit contextChanged();
}

void ImportExportController::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

void ImportExportController::exportJson() {
  kit::guarded("ImportExport", "exportJson", [&] { auto task = exportAsync(io::ExportFormat::json); });
}

void ImportExportController::exportMarkdown() {
  kit::guarded("ImportExport", "exportMarkdown", [&] { auto task = exportAsync(io::ExportFormat::markdown); });
}

void ImportExportController::importJson() {
  kit::guarded("ImportExport", "importJson", [&] { auto task = importAsync(); });
}

namespace {

// Reading the dots, building and writing the file: all on a worker. The file
// goes to a temporary name and is renamed over the final one. Then the share
// sheet for it, in `context`, or the toast that there was nothing to export.
QCoro::Task<void> exportAndShare(io::ExportFormat format, QPointer<ImportExportController> self) {
  const S s;
  auto writing = onStoreWorker(memoStoreProvider(), [format](MemoStore& store) {
    const std::vector<Memo> memos = store.listActive();
    if (memos.empty()) return std::string();
    const std::string dir = store.paths().temp;
    realFileOps().createDirectories(dir);
    const auto name = io::exportFileName(DateTime::local(store.clock()()), format);
    return io::writeExportFile(dir, name, memos, format);
  });
  const std::string path = co_await std::move(writing);
  if (path.empty()) {
    if (self) screenPopups().toast(kit::qstr(s.io_export_empty()), {});
    co_return;
  }
  // The share sheet is the result; busy stays set while it is open.
  platform::ShareSheetRequest request;
  request.path = QString::fromStdString(path);
  request.context = self ? self->context() : nullptr;
  auto sharing = screenPopups().shareSheet().share(std::move(request));
  co_await std::move(sharing);
}

// The picked JSON file (one, with the extension "json") read, parsed and
// imported on a worker, to the end, shown or not; none when nothing was
// picked.
QCoro::Task<std::optional<ImportReport>> pickAndImport(QPointer<QQuickItem> context) {
  const S s;
  platform::DocumentPickRequest request;
  request.extensions = {QStringLiteral("json")};
  request.context = context;
  // The dialog is titled like the button that opened it.
  request.title = kit::qstr(s.io_import_button());
  auto picking = screenPopups().documentPicker().pickFiles(std::move(request));
  const auto picked = co_await std::move(picking);
  if (!picked) co_return std::nullopt;
  if (picked->size() != 1) throw std::runtime_error("the picker gave " + std::to_string(picked->size()) + " files");
  const std::string path = picked->front().path.toStdString();
  if (path.empty()) co_return std::nullopt;
  auto importing = onStoreWorker(memoStoreProvider(),
                                 [path](MemoStore& store) { return importJsonList(store, io::readImportList(path)); });
  ImportReport report = co_await std::move(importing);
  co_return report;
}

}  // namespace

QCoro::Task<void> ImportExportController::exportAsync(io::ExportFormat format) {
  if (busy_) co_return;
  QPointer<ImportExportController> self(this);
  setBusy(true);
  auto exporting = exportAndShare(format, self);
  co_await kit::guardedAwait("ImportExport", format == io::ExportFormat::json ? "exportJson" : "exportMarkdown",
                             std::move(exporting));
  if (self) self->setBusy(false);
}

QCoro::Task<void> ImportExportController::importAsync() {
  if (busy_) co_return;
  QPointer<ImportExportController> self(this);
  const S s;
  setBusy(true);
  auto importing = pickAndImport(context_);
  const std::optional<std::optional<ImportReport>> done =
      co_await kit::guardedAwait("ImportExport", "importJson", std::move(importing));
  if (!self) co_return;
  if (done && *done) {
    const ImportReport& report = **done;
    DSHaptics::medium();
    showSuccessToast(kit::qstr(s.io_import_result(report.imported, report.duplicates)), QStringLiteral("check_circle"));
  } else if (!done) {
    DSHaptics::light();
    showFailureToast(kit::qstr(s.io_import_invalid()));
  }
  self->setBusy(false);
}

}  // namespace velmor::app
