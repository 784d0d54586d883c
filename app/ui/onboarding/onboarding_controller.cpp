/*
 * Backs the first-run guide page. It tracks the shown page with a selection haptic on each change,
 * writes the completion setting when the guide ends, and builds picture URLs from the page number,
 * palette and language.
 */
#include "ui/onboarding/onboarding_controller.h"

#include <QDebug>

#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "state/settings_provider.h"

namespace velmor::app {

void OnboardingController::pageChanged(int page) {
  // A repeated report of the current page gives no haptic and no signal.
  if (page == page_) return;
  DSHaptics::selection();
  page_ = page;
  emit pageChangedSignal();
}

bool OnboardingController::finish() {
  // finished is emitted only when the guarded settings write reports success.
  if (!kit::guarded("Onboarding", "completeOnboarding", [&] { settingsProvider().completeOnboarding(); })) return false;
  emit finished();
  return true;
}

QString OnboardingController::guideAsset(int n, bool dark, const QString& languageCode) {
  const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
  // For example, n 2, dark and "zh" give .../guide2_dark.svg, while "ja" gives
  // .../guide2_en_dark.svg.
  const QString lang = languageCode == QStringLiteral("zh") ? QString() : QStringLiteral("en_");
  // Our pictures are drawn as SVG rather than PNG; the names follow the guide's.
  return QStringLiteral("qrc:/qt/qml/Velmor/Onboarding/images/guide") + QString::number(n) + QStringLiteral("_") +
         lang + mode + QStringLiteral(".svg");
}

}  // namespace velmor::app
