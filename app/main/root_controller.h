#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

#include "l10n/l10n.h"
#include "main/app_main.h"

namespace velmor {
class LocalizedStrings;
}

namespace velmor::app {

// The state of the root view: the first screen, chosen once from the
// settings when the view is built, and the app's locale, resolved from the
// system's preferred languages at start and again whenever they change.
class RootController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by start-up")
  Q_PROPERTY(bool showOnboarding READ showOnboarding CONSTANT)
  Q_PROPERTY(QString localeName READ localeName NOTIFY localeChanged)

 public:
  RootController(LocalizedStrings& strings, QStringList preferredLocales, QObject* parent = nullptr);

  bool showOnboarding() const { return showOnboarding_; }
  QString localeName() const;

  // Resolves the locale from the preferred list and applies it to the texts
  // and the date formats.
  void applyLocale(const QStringList& preferredLocales);

 signals:
  void localeChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LocalizedStrings& strings_;
  bool showOnboarding_;
  Locale locale_;
};

// Every engine of the app finds the module "Velmor" in the app's resources.
void prepareEngine(QQmlEngine& engine);

// Builds the root view: registers what QML needs, resolves the locale and
// loads the window. The engine owns everything it made.
std::unique_ptr<QQmlApplicationEngine> createRootView(HostServices& host);

}  // namespace velmor::app
