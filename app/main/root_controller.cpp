#include "main/root_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QQmlIncubationController>

#include <climits>

#include "ds/design_system.h"
#include "ds/typography.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "state/settings_provider.h"
#include "strings/platform_strings.h"
#include "util/date_format_qml.h"
#include "util/locale_resolution.h"

namespace velmor::app {

namespace {

std::optional<std::vector<Locale>> toLocales(const QStringList& names) {
  std::vector<Locale> out;
  for (const auto& name : names) out.push_back(localeFromTag(name.toStdString()));
  return out;
}

// The object QML reads texts through; one per process.
LocalizedStrings& strings() {
  static auto* s = [] {
    auto* made = new LocalizedStrings(QCoreApplication::instance());
    registerQmlSingleton(made);
    return made;
  }();
  return *s;
}

// The root engine makes every object whole when it is asked for, the rows a
// list view makes ahead of its screen too, never a piece per frame. Qt 6.4's
// ListView keeps the number of a row it is still making through every change
// of its list, waits for that row, and cancels it by that number when it is
// cleared (a reset, its page gone): once a store change has shortened the
// list meanwhile, the view waits for a row that never comes and prints
// "DelegateModel::cancel: index out range". The window gives a
// QQmlApplicationEngine its incubation controller as it loads; without one
// the engine makes nothing in pieces.
void makeObjectsAtOnce(QQmlEngine& engine) {
  // Whatever the load left half made is finished first (nothing, so far).
  if (QQmlIncubationController* pieces = engine.incubationController()) pieces->incubateFor(INT_MAX);
  engine.setIncubationController(nullptr);
}

}  // namespace

RootController::RootController(LocalizedStrings& strings, QStringList preferredLocales, QObject* parent)
    : QObject(parent),
      strings_(strings),
      showOnboarding_(ProviderScope::current().get<SettingsNotifier>().settings().showOnboarding) {
  applyLocale(preferredLocales);
  // The system's language list changes: resolve again.
  QCoreApplication::instance()->installEventFilter(this);
}

QString RootController::localeName() const {
  return QString::fromStdString(locale_.languageCode) +
         (locale_.scriptCode ? QStringLiteral("_") + QString::fromStdString(*locale_.scriptCode) : QString()) +
         (locale_.countryCode ? QStringLiteral("_") + QString::fromStdString(*locale_.countryCode) : QString());
}

void RootController::applyLocale(const QStringList& preferredLocales) {
  locale_ = resolveLocale(toLocales(preferredLocales));
  strings_.load(locale_);
  // The platform layers' own texts (the share sheet's, a failed launch's) follow.
  platform::setPlatformLocale(S::localeNameFor(locale_));
  DSFont::preferFallbacksFor(QString::fromStdString(S::localeNameFor(locale_)));
  ProviderScope::current().get<DateFormat>().setLocale(locale_);
  emit localeChanged();
}

bool RootController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
    applyLocale(QLocale::system().uiLanguages());
  }
  return QObject::eventFilter(watched, event);
}

void prepareEngine(QQmlEngine& engine) { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

std::unique_ptr<QQmlApplicationEngine> createRootView(HostServices& host) {
  startDesignSystem();
  auto engine = std::make_unique<QQmlApplicationEngine>();
  prepareEngine(*engine);
  registerDesignSystem(*engine);
  auto* root = new RootController(strings(), host.preferredLocales, engine.get());
  engine->setInitialProperties({{QStringLiteral("root"), QVariant::fromValue(root)}});
  engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmor/main/VelmorApp.qml")));
  makeObjectsAtOnce(*engine);
  return engine;
}

}  // namespace velmor::app
