/*
 * Hands each popup request to the design-system dialogs, menus, sheets and toast as coroutines the
 * caller awaits. Context items arrive as QPointer and are read with data(), so an item already
 * destroyed reaches the callee as null. The clipboard, share sheet and document picker are each
 * created on first use and kept for the service's lifetime.
 */
#include "ui/views/screen_popups.h"

#include "clipboard/qt_clipboard.h"
#include "document_picker/document_picker.h"
#include "share_sheet/desktop_share_sheet.h"
#include "ui/navigation/routes.h"

namespace velmor::app {

ScreenPopups::ScreenPopups(ProviderToken, QObject* parent) : QObject(parent) {}

ScreenPopups::~ScreenPopups() = default;

QCoro::Task<bool> ScreenPopups::confirm(QPointer<QQuickItem> context, QString title, QString body, QString confirmLabel,
                                        DSConfirmOptions options) {
  auto asked =
      askConfirm(std::move(context), std::move(title), std::move(body), std::move(confirmLabel), std::move(options));
  // Cancel and dismissal both become false here; only confirmed gives true.
  co_return co_await std::move(asked) == DSConfirmAnswer::confirmed;
}

QCoro::Task<DSConfirmAnswer> ScreenPopups::askConfirm(QPointer<QQuickItem> context, QString title, QString body,
                                                      QString confirmLabel, DSConfirmOptions options) {
  auto asked = DSConfirmDialogs::ask(context.data(), std::move(title), std::move(body), std::move(confirmLabel),
                                     std::move(options));
  co_return co_await std::move(asked);
}

// Completes only when the menu task from showDSContextMenu completes.
QCoro::Task<> ScreenPopups::contextMenu(QPointer<QQuickItem> context, std::vector<DSMenuItem> items) {
  auto shown = DSContextMenus::showDSContextMenu(context.data(), std::move(items));
  co_await std::move(shown);
}

QCoro::Task<QVariant> ScreenPopups::sheet(QPointer<QQuickItem> context, QString name, DSSheetOptions options,
                                          const char* area) {
  // A null request means the sheet did not open, which gives an invalid QVariant at once; the
  // QPointer also turns null if the request is destroyed before it is awaited.
  QPointer<DSSheetRequest> request = DSSheets::showDSSheet(context.data(), routes::sheet(name), options, area);
  if (!request) co_return QVariant();
  co_return co_await DSSheetRequest::waitFor(request);
}

QCoro::Task<std::optional<Memo>> ScreenPopups::captureSheet(QPointer<QQuickItem> context, std::optional<Memo> memo,
                                                            CaptureSheetOptions options) {
  auto shown = showCaptureSheet(context.data(), std::move(memo), std::move(options));
  co_return co_await std::move(shown);
}

// Needs no context item: the toast is app-wide.
void ScreenPopups::toast(const QString& message, DSToastOptions options) { DSToast::show(message, std::move(options)); }

platform::Clipboard& ScreenPopups::clipboard() {
  // Created on the first call; every later call returns the same object, owned by clipboard_.
  if (!clipboard_) clipboard_ = std::make_unique<platform::QtClipboard>();
  return *clipboard_;
}

platform::ShareSheet& ScreenPopups::shareSheet() {
  if (!shareSheet_) shareSheet_ = std::make_unique<platform::DesktopShareSheet>();
  return *shareSheet_;
}

platform::DocumentPicker& ScreenPopups::documentPicker() {
  // The default is a QuickDocumentPicker; a ScreenPopups subclass can override this method to
  // supply another.
  if (!documentPicker_) documentPicker_ = std::make_unique<platform::QuickDocumentPicker>();
  return *documentPicker_;
}

}  // namespace velmor::app
