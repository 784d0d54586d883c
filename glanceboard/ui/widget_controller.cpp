/*
 * Drives one desktop widget card for its QML view: it maps the family to a view name and size,
 * exposes the current entry and the light or dark colours, and starts velmor on taps. Reads of a
 * new entry run on a one-thread pool, and each result is queued back to this object's thread.
 * There finishRead stores it, sets renewAt_ and arms the one-shot renewal timer. reading_ and
 * readAgain_ keep reads serial: a reload asked for during a read runs once that read lands.
 * Pointer input goes press, move, release, and only a press that never passed the drag distance
 * becomes a tap.
 */
#include "glanceboard/ui/widget_controller.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

#include "base/file_ops.h"
#include "glanceboard/core/intents.h"
#include "glanceboard/ui/dot_intent_bridge.h"
#include "kit/guard.h"
#include "log/log.h"
#include "strings/platform_strings.h"

namespace velmor::glanceboard {

namespace {

// Converts by the string's byte length, so text holding NUL bytes is kept whole rather than cut at
// the first one.
QString qstr(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr int kCheckMillis = 60'000;  // the wall clock is asked at least this often
constexpr int kCoalesceMillis = 150;  // one reload for the burst of changes a rename makes

}  // namespace

const QStringList& WidgetController::families() {
  static const QStringList all = {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
                                  QStringLiteral("circular"), QStringLiteral("rectangular")};
  return all;
}

// Any family not listed gets a default-constructed, invalid QSize, which runWidget then uses for
// both the window size and its mask.
QSize WidgetController::sizeOf(const QString& family) {
  if (family == QLatin1String("small")) return {170, 170};
  if (family == QLatin1String("medium")) return {364, 170};
  if (family == QLatin1String("large")) return {364, 382};
  if (family == QLatin1String("circular")) return {76, 76};
  if (family == QLatin1String("rectangular")) return {172, 76};
  return {};
}

WidgetController::WidgetController(QString family, Services services, bool dark, QObject* parent)
    : QObject(parent), family_(std::move(family)), services_(std::move(services)), dark_(dark) {
  renewalCheck_.setSingleShot(true);
  noticeEnd_.setSingleShot(true);
  connect(&noticeEnd_, &QTimer::timeout, this, [this] { setNotice(QString()); });
  connect(&renewalCheck_, &QTimer::timeout, this,
          [this] { app::kit::guarded("Glanceboard", "checkRenewal", [&] { checkRenewal(); }); });
  reader_.setMaxThreadCount(1);
  // Only the date is set before the first read, so every text property reads empty until
  // finishRead fills entry_.
  entry_.date = services_.clock();
  // The first read starts from the constructor, before the folder watch exists.
  reload();
  watchReloads();
}

// Blocks the destroying thread until a read already on the worker returns.
WidgetController::~WidgetController() { reader_.waitForDone(); }

void WidgetController::watchReloads() {
  // Without a reload folder neither the watcher path nor the coalescing timer is set up.
  if (!services_.reloadFolder) return;
  app::kit::guarded("Glanceboard", "watch", [&] {
    // The folder is created first because QFileSystemWatcher::addPath cannot watch a path that
    // does not exist.
    realFileOps().createDirectories(services_.reloadFolder->toStdString());
    watcher_.addPath(*services_.reloadFolder);
  });
  auto* coalesce = new QTimer(this);
  coalesce->setSingleShot(true);
  coalesce->setInterval(kCoalesceMillis);
  connect(coalesce, &QTimer::timeout, this, [this] { reload(); });
  // Each change restarts the single-shot timer, so changes less than 150 ms apart yield one
  // reload, 150 ms after the last of them.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, coalesce, qOverload<>(&QTimer::start));
}

// "medium" and any unknown family both fall through to MediumPastCard.
QString WidgetController::view() const {
  if (family_ == QLatin1String("small")) return QStringLiteral("SmallPastCard");
  if (family_ == QLatin1String("large")) return QStringLiteral("LargePastCard");
  if (family_ == QLatin1String("circular")) return QStringLiteral("CircularNewDot");
  if (family_ == QLatin1String("rectangular")) return QStringLiteral("RectangularPastDot");
  return QStringLiteral("MediumPastCard");
}

QString WidgetController::content() const { return qstr(entry_.content); }
QString WidgetController::entryId() const { return qstr(entry_.id); }
QString WidgetController::dateLabel() const { return qstr(entry_.createTime); }
QString WidgetController::shortDate() const { return qstr(shortDateLabel(entry_.createTime)); }
QString WidgetController::linkUrl() const { return qstr(entry_.linkURL()); }
QString WidgetController::headerTitle() const { return qstr(widgetText("previous_thoughts", services_.locale)); }
QString WidgetController::newButtonLabel() const { return qstr(widgetText("widget_new_button", services_.locale)); }

QColor WidgetController::bodyTextColor() const { return dark_ ? QColor(0xF2, 0xF2, 0xF7) : QColor(0x1C, 0x1C, 0x1E); }
QColor WidgetController::subtitleColor() const { return dark_ ? QColor(0x98, 0x98, 0x9F) : QColor(0x8E, 0x8E, 0x93); }
QColor WidgetController::borderColor() const { return dark_ ? QColor(0x38, 0x38, 0x3A) : QColor(0xE5, 0xE5, 0xEA); }
QColor WidgetController::backgroundColor() const { return dark_ ? QColor(0x1C, 0x1C, 0x1E) : QColor(0xFF, 0xFF, 0xFF); }

// Emits only on a real change, so bindings to dark and the four colours re-evaluate once per
// scheme switch.
void WidgetController::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  emit appearanceChanged();
}

void WidgetController::reload() {
  // Calls made during a read collapse into one follow-up read, which finishRead starts.
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  // Stopped so the timer cannot call checkRenewal mid-read; finishRead re-arms it.
  renewalCheck_.stop();
  // The start time goes both to the provider and back to finishRead, so the renewal instant counts
  // from when the read began, not when it ended.
  const std::int64_t now = services_.clock();
  // The provider is captured by copy, so the task reads nothing from services_ while this thread
  // may use it.
  reader_.start([this, now, provider = services_.provider] {
    std::optional<SimpleEntry> entry;
    // entry stays nullopt unless read returns a value; finishRead treats that as a busy or failed
    // read.
    app::kit::guarded("Glanceboard", "reload", [&] { entry = provider.read(now); });
    // Queued to this object: dropped unread if it is gone by then.
    QMetaObject::invokeMethod(
        this, [this, now, entry = std::move(entry)]() mutable { finishRead(now, std::move(entry)); },
        Qt::QueuedConnection);
  });
}

void WidgetController::finishRead(std::int64_t startedAt, std::optional<SimpleEntry> entry) {
  reading_ = false;
  if (entry) {
    entry_ = std::move(*entry);
    renewAt_ = renewalInstant(startedAt);
    emit entryChanged();
  } else {
    // Busy, or the read failed: the card keeps what it shows.
    renewAt_ = services_.clock() + kBusyRetryMillis * 1000LL;
  }
  // The follow-up read's own finishRead schedules the check, so the timer is armed only after the
  // last read.
  if (readAgain_) {
    readAgain_ = false;
    reload();
    return;
  }
  scheduleRenewalCheck();
}

void WidgetController::scheduleRenewalCheck() {
  const std::int64_t waitMicros = renewAt_ - services_.clock();
  // Converts microseconds to milliseconds, adds one so the timer fires after rather than just
  // before renewAt_, and caps the wait at kCheckMillis. Example: 2,500,400 µs left gives 2501 ms;
  // an instant already passed gives 0; one an hour away gives 60000, after which checkRenewal
  // reschedules.
  renewalCheck_.start(static_cast<int>(std::clamp<std::int64_t>(waitMicros / 1000 + 1, 0, kCheckMillis)));
}

void WidgetController::checkRenewal() {
  if (reading_) return;  // the read in progress sets the next check
  // Compared against the wall clock, not the timer, so a capped wait that ends early only re-arms
  // with what remains.
  if (services_.clock() >= renewAt_) {
    reload();
  } else {
    scheduleRenewalCheck();
  }
}

void WidgetController::launch(const QStringList& arguments, const char* what) {
  bool started = false;
  // started is true only when services_.launch is set and returns true.
  app::kit::guarded("Glanceboard", what, [&] { started = services_.launch && services_.launch(arguments); });
  if (started) return;
  qCDebug(velmor::log::category("Glanceboard")).noquote() << what << "failed: velmor could not be started";
  setNotice(QString::fromUtf8(platform::platformText(platform::PlatformText::velmorNotOpened)));
  // A second failure within the notice's time restarts the 4000 ms.
  noticeEnd_.start(kNoticeMillis);
}

void WidgetController::setNotice(const QString& notice) {
  // Comparing first means the timer's clearing emits once, and an already empty notice emits
  // nothing.
  if (notice_ == notice) return;
  notice_ = notice;
  emit noticeChanged();
}

void WidgetController::tap() {
  // The circular view ignores the entry's link.
  const QString link = family_ == QLatin1String("circular") ? QStringLiteral("velmor://new") : linkUrl();
  launch({link}, "tap");
}

void WidgetController::plus() {
  if (family_ == QLatin1String("small")) {
    app::kit::guarded("Glanceboard", "plus", [] { performNewDotIntent(); });
  } else {
    launch({QStringLiteral("velmor://new")}, "plus");
  }
}

void WidgetController::press(QPointF scenePos) {
  // A new press always starts as a tap candidate.
  pressedAt_ = scenePos;
  dragging_ = false;
}

void WidgetController::move(QPointF scenePos) {
  // Moves without a press, such as hovering, are ignored.
  if (!pressedAt_) return;
  if (dragging_) {
    // Without a window manager's move, the window follows the pointer so
    // that the pressed point stays under it.
    if (window_ && manualDrag_) window_->setPosition(window_->position() + (scenePos - *pressedAt_).toPoint());
    return;
  }
  // Below the platform's start-drag distance the press still counts as a tap.
  if (QLineF(*pressedAt_, scenePos).length() < QGuiApplication::styleHints()->startDragDistance()) return;
  dragging_ = true;
  // manualDrag_ is set only when a window exists and startSystemMove reports it could not start;
  // with no window the drag is tracked but nothing moves.
  manualDrag_ = window_ && !window_->startSystemMove();
  // Runs once more, now in the dragging branch, so the offset already covered is applied at once.
  if (manualDrag_) move(scenePos);
}

bool WidgetController::release(QPointF scenePos) {
  if (!pressedAt_) return false;
  // A release beyond the drag distance turns into a drag here even when no move events came before
  // it.
  move(scenePos);
  const bool isTap = !dragging_;
  // Cleared so later move calls are ignored until the next press.
  pressedAt_.reset();
  dragging_ = false;
  if (isTap) tap();
  return isTap;
}

}  // namespace velmor::glanceboard
