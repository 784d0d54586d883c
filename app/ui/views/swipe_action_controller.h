#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmor::app {

// The arithmetic of the swipe-left row.
struct SwipeMath {
  static constexpr double kPerAction = 60;
  static constexpr double kPadding = 16;
  static constexpr double kOpenFraction = 0.45;
  static constexpr double kFlingVelocity = -300;  // px/s, negative to the left
  static constexpr int kDurationMs = 220;

  static double maxExtent(int actions) { return actions * kPerAction + kPadding; }
  // dx > 0 is a move to the right, which closes.
  static double dragged(double offset, double dx, double maxExtent);
  // A release opens when flung left faster than 300 px/s, or when slid
  // further than 45 % (exactly 45 % closes).
  static bool opensOnRelease(double offset, double velocity, double maxExtent);
  static double revealOpacity(double offset, double maxExtent);
  // The animation runs 220 ms for the whole distance, less for a part.
  static int durationMs(double from, double to, double maxExtent);
};

// The slide state of one SwipeActionCard; the QML row draws it and animates
// `offset` towards `target`.
class SwipeActionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int actionCount READ actionCount WRITE setActionCount NOTIFY changed)
  Q_PROPERTY(double maxExtent READ maxExtent NOTIFY changed)
  Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY changed)
  Q_PROPERTY(bool revealShown READ revealShown NOTIFY changed)
  Q_PROPERTY(double revealOpacity READ revealOpacity NOTIFY changed)
  // While open, the card takes no input of its own: a tap closes the row.
  Q_PROPERTY(bool cardBlocked READ cardBlocked NOTIFY changed)

 public:
  explicit SwipeActionController(QObject* parent = nullptr) : QObject(parent) {}

  int actionCount() const { return actions_; }
  void setActionCount(int count);
  double maxExtent() const { return SwipeMath::maxExtent(actions_); }
  double offset() const { return offset_; }
  void setOffset(double offset);  // the animation's steps
  bool revealShown() const { return offset_ > 1; }
  double revealOpacity() const { return SwipeMath::revealOpacity(offset_, maxExtent()); }
  bool cardBlocked() const { return offset_ > 2; }

  Q_INVOKABLE void dragBy(double dx);
  // Drag end: asks the view to animate open or closed.
  Q_INVOKABLE void release(double velocity);
  Q_INVOKABLE void open();
  Q_INVOKABLE void close();
  // A tap on the card: closes an open row and reports true (the card's own
  // tap must not run).
  Q_INVOKABLE bool tapCard();

 signals:
  void changed();
  // Animate `offset` to `target` in `durationMs` with an ease-out cubic.
  void animateTo(double target, int durationMs);

 private:
  int actions_ = 0;
  double offset_ = 0;
};

}  // namespace velmor::app
