/*
 * Backs the screen shown when the data cannot be opened. The constructor chooses the Chinese or
 * English texts once from the system language, the colours always come from the light palette, and
 * the detail string changes only through setDetail. retry runs the given callback under
 * kit::guarded with a busy flag raised around it.
 */
#include "data/data_unavailable_app.h"

#include <QDebug>

#include "ds/tokens.h"
#include "kit/guard.h"

namespace velmor::app {

DataUnavailableApp::DataUnavailableApp(QString detail, std::function<void()> onRetry, const QString& systemLanguage,
                                       QObject* parent)
    : QObject(parent), detail_(std::move(detail)), onRetry_(std::move(onRetry)), chinese_(chineseFor(systemLanguage)) {}

bool DataUnavailableApp::chineseFor(const QString& systemLanguage) {
  // "zh", "zh_TW", "zh-Hant-HK": any script or region of Chinese.
  const QString lang = systemLanguage.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
  // Compared case-insensitively, so "ZH_CN" also picks Chinese.
  return lang.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0;
}

QString DataUnavailableApp::title() const {
  return chinese_ ? QStringLiteral("暂时读不到你的记录") : QStringLiteral("Can't open your notes right now");
}

QString DataUnavailableApp::bodyFirst() const {
  return chinese_ ? QStringLiteral("你的记录仍完好地保存在设备上，velmor 没有做任何改动。")
                  : QStringLiteral("Your notes are still safely on this device — velmor has not changed anything.");
}

QString DataUnavailableApp::bodySecond() const {
  return chinese_
             ? QStringLiteral("请稍后重试；如果一直这样，请重启设备后再打开。")
             : QStringLiteral("Please try again. If this keeps happening, restart your device and open velmor again.");
}

QString DataUnavailableApp::buttonText() const {
  return chinese_ ? QStringLiteral("重试") : QStringLiteral("Try again");
}

QColor DataUnavailableApp::background() const { return DSColors::light().background; }
QColor DataUnavailableApp::surface() const { return DSColors::light().surface; }
QColor DataUnavailableApp::ink() const { return DSColors::light().ink; }
QColor DataUnavailableApp::inkSecondary() const { return DSColors::light().inkSecondary; }
QColor DataUnavailableApp::inkTertiary() const { return DSColors::light().inkTertiary; }
QColor DataUnavailableApp::onInk() const { return DSColors::light().onInk; }

void DataUnavailableApp::setDetail(const QString& detail) {
  // The signal is emitted only on a real change.
  if (detail == detail_) return;
  detail_ = detail;
  emit detailChanged();
}

void DataUnavailableApp::retry() {
  // busy_ keeps a retry from starting while one is running, and nothing happens without a
  // callback.
  if (busy_ || !onRetry_) return;
  busy_ = true;
  emit busyChanged();
  kit::guarded("AppData", "retry", [&] { onRetry_(); });
  // The flag is cleared once the guarded call returns, so busyChanged fires twice per retry.
  busy_ = false;
  emit busyChanged();
}

}  // namespace velmor::app
