#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

#include "clipboard/clipboard.h"
#include "ds/components/ds_toast.h"
#include "kit/provider_scope.h"
#include "ui/views/ds_confirm_dialog.h"
#include "ui/views/ds_context_menu.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// One row of the detail screen's More sheet.
struct DetailSheetRow {
  QString label{};
  QString icon{};  // an icon name of the set
  QString svg{};   // an icon asset, shown instead of `icon` when set
  bool danger = false;
  bool accent = false;
};

// The popups the detail screen waits on: the context menu, the confirm
// dialog, the More sheet and the capture sheet. A service in the container;
// tests put one that answers at once.
class DetailPopups : public QObject {
  Q_OBJECT
 public:
  explicit DetailPopups(ProviderToken, QObject* parent = nullptr) : QObject(parent) {}

  // Completes after the menu has closed and the chosen item has run.
  virtual QCoro::Task<> contextMenu(QPointer<QQuickItem> context, std::vector<DSMenuItem> items);
  virtual QCoro::Task<bool> confirm(QPointer<QQuickItem> context, QString title, QString body, QString confirmLabel,
                                    DSConfirmOptions options);
  // The chosen row's index, or none when the sheet was dismissed.
  virtual QCoro::Task<std::optional<int>> moreSheet(QPointer<QQuickItem> context, std::vector<DetailSheetRow> rows);
  virtual QCoro::Task<> captureSheet(QPointer<QQuickItem> context, Memo memo);
  // The app-wide toast.
  virtual void toast(const QString& message, DSToastOptions options);
  // The clipboard the Copy actions write to.
  virtual platform::Clipboard& clipboard();

 private:
  std::unique_ptr<platform::Clipboard> system_;
};

}  // namespace velmor::app
