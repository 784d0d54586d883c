#include "ui/backup/import_export_controller.h"

#include <QDebug>

#include <exception>
#include <optional>

#include "document_picker/document_picker.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "io/json_import.h"
#include "kit/guard.h"
#include "kit/qt_text.h"
#include "kit/worker_task.h"
#include "l10n/l10n.h"
#include "share_sheet/share_sheet.h"
#include "state/store_providers.h"
#include "ui/backup/data_screen_services.h"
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

QCoro::Task<void> ImportExportController::exportAsync(io::ExportFormat format) {
  if (busy_) co_return;
  QPointer<ImportExportController> self(this);
  const S s;
  setBusy(true);
  try {
    MemoStore& store = memoStoreProvider();
    // Reading the dots, building and writing the file: all on a worker. The
    // file goes to a temporary name and is renamed over the final one. No
    // path means there was nothing to export.
    auto writing = kit::onWorker([&store, format] {
      const std::vector<Memo> memos = store.listActive();
      if (memos.empty()) return std::string();
      const std::string dir = store.paths().temp;
      realFileOps().createDirectories(dir);
      const auto name = io::exportFileName(DateTime::local(store.clock()()), format);
      return io::writeExportFile(dir, name, memos, format);
    });
    const std::string path = co_await std::move(writing);
    if (path.empty()) {
      if (self) DSToast::show(kit::qstr(s.io_export_empty()));
    } else {
      // The share sheet is the result; busy stays set while it is open.
      platform::ShareSheetRequest request;
      request.path = QString::fromStdString(path);
      request.context = self ? self->context_ : QPointer<QQuickItem>();
      auto sharing = shareSheet().share(std::move(request));
      co_await std::move(sharing);
    }
  } catch (...) {
    kit::printFailure("ImportExport", format == io::ExportFormat::json ? "exportJson" : "exportMarkdown",
                      std::current_exception());
  }
  if (self) self->setBusy(false);
}

QCoro::Task<void> ImportExportController::importAsync() {
  if (busy_) co_return;
  QPointer<ImportExportController> self(this);
  const S s;
  setBusy(true);
  bool invalid = false;
  std::optional<ImportReport> report;
  try {
    platform::DocumentPickRequest request;
    request.extensions = {QStringLiteral("json")};
    request.context = context_;
    // The dialog is titled like the button that opened it.
    request.title = kit::qstr(s.io_import_button());
    auto picking = documentPicker().pickFiles(std::move(request));
    const auto picked = co_await std::move(picking);
    if (picked) {
      if (picked->size() != 1) throw std::runtime_error("the picker gave " + std::to_string(picked->size()) + " files");
      const std::string path = picked->front().path.toStdString();
      if (!path.empty()) {
        MemoStore& store = memoStoreProvider();
        // Reading, parsing and the store's import (its safety snapshot and
        // transaction) run on a worker and to their end, shown or not.
        auto importing = kit::onWorker([&store, path] { return importJsonList(store, io::readImportList(path)); });
        report = co_await std::move(importing);
      }
    }
  } catch (...) {
    kit::printFailure("ImportExport", "importJson", std::current_exception());
    invalid = true;
  }
  if (!self) co_return;
  if (report) {
    DSHaptics::medium();
    showSuccessToast(kit::qstr(s.io_import_result(report->imported, report->duplicates)),
                     QStringLiteral("check_circle"));
  } else if (invalid) {
    DSHaptics::light();
    showFailureToast(kit::qstr(s.io_import_invalid()));
  }
  self->setBusy(false);
}

}  // namespace velmor::app
