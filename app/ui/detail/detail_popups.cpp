/*
 * Implements the detail screen's popup service over the design-system calls. Each async method
 * starts its popup with the context item's raw pointer and awaits it. moreSheet builds the same
 * row maps as showDetailMoreSheet, but shows them through DSSheets and a sheet route. All methods
 * are virtual, so a test service can replace any of them. clipboard() prefers one provided in the
 * current ProviderScope.
 */
#include "ui/detail/detail_popups.h"


#include "clipboard/qt_clipboard.h"
#include "ds/components/ds_sheet.h"
#include "ui/capture/capture_sheet_opener.h"
#include "ui/navigation/routes.h"

namespace velmor::app {

QCoro::Task<> DetailPopups::contextMenu(QPointer<QQuickItem> context, std::vector<DSMenuItem> items) {
  auto shown = DSContextMenus::showDSContextMenu(context.data(), std::move(items));
  co_await std::move(shown);
}

QCoro::Task<bool> DetailPopups::confirm(QPointer<QQuickItem> context, QString title, QString body, QString confirmLabel,
                                        DSConfirmOptions options) {
  auto asked = DSConfirmDialogs::showDSConfirmDialog(context.data(), title, body, confirmLabel, options);
  // Gives the dialog's answer as it comes.
  co_return co_await std::move(asked);
}

QCoro::Task<std::optional<int>> DetailPopups::moreSheet(QPointer<QQuickItem> context,
                                                        std::vector<DetailSheetRow> rows) {
  QVariantList maps;
  for (const DetailSheetRow& row : rows) {
    maps.push_back(QVariantMap{{QStringLiteral("label"), row.label},
                               {QStringLiteral("icon"), row.icon},
                               {QStringLiteral("svg"), row.svg},
                               {QStringLiteral("danger"), row.danger},
                               {QStringLiteral("accent"), row.accent}});
  }
  DSSheetOptions options;
  options.contentProperties = {{QStringLiteral("rows"), maps}};
  // The request is held as a QPointer, so its loss before the wait can be seen.
  QPointer<DSSheetRequest> request =
      DSSheets::showDSSheet(context.data(), routes::sheet(QStringLiteral("DetailMoreSheet")), options, "Detail");
  // No request means no sheet is shown; this is answered like a dismissal.
  if (!request) co_return std::nullopt;
  const QVariant chosen = co_await DSSheetRequest::waitFor(request);
  // An invalid answer is a dismissal; any other is read as a row index.
  if (!chosen.isValid()) co_return std::nullopt;
  co_return chosen.toInt();
}

QCoro::Task<> DetailPopups::captureSheet(QPointer<QQuickItem> context, Memo memo) {
  auto shown = showCaptureSheet(context.data(), std::move(memo));
  co_await std::move(shown);
}

void DetailPopups::toast(const QString& message, DSToastOptions options) { DSToast::show(message, std::move(options)); }

platform::Clipboard& DetailPopups::clipboard() {
  // A provided clipboard is looked up on each call and is never stored, so it wins whenever
  // present.
  if (auto* given = ProviderScope::current().provided<platform::Clipboard>()) return *given;
  // The fallback QtClipboard is made on first use and is then owned by system_ for this object's
  // life.
  if (!system_) system_ = std::make_unique<platform::QtClipboard>();
  return *system_;
}

}  // namespace velmor::app
