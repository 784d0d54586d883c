#pragma once

#include "share_sheet/share_sheet.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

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
    // Where to save a copy; empty when cancelled. By default the portal's
    // save dialog when a portal runs, else the QtQuick.Dialogs save dialog in
    // the request's window, starting in `startFolder` with `suggestedName`.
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

// Between a save dialog (QML or the portal's) and the waiting flow: the
// first answer ends the wait; an empty path means cancelled.
class SaveTargetChoice : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  Q_INVOKABLE void accept(const QUrl& url);
  Q_INVOKABLE void reject();

 public slots:
  // The portal's org.freedesktop.portal.Request.Response.
  void portalResponse(uint response, const QVariantMap& results);

 signals:
  void chosen(const QString& path);

 private:
  void finish(const QString& path);
  bool done_ = false;
};

// The save dialog of QtQuick.Dialogs in the window of the request's item:
// the chosen path, empty when cancelled; nothing when it cannot be shown.
QCoro::Task<std::optional<QString>> chooseInQmlSaveDialog(const ShareSheetRequest& request, const QString& startFolder,
                                                          const QString& suggestedName);

// The free name the copy takes in `folder` (made when missing) when no save
// dialog can be shown at all: the file's own name, else " (1)", " (2)", …
// before the extension.
QString freeNameIn(const QString& folder, const QString& suggestedName);

}  // namespace velmor::platform
