#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

#include "clipboard/clipboard.h"
#include "ds/components/ds_confirm_dialog.h"
#include "ds/components/ds_context_menu.h"
#include "ds/components/ds_sheet.h"
#include "ds/components/ds_toast.h"
#include "kit/provider_scope.h"
#include "ui/capture/capture_sheet_opener.h"
#include "velmor_data/memo.h"

namespace velmor::platform {
class DocumentPicker;
class ShareSheet;
}  // namespace velmor::platform

namespace velmor::app {

// The popups a screen shows and waits on (confirm dialog, context menu,
// sheets, the capture sheet, the share sheet and the document picker) and the
// two app-wide outlets that go with them (the toast and the clipboard): one
// service in the container,
// read with screenPopups(). Tests put their own (`put<ScreenPopups>`), which
// answers at once and records what it was asked.
class ScreenPopups : public QObject {
  Q_OBJECT
 public:
  explicit ScreenPopups(ProviderToken, QObject* parent = nullptr);
  ~ScreenPopups() override;

  // True only for the confirm button; false at once when `context` is in no window.
  virtual QCoro::Task<bool> confirm(QPointer<QQuickItem> context, QString title, QString body, QString confirmLabel,
                                    DSConfirmOptions options);
  // The same dialog, for a caller that tells the cancel button from a
  // dismissal (Escape, a click beside the dialog); dismissed at once when
  // `context` is in no window.
  virtual QCoro::Task<DSConfirmAnswer> askConfirm(QPointer<QQuickItem> context, QString title, QString body,
                                                  QString confirmLabel, DSConfirmOptions options);
  // Completes after the menu has closed and the chosen item has run.
  virtual QCoro::Task<> contextMenu(QPointer<QQuickItem> context, std::vector<DSMenuItem> items);
  // Opens the app's sheet `name` (routes::sheet) and gives the value it
  // finished with: invalid when it was dismissed or could not open (the
  // reason printed under `area`).
  virtual QCoro::Task<QVariant> sheet(QPointer<QQuickItem> context, QString name, DSSheetOptions options,
                                      const char* area);
  // The capture sheet for a new dot or `memo`: the saved dot, or none.
  virtual QCoro::Task<std::optional<Memo>> captureSheet(QPointer<QQuickItem> context, std::optional<Memo> memo,
                                                        CaptureSheetOptions options);
  // The app-wide toast.
  virtual void toast(const QString& message, DSToastOptions options);
  // The clipboard the Copy actions write to and the capture sheet reads.
  virtual platform::Clipboard& clipboard();
  // The system share sheet and the document picker, both in the app's window.
  virtual platform::ShareSheet& shareSheet();
  virtual platform::DocumentPicker& documentPicker();

 private:
  std::unique_ptr<platform::Clipboard> clipboard_;
  std::unique_ptr<platform::ShareSheet> shareSheet_;
  std::unique_ptr<platform::DocumentPicker> documentPicker_;
};

inline ScreenPopups& screenPopups() { return ProviderScope::current().get<ScreenPopups>(); }

}  // namespace velmor::app
