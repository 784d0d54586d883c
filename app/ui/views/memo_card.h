#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include "ui/views/dot_actions.h"

namespace velmor::app {

// Texts of a memo card that are built from the dot.
class MemoCardTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit MemoCardTexts(QObject* parent = nullptr) : QObject(parent) {}

  // The quote strip of an annotation: "Annotation · {snippet}", or the
  // deleted-root text when `hasRoot` is false.
  Q_INVOKABLE QString quote(bool hasRoot, const QString& rootContent) const;

  // What a text clamped to a few lines (the carousel, the Trash, Insights)
  // is given of a dot: its start, at most MemoTextLayout::kMaxMeasuredLength
  // code units and never half a surrogate pair, far more than a few lines
  // show at any width. A Text lays out all it holds before it knows where
  // its last line ends: given the whole of a dot of megabytes, it would take
  // seconds and a gigabyte to show two lines.
  Q_INVOKABLE static QString shownStart(const QString& content);

  // The derived flags of a card.
  Q_INVOKABLE static bool showsQuote(bool supportsAnnotations, const QString& parentId) {
    return supportsAnnotations && !parentId.isEmpty();
  }
  Q_INVOKABLE static bool showsBadge(bool supportsAnnotations, const QString& parentId, int annotationCount) {
    return supportsAnnotations && parentId.isEmpty() && annotationCount >= 1;
  }
};

// The swipe actions of one memo card (DotActionPlace::CardSwipe): the list
// for its row, and a tap on one of them (a haptic, then the matching request
// to the screen).
class MemoCardActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The screen offers Annotate for this card.
  Q_PROPERTY(bool offersAnnotate READ offersAnnotate WRITE setOffersAnnotate NOTIFY listChanged)
  Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY listChanged)
  // The palette the buttons are coloured from (a DSColors).
  Q_PROPERTY(QVariant palette READ palette WRITE setPalette NOTIFY listChanged)
  Q_PROPERTY(QVariantList list READ list NOTIFY listChanged)

 public:
  explicit MemoCardActions(QObject* parent = nullptr) : QObject(parent) {}

  bool offersAnnotate() const { return offersAnnotate_; }
  void setOffersAnnotate(bool offers);
  bool pinned() const { return pinned_; }
  void setPinned(bool pinned);
  QVariant palette() const { return palette_; }
  void setPalette(const QVariant& palette);
  QVariantList list() const;

  // The button at `index` of list() was tapped.
  Q_INVOKABLE void trigger(int index);
  // A right-click on the card: the context menu with the same actions.
  Q_INVOKABLE void showMenu(QQuickItem* context);

 signals:
  void listChanged();
  void annotate();
  void togglePin();
  void share();
  void remove();

 private:
  void run(DotAction action);
  DotActionState state() const { return {.annotation = false, .pinned = pinned_, .canAnnotate = offersAnnotate_}; }

  bool offersAnnotate_ = false;
  bool pinned_ = false;
  QVariant palette_;
};

}  // namespace velmor::app
