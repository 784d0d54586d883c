#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "glanceboard/core/widget_data.h"

namespace velmor::glanceboard {

// One desktop widget: its family, the entry it shows, its colours, the taps.
// The entry is renewed at the timeline's renewal instant (checked against the
// wall clock at least every minute, so a suspended machine does not miss it)
// and whenever all timelines are reloaded (a change in the watched folder);
// every renewal draws a new random dot. The database is read on a worker
// thread, so the window answers whatever the database does; until the first
// read lands the card shows no text. A read that finds the database busy
// keeps the entry shown and asks again a few seconds later.
class WidgetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the program")

  Q_PROPERTY(QString family READ family CONSTANT)
  // The view of the family: SmallPastCard, LargePastCard, CircularNewDot,
  // RectangularPastDot, MediumPastCard for any other.
  Q_PROPERTY(QString view READ view CONSTANT)
  Q_PROPERTY(QString content READ content NOTIFY entryChanged)
  Q_PROPERTY(QString entryId READ entryId NOTIFY entryChanged)
  Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY entryChanged)
  Q_PROPERTY(QString shortDate READ shortDate NOTIFY entryChanged)
  Q_PROPERTY(QString linkUrl READ linkUrl NOTIFY entryChanged)
  Q_PROPERTY(QString headerTitle READ headerTitle CONSTANT)
  Q_PROPERTY(QString newButtonLabel READ newButtonLabel CONSTANT)
  // A line the card shows for a few seconds: velmor could not be opened.
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
  Q_PROPERTY(bool dark READ dark NOTIFY appearanceChanged)
  Q_PROPERTY(QColor bodyTextColor READ bodyTextColor NOTIFY appearanceChanged)
  Q_PROPERTY(QColor subtitleColor READ subtitleColor NOTIFY appearanceChanged)
  Q_PROPERTY(QColor borderColor READ borderColor NOTIFY appearanceChanged)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY appearanceChanged)

 public:
  static const QStringList& families();          // small, medium, large, circular, rectangular
  static QSize sizeOf(const QString& family);    // logical pixels; empty for an unknown family
  static constexpr int kNoticeMillis = 4000;     // how long the card shows its notice
  static constexpr int kBusyRetryMillis = 3000;  // the next read after one that found the database busy

  struct Services {
    Provider provider;
    Clock clock = systemClock();
    // Starts "velmor" with the arguments (a link, or "--new-dot"); false
    // when no velmor started.
    std::function<bool(const QStringList&)> launch;
    // The folder whose changes mean "reload all timelines"; none: no watch.
    std::optional<QString> reloadFolder;
    std::string locale;
  };

  WidgetController(QString family, Services services, bool dark, QObject* parent = nullptr);
  ~WidgetController() override;

  QString family() const { return family_; }
  QString view() const;
  QString content() const;
  QString entryId() const;
  QString dateLabel() const;
  QString shortDate() const;
  QString linkUrl() const;
  QString headerTitle() const;
  QString newButtonLabel() const;
  QString notice() const { return notice_; }
  bool dark() const { return dark_; }
  QColor bodyTextColor() const;
  QColor subtitleColor() const;
  QColor borderColor() const;
  QColor backgroundColor() const;
  std::int64_t renewAt() const { return renewAt_; }

  void setDark(bool dark);
  void setWindow(QWindow* window) { window_ = window; }

  // The widget's tap: the circular view opens "velmor://new", every other
  // view the entry's link.
  Q_INVOKABLE void tap();
  // The plus button: on the small card it runs "New Dot" (through the
  // bridge), on the others it opens "velmor://new".
  Q_INVOKABLE void plus();

  // Pointer input on the window (scene positions): a press and release
  // without moving beyond the drag distance is a tap (`onTap`), a larger
  // move hands the window to the window manager's move.
  Q_INVOKABLE void press(QPointF scenePos);
  Q_INVOKABLE void move(QPointF scenePos);
  // True when the press became a tap.
  Q_INVOKABLE bool release(QPointF scenePos);

  // Starts velmor with `arguments`; when none starts, the card shows its
  // notice. `what` names the action in a printed line.
  void launch(const QStringList& arguments, const char* what);

  // Draws a new entry on the worker; once it lands, sets the next renewal.
  // A reload asked for while a read runs follows it.
  void reload();
  bool reading() const { return reading_; }
  // Reloads when the renewal instant has come (the timer calls it).
  void checkRenewal();

 signals:
  void entryChanged();
  void appearanceChanged();
  void noticeChanged();

 private:
  void watchReloads();
  void setNotice(const QString& notice);
  void finishRead(std::int64_t startedAt, std::optional<SimpleEntry> entry);
  void scheduleRenewalCheck();

  QString family_;
  Services services_;
  bool dark_;
  SimpleEntry entry_;
  std::int64_t renewAt_ = 0;
  QTimer renewalCheck_;
  QString notice_;
  QTimer noticeEnd_;
  QFileSystemWatcher watcher_;
  QPointer<QWindow> window_;
  std::optional<QPointF> pressedAt_;
  bool dragging_ = false;
  bool manualDrag_ = false;
  bool reading_ = false;
  bool readAgain_ = false;
  // Last member: destroyed first, it waits for a running read (bounded by
  // the provider's budget), whose result is then dropped with this object.
  QThreadPool reader_;
};

}  // namespace velmor::glanceboard
