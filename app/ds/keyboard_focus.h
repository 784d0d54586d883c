#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace velmor::app {

// Whether `target` has the focus because the keyboard moved it there (Tab,
// Shift+Tab, a shortcut): only then does a control draw its focus ring. Focus
// given by a press or by code shows none, and a press on the control hides
// the ring again. Focus that leaves and comes back with the window or a popup
// keeps what it was. A control that the keyboard reaches is scrolled into
// the view of the list that holds it.
//
//   KeyboardFocus { id: keyboardFocus; target: root }
//   Rectangle { visible: keyboardFocus.shown; … }
class KeyboardFocus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

 public:
  explicit KeyboardFocus(QObject* parent = nullptr) : QObject(parent) {}
  ~KeyboardFocus() override;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  bool shown() const { return byKeyboard_ && target_ && target_->hasActiveFocus(); }

  // A pointer pressed the control: the ring goes until the keyboard brings
  // the focus back.
  Q_INVOKABLE void pointerPressed();

  // Reasons that come from the keyboard.
  static bool isKeyboardReason(Qt::FocusReason reason);

 signals:
  void targetChanged();
  void shownChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setByKeyboard(bool byKeyboard);
  void revealTarget();

  QPointer<QQuickItem> target_;
  QMetaObject::Connection activeFocusConnection_;
  bool byKeyboard_ = false;
};

// Keys of a desktop that a screen handles itself, and the scrolling they do.
class DSKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum Scroll { PageUp, PageDown, ToStart, ToEnd };
  Q_ENUM(Scroll)

  using QObject::QObject;

  // A text field or editor has the focus: keys are its own (screens then
  // leave Left, Right, Home, End and the page keys alone).
  Q_INVOKABLE static bool typesText(QQuickItem* focusItem);
  // A multi-line editor has the focus: the page keys are its own too (a
  // one-line field has no use for them).
  Q_INVOKABLE static bool typesLines(QQuickItem* focusItem);

  // What a flickable's vertical scroll is made of.
  struct Geometry {
    double contentY = 0;
    double height = 0;  // the viewport
    double originY = 0;
    double contentHeight = 0;
    double topMargin = 0;
    double bottomMargin = 0;
  };
  // Where `key` moves contentY: a viewport's height up or down, or to the
  // start or the end, never past either.
  static double scrollTarget(Scroll key, const Geometry& g);
  // The contentY that shows the span [top, bottom] (in content coordinates)
  // with `margin` around it, moving as little as it can.
  static double revealTarget(double top, double bottom, double margin, const Geometry& g);
  static Geometry geometryOf(QQuickItem* flickable);

  // Scrolls `flickable` (a Flickable, ListView, GridView) for `key`. A list
  // first places its rows as they now are (forceLayout), is positioned at
  // its end (positionViewAtBeginning/End), which makes the rows there, and
  // then scrolled to it with its margins.
  Q_INVOKABLE static void scroll(QQuickItem* flickable, int key);
};

}  // namespace velmor::app
