/*
 * Backs the settings sheet. Switch states are read and written through the settings provider, the
 * Trash count comes from the Trash memo provider, and About addresses come from a scope-provided
 * AboutPages or else the build's constants. The constructor captures the pages once and forwards
 * the two providers' change signals as settingsChanged and trashChanged, the NOTIFY signals of the
 * QML properties. Writes and external calls run inside kit::guarded or kit::guardedAwait under the
 * "Settings" tag. Data rows push routes on Navigator::instance().
 */
#include "ui/settings/settings_controller.h"

#include <QUrl>

#include "config/app_global.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/provider_scope.h"
#include "state/settings_provider.h"
#include "state/store_providers.h"
#include "ui/navigation/navigator.h"
#include "ui/onboarding/paste_guide.h"
#include "url_opener/url_opener.h"
#include "util/system_settings_link.h"

namespace velmor::app {

namespace {

// An address the opener can take: a valid URL with a scheme.
QUrl openableUrl(const QString& address) {
  // StrictMode makes QUrl reject malformed input. With the empty and no-scheme checks, "" or "not
  // an address" yields an empty QUrl, so hasPage is false and openPage opens nothing.
  const QUrl url(address, QUrl::StrictMode);
  if (address.isEmpty() || !url.isValid() || url.scheme().isEmpty()) return {};
  return url;
}

}  // namespace

const AboutPages& AboutPages::fromBuild() {
  // A function-local static, built from the build macros on the first call and shared after that.
  static const AboutPages pages{QStringLiteral(VELMOR_FEEDBACK_URL), QStringLiteral(VELMOR_RATE_URL),
                                QStringLiteral(VELMOR_PRIVACY_URL), QStringLiteral(VELMOR_TERMS_URL)};
  return pages;
}

SettingsController::SettingsController(QObject* parent) : QObject(parent) {
  auto& scope = ProviderScope::current();
  const AboutPages* provided = scope.provided<AboutPages>();
  // The provided pages are copied, so changes made to that object after construction do not reach
  // this controller.
  pages_ = provided ? *provided : AboutPages::fromBuild();
  connect(&scope.get<SettingsNotifier>(), &Provider::changed, this, &SettingsController::settingsChanged);
  connect(&scope.get<TrashMemosProvider>(), &Provider::changed, this, &SettingsController::trashChanged);
}

bool SettingsController::openCreateOnLaunch() const { return settingsProvider().openCreateOnLaunch(); }
bool SettingsController::autoPaste() const { return settingsProvider().autoPaste(); }
bool SettingsController::showFormerMe() const { return settingsProvider().showFormerMe(); }

QString SettingsController::trashCount() const {
  // The provider is looked up on every read, not kept. A count of 0 gives an empty string, so no
  // number is shown; 2 gives "2".
  return kit::guardedOr<QString>("Settings", "trashCount", {}, [] {
    auto& trash = ProviderScope::current().get<TrashMemosProvider>();
    // Still loading or failed: no count.
    if (!trash.hasValue() || trash.count() < 1) return QString();
    return QString::number(trash.count());
  });
}

QString SettingsController::versionText() {
  // Produces "v", the version, then the build number in parentheses.
  return QStringLiteral("v") + AppGlobal::appVersion() + QStringLiteral(" (") + AppGlobal::buildNumber() +
         QStringLiteral(")");
}

QString SettingsController::pageUrl(Page page) const {
  switch (page) {
    case Feedback:
      return pages_.feedback;
    case Rate:
      return pages_.rate;
    case Privacy:
      return pages_.privacy;
    case Terms:
      return pages_.terms;
  }
  // Reached only for a value outside the enum, giving an empty address.
  return {};
}

// Uses the same check as openPage, so a row that is shown always has an address to open.
bool SettingsController::hasPage(Page page) const { return !openableUrl(pageUrl(page)).isEmpty(); }

void SettingsController::setOpenCreateOnLaunch(bool value) {
  kit::guarded("Settings", "setOpenCreateOnLaunch", [&] { settingsProvider().setOpenCreateOnLaunch(value); });
}

void SettingsController::setShowFormerMe(bool value) {
  kit::guarded("Settings", "setShowFormerMe", [&] { settingsProvider().setShowFormerMe(value); });
}

// The returned task is not kept; the write has already taken effect when this call returns, which
// the tests read back right away.
void SettingsController::setAutoPaste(bool value) { auto task = setAutoPasteAsync(value); }

QCoro::Task<void> SettingsController::setAutoPasteAsync(bool value) {
  // Taken before any suspension, so the check below stops the guide if the controller is already
  // gone.
  QPointer<SettingsController> self = this;
  if (!kit::guarded("Settings", "setAutoPaste", [&] { settingsProvider().setAutoPaste(value); })) co_return;
  // A failed write, switching off, or no context item ends after the write without the guide.
  if (!value || !self || !contextItem_) co_return;
  co_await kit::guardedAwait("Settings", "showPasteGuideSheet", showPasteGuideSheet(contextItem_.data()));
}

void SettingsController::showPasteGuide() {
  DSHaptics::light();
  if (!contextItem_) return;
  // The coroutine receives its own QPointer by value and never touches this, so it can outlive the
  // controller and skips the sheet if the item is destroyed first.
  QPointer<QQuickItem> context = contextItem_;
  [](QPointer<QQuickItem> at) -> QCoro::Task<void> {
    if (at) co_await kit::guardedAwait("Settings", "showPasteGuideSheet", showPasteGuideSheet(at.data()));
  }(context);
}

void SettingsController::openBackupRestore() { Navigator::instance().push(routes::backupRestore()); }
void SettingsController::openLocalSnapshots() { Navigator::instance().push(routes::localSnapshots()); }
void SettingsController::openTrash() { Navigator::instance().push(routes::trash()); }
void SettingsController::openImportExport() { Navigator::instance().push(routes::importExport()); }

void SettingsController::openPage(Page page) {
  DSHaptics::light();
  kit::guarded("Settings", "launch", [&] {
    const QUrl url = openableUrl(pageUrl(page));
    // An address that fails openableUrl opens nothing; the opener's result is discarded.
    if (!url.isEmpty()) (void)appUrlOpener().open(url.toString());
  });
}

void SettingsController::done() { Navigator::instance().closeCardSheet(); }

}  // namespace velmor::app
