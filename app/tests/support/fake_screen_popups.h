#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <vector>

#include "kit/one_shot_request.h"
#include "kit/provider_scope.h"
#include "ui/views/screen_popups.h"

namespace velmor::app::testing {

// The app's popups with parts swapped: the clipboard, the share sheet and the
// document picker given (else the app's own), toasts recorded, the confirm dialog answered at once with
// `confirmAnswer` when set (false: its cancel button), and sheets recorded by name and closed at once
// when `closeSheets` is set; capture sheets recorded and left open until
// closeCapture() (or failing at once when `captureFails`). Put into a scope
// with `put<ScreenPopups>`.
class FakeScreenPopups : public ScreenPopups {
 public:
  struct Asked {
    QString title, body, label;
    bool destructive = false;
  };
  struct Capture {
    std::optional<Memo> memo;
    CaptureSheetOptions options;
  };

  FakeScreenPopups() : ScreenPopups(ProviderToken{}) {}

  QCoro::Task<DSConfirmAnswer> askConfirm(QPointer<QQuickItem> context, QString title, QString body,
                                          QString confirmLabel, DSConfirmOptions options) override {
    if (!confirmAnswer) {
      auto shown = ScreenPopups::askConfirm(context, title, body, confirmLabel, options);
      co_return co_await std::move(shown);
    }
    asked.push_back({title, body, confirmLabel, options.destructive});
    co_return *confirmAnswer ? DSConfirmAnswer::confirmed : DSConfirmAnswer::cancelled;
  }
  QCoro::Task<QVariant> sheet(QPointer<QQuickItem> context, QString name, DSSheetOptions options,
                              const char* area) override {
    sheets.push_back(name);
    if (closeSheets) co_return QVariant();
    auto shown = ScreenPopups::sheet(context, name, std::move(options), area);
    co_return co_await std::move(shown);
  }
  QCoro::Task<std::optional<Memo>> captureSheet(QPointer<QQuickItem>, std::optional<Memo> memo,
                                                CaptureSheetOptions options) override {
    captures.push_back({std::move(memo), std::move(options)});
    if (captureFails) throw std::runtime_error("no window");
    auto* open = new OpenCapture(this);
    openCapture_ = open;
    co_await OneShotRequest::wait(open);
    co_return std::nullopt;
  }
  // Closes the capture sheet now open.
  void closeCapture() {
    if (!openCapture_) return;
    openCapture_->close();
    openCapture_->deleteLater();
  }
  // Recorded, then shown as the app's.
  void toast(const QString& message, DSToastOptions options) override {
    toasts.push_back(message);
    ScreenPopups::toast(message, std::move(options));
  }
  platform::Clipboard& clipboard() override { return clipboardGiven ? *clipboardGiven : ScreenPopups::clipboard(); }
  platform::ShareSheet& shareSheet() override {
    return shareSheetGiven ? *shareSheetGiven : ScreenPopups::shareSheet();
  }
  platform::DocumentPicker& documentPicker() override {
    return pickerGiven ? *pickerGiven : ScreenPopups::documentPicker();
  }

  platform::Clipboard* clipboardGiven = nullptr;
  platform::ShareSheet* shareSheetGiven = nullptr;
  platform::DocumentPicker* pickerGiven = nullptr;
  std::optional<bool> confirmAnswer;
  std::vector<Asked> asked;
  bool closeSheets = false;
  std::vector<QString> sheets;
  std::vector<Capture> captures;
  bool captureFails = false;
  std::vector<QString> toasts;

 private:
  struct OpenCapture : OneShotRequest {
    using OneShotRequest::OneShotRequest;
    void close() {
      finishOnce([] {});
    }
  };
  QPointer<OpenCapture> openCapture_;
};

}  // namespace velmor::app::testing
