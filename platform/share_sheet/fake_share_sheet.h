#pragma once

#include "share_sheet/share_sheet.h"

#include <QCoro/QCoroSignal>

#include <QObject>

#include <stdexcept>
#include <vector>

namespace velmor::platform {

// Records each request. With `holdOpen` the sheet stays open until close() is
// called, so tests can look at what happens while it is up.
class FakeShareSheet : public QObject, public ShareSheet {
  Q_OBJECT

 public:
  QCoro::Task<ShareSheetResult> share(ShareSheetRequest request) override {
    requests.push_back(request);
    if (!failWith.isEmpty()) throw std::runtime_error(failWith.toStdString());
    if (holdOpen) {
      open_ = true;
      auto closing = qCoro(this, &FakeShareSheet::closed);
      co_await std::move(closing);
    }
    ShareSheetResult reply = result;  // a copy: GCC 12 moves from a member named in co_return
    co_return reply;
  }

  bool isOpen() const { return open_; }
  void close() {
    open_ = false;
    emit closed();
  }

  std::vector<ShareSheetRequest> requests;
  ShareSheetResult result;
  QString failWith;
  bool holdOpen = false;

 signals:
  void closed();

 private:
  bool open_ = false;
};

}  // namespace velmor::platform
