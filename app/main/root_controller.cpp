#include "main/root_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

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
  return engine;
}

}  // namespace velmor::app
