#pragma once

#include "share_sheet/share_sheet.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;

namespace velmor::platform {

// The share sheet of the Linux desktop: a small sheet in the app's window
// with "Save a copy…", "Open with…" and "Copy".
class DesktopShareSheet : public ShareSheet {
 public:
  struct Hooks {
    // Shows the sheet and gives the chosen action (dismissed when closed
    // without a choice).
    std::function<QCoro::Task<ShareSheetAction>(const ShareSheetRequest&)> presentSheet;
    // Where to save a copy; empty when cancelled. By default the start
    // folder under the file's name, made unique.
    std::function<QCoro::Task<QString>(const ShareSheetRequest&, const QString& startFolder,
                                       const QString& suggestedName)>
        chooseSaveTarget;
    // Whether the desktop portal runs on the session bus.
    std::function<bool()> portalAvailable;
    // The portal's OpenFile with an open descriptor of the file, asking for
    // the program; false when the call failed.
    std::function<bool(int fd)> portalOpenFile;
    // Starts a program detached (no shell); false when it did not start.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // Puts data on the clipboard (which takes ownership).
    std::function<void(QMimeData*)> setClipboard;
  };

  // The QML sheet and file dialog, the session bus, QProcess and QClipboard.
  static Hooks systemHooks();

  explicit DesktopShareSheet(Hooks hooks = systemHooks());

  QCoro::Task<ShareSheetResult> share(ShareSheetRequest request) override;

 private:
  QCoro::Task<ShareSheetResult> saveCopy(const ShareSheetRequest& request);
  ShareSheetResult openWith(const ShareSheetRequest& request);
  ShareSheetResult copy(const ShareSheetRequest& request);

  Hooks hooks_;
};

// Between the C++ flow and the QML sheet: the sheet calls choose() once,
// the flow waits on the signal.
class ShareSheetChoice : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  Q_INVOKABLE void choose(int action);

 signals:
  void chosen(int action);

 private:
  bool done_ = false;
};

}  // namespace velmor::platform
