#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QQuickItem;
class QQuickWindow;

namespace velmor::platform {

// Says when a popup of a window shows, hides or moves in the stack of its
// overlay: when a sheet, a dialog, a menu or the file dialog comes over what
// the window shows or goes from it, which changes what a press can reach
// (inputReaches) with no change to the covered items themselves. One per
// window, made on first use and gone with the window.
//
// It also keeps the window's keyboard focus out of what an open modal popup
// covers, as the overlay keeps presses from it: Qt Quick lets any item take
// the focus (forceActiveFocus: a screen reader's SetFocus or GrabFocus on an
// editor under a menu), after which keys typed go into it under the popup.
// While a modal popup is open, and not closing, the focus moved to an item
// that one stands above is given back at once to where it was in the popup,
// or to the topmost popup. Moves into the popups are kept, and so is the
// focus that a closing popup lets go of: the window's content holds it as
// the exit begins, and the item that had it before takes it back once the
// exit has ended. Qt also gives a hidden item the focus (an editor under a
// later page): a move to one goes back to the shown item that had it.
class CoveringWatch : public QObject {
  Q_OBJECT

 public:
  static CoveringWatch* of(QQuickWindow* window);

 signals:
  void changed();

 private:
  explicit CoveringWatch(QQuickWindow* window);
  // The window's overlay once a popup made it; watches its items.
  void findOverlay();
  void watchLayers();
  // A popup's exit begins, or its enter (the exit cut short).
  Q_SLOT void popupClosing();
  Q_SLOT void popupOpening();
  bool isOpen(const QObject* popup) const;
  // Gives the focus back when it moved under an open modal popup, or to a
  // hidden item.
  void keepFocusOnTop();

  QQuickWindow* window_;
  QPointer<QQuickItem> overlay_;
  QList<QMetaObject::Connection> layers_;
  QSet<const QObject*> closing_;
  QPointer<QQuickItem> focused_;
  bool givingBack_ = false;
};

}  // namespace velmor::platform
