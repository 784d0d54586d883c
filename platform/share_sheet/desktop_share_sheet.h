#pragma once

#include "share_sheet/saved_copy.h"
#include "share_sheet/share_sheet.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace velmor::platform {

// The sheet on screen, as the flow sees it.
class ShareSheetPanel {
 public:
  virtual ~ShareSheetPanel() = default;

  // The next row tapped; dismissed once the sheet has closed.
  virtual QCoro::Task<ShareSheetAction> nextChoice() = 0;
  // Shows `text` in a line of its own below the rows (what became of the
  // action) and takes taps again.
  virtual void showLine(const QString& text) = 0;
  // Closes the sheet after `delayMs`, taking no more taps meanwhile.
  virtual void close(int delayMs = 0) = 0;
};

// The share sheet of the Linux desktop: a small sheet in the app's window
// with "Save a copy…", "Open with…" and "Copy". A failed action leaves the
// sheet open with a line saying so (for a copy that could not be saved, with
// the cause where Qt words it: no permission, no space, no such folder); Copy
// confirms in a line, then closes.
class DesktopShareSheet : public ShareSheet {
 public:
  // How long the confirmation of Copy stays up.
  static constexpr int kConfirmationMs = 1200;

  struct Hooks {
    // Shows the sheet; null when it cannot be shown.
    std::function<std::unique_ptr<ShareSheetPanel>(const ShareSheetRequest&)> openSheet;
    // Where to save a copy; empty when cancelled. By default the portal's
    // save dialog when a portal runs, else the app's save dialog in the
    // request's window, starting in `startFolder` with `suggestedName`.
    std::function<QCoro::Task<QString>(const ShareSheetRequest&, const QString& startFolder,
                                       const QString& suggestedName)>
        chooseSaveTarget;
    // Writes the copy to the chosen path, replacing what is there;
    // copyFileAtomically by default.
    std::function<void(const QString& source, const QString& target)> writeCopy =
        [](const QString& source, const QString& target) { copyFileAtomically(source, target); };
    // Whether the desktop portal runs on the session bus.
    std::function<bool()> portalAvailable;
    // The portal's OpenFile with an open descriptor of the file, asking for
    // the program; false when the call failed.
    std::function<bool(int fd)> portalOpenFile;
    // Hands the file to the desktop's opener (xdg-open, no shell); false when
    // it did not start or reported that no program takes the file.
    std::function<QCoro::Task<bool>(const QString& path)> openWithProgram;
    // Puts data on the clipboard (which takes ownership).
    std::function<void(QMimeData*)> setClipboard;
  };

  // The QML sheet and file dialog, the session bus, QProcess and QClipboard.
  static Hooks systemHooks();

  explicit DesktopShareSheet(Hooks hooks = systemHooks());

  QCoro::Task<ShareSheetResult> share(ShareSheetRequest request) override;

 private:
  QCoro::Task<ShareSheetResult> saveCopy(const ShareSheetRequest& request);
  QCoro::Task<ShareSheetResult> openWith(const ShareSheetRequest& request);
  ShareSheetResult copy(const ShareSheetRequest& request);

  Hooks hooks_;
};

// Between the C++ flow and the QML sheet: the sheet calls choose() for a row
// and closed() when it has closed; the flow sets the line and the closing.
class ShareSheetChoice : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString line READ line NOTIFY changed)
  // True from a tap until the flow answers: the rows take no taps.
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  // The delay after which the sheet closes; -1 while it stays.
  Q_PROPERTY(int closeAfter READ closeAfter NOTIFY changed)

 public:
  using QObject::QObject;

  QString line() const { return line_; }
  bool busy() const { return busy_; }
  int closeAfter() const { return closeAfter_; }
  bool isClosed() const { return closed_; }

  Q_INVOKABLE void choose(int action);
  Q_INVOKABLE void closed();
  void showLine(const QString& text);
  void closeAfterDelay(int delayMs);

 signals:
  void chosen(int action);
  void changed();
  void closeRequested(int delayMs);

 private:
  QString line_;
  bool busy_ = false;
  int closeAfter_ = -1;
  bool closed_ = false;
};

// The app's own save dialog in the window of the request's item, starting in
// `startFolder` with `suggestedName` and the filter of its extension: the
// chosen path, empty when cancelled; nothing when it cannot be shown.
QCoro::Task<std::optional<QString>> chooseInQmlSaveDialog(const ShareSheetRequest& request, const QString& startFolder,
                                                          const QString& suggestedName);

// The free name the copy takes in `folder` (made when missing) when no save
// dialog can be shown at all: the file's own name, else " (1)", " (2)", …
// before the extension.
QString freeNameIn(const QString& folder, const QString& suggestedName);

}  // namespace velmor::platform
