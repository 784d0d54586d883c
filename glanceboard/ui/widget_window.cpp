/*
 * Runs one widget as a Qt program of its own. It forces X11 when a display is set, sets the
 * locales and translations, and builds the WidgetController with a database provider, the
 * installed-velmor launcher and the reload folder. The controller is shown in a frameless,
 * transparent, bottom-stacked QQuickView clipped to the widget's outline. The appearance and the
 * New Dot bridge reach the controller through signal connections made before the view loads. It
 * returns 1 when the app group container or the QML source is unavailable, otherwise the event
 * loop's exit code.
 */
#include "glanceboard/ui/widget_window.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegion>

#include <iostream>
#include <string>

#include "appearance/appearance.h"
#include "base/date_time.h"
#include "glanceboard/core/widget_data.h"
#include "glanceboard/core/widget_strings.h"
#include "glanceboard/ui/dot_intent_bridge.h"
#include "glanceboard/ui/program_context.h"
#include "glanceboard/ui/velmor_launcher.h"
#include "glanceboard/ui/widget_controller.h"
#include "l10n/qt_translations.h"
#include "quick_window/emoji_font.h"
#include "quick_window/renderer_choice.h"
#include "quick_window/window_progress.h"
#include "strings/platform_strings.h"
#include "widget_center/widget_center.h"

namespace velmor::glanceboard {

namespace {

// The widget's outline, so that the window has no corners where no
// compositor draws transparency.
QRegion shapeOf(const QString& family, QSize size) {
  // A circular widget gets a radius of half its width, a full circle; 76 wide gives 38.
  // Rectangular gets 12, every other family 22.
  const qreal radius = family == QLatin1String("circular")      ? size.width() / 2.0
                       : family == QLatin1String("rectangular") ? 12.0
                                                                : 22.0;
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
  // The curve becomes a polygon in whole pixels, so the mask edge is stepped rather than smooth.
  return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace

int runWidget(int argc, char** argv, const QString& family) {
  // A window can neither stay below others nor place itself on Wayland.
  if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    // Set before QGuiApplication is built, since the platform plugin is chosen then; a value the
    // user set is left alone.
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  platform::chooseRendererForThisMachine();
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("velmor-glanceboard"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor-glanceboard"));
  platform::preferColourEmoji();

  const auto group = appGroupContainer();
  if (!group) {
    std::cerr << "App Group container is unavailable.\n";
    return 1;
  }
  // The date label follows the system's locale; the texts (the widget's, the
  // platform's line of a failed start, Qt's) the language the app would choose.
  const std::string locale = QLocale::system().name().toStdString();
  // locale shapes the date label and the provider's data, textLocale the widget's texts and Qt's
  // own translations.
  const std::string textLocale = uiLocaleName();
  platform::setPlatformLocale(textLocale);
  installQtTranslations(QString::fromStdString(textLocale));
  auto appearance = platform::createSystemAppearance();

  // Aggregate initialisation follows the member order: provider, clock, launch, reloadFolder,
  // locale.
  WidgetController::Services services{
      Provider(storeFile(*group), locale, widgetText("thoughts_none", textLocale), kReadBudget, textLocale),
      systemClock(), launchInstalledVelmor, QString::fromStdString(*group) + u'/' + platform::FileWidgetCenter::kFolder,
      textLocale};
  // Building the controller starts its first database read at once.
  WidgetController controller(family, std::move(services), appearance->isDark());
  QObject::connect(appearance.get(), &platform::Appearance::schemeChanged, &controller,
                   [&](auto scheme) { controller.setDark(scheme == platform::Appearance::Scheme::Dark); });
  QObject::connect(&DotIntentBridge::shared(), &DotIntentBridge::openNewDot, &controller,
                   [&] { controller.launch({QStringLiteral("--new-dot")}, "New Dot"); });

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  // Set before setSource so the root object has its controller when it is created.
  view.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setColor(Qt::transparent);
  view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
  view.setTitle(QStringLiteral("velmor"));
  view.resize(WidgetController::sizeOf(family));
  view.setMask(shapeOf(family, WidgetController::sizeOf(family)));
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmor/Glanceboard/PastWidgetView.qml")));
  // Any status other than Ready ends the program before the window is shown.
  if (view.status() != QQuickView::Ready) return 1;
  // Given the window only once the view has loaded, so drags move this view.
  controller.setWindow(&view);
  platform::reportWindowProgress(view);
  view.show();
  return app.exec();
}

}  // namespace velmor::glanceboard
