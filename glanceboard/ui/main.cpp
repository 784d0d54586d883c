// velmor-glanceboard: the desktop widgets, the "Add Dot" and "New Dot"
// intents and the New Dot control.
//   velmor-glanceboard widget small|medium|large|circular|rectangular
//   velmor-glanceboard intent add-dot [--] [TEXT…]
//   velmor-glanceboard intent new-dot
//   velmor-glanceboard control run brisvander.velmor.control.newdot
//   velmor-glanceboard --help, velmor-glanceboard intent add-dot --help
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegion>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app_group/app_group.h"
#include "appearance/appearance.h"
#include "base/inbox_file.h"
#include "glanceboard/core/help_text.h"
#include "glanceboard/core/intents.h"
#include "glanceboard/core/widget_data.h"
#include "glanceboard/ui/dot_intent_bridge.h"
#include "l10n/l10n.h"
#include "l10n/qt_translations.h"
#include "strings/platform_strings.h"
#include "glanceboard/ui/velmor_launcher.h"
#include "widget_center/widget_center.h"
#include "glanceboard/ui/widget_controller.h"

namespace {

using namespace velmor::glanceboard;
using velmor::platform::kVelmorAppGroupId;
using velmor::platform::LinuxAppGroup;

// The catalogue's name of the UI language the app would choose ("de",
// "zh_Hant"): the widgets' texts, the help and Qt's own texts follow it.
std::string uiLocaleName() { return velmor::S::localeNameFor(velmor::systemUiLocale()); }

std::optional<std::string> container() {
  const auto path = LinuxAppGroup().containerPath(kVelmorAppGroupId);
  if (!path) return std::nullopt;
  return path->toStdString();
}

// The widget's outline, so that the window has no corners where no
// compositor draws transparency.
QRegion shapeOf(const QString& family, QSize size) {
  const qreal radius = family == QLatin1String("circular")      ? size.width() / 2.0
                       : family == QLatin1String("rectangular") ? 12.0
                                                                : 22.0;
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
  return QRegion(path.toFillPolygon().toPolygon());
}

int runAddDot(const std::vector<std::string>& words) {
  std::vector<std::string> rest = words;
  if (!rest.empty() && rest.front() == "--") rest.erase(rest.begin());
  std::string text;
  if (!rest.empty()) {
    for (std::size_t i = 0; i < rest.size(); ++i) text += (i ? " " : "") + rest[i];
  } else if (!::isatty(STDIN_FILENO)) {
    // No more than the intake takes: a longer stream is refused unread.
    std::optional<std::string> input;
    try {
      input = readAtMost(STDIN_FILENO, static_cast<std::size_t>(velmor::kMaxInboxFileBytes));
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return 1;
    }
    if (!input) {
      std::cerr << velmor::kInboxTooLargeMessage << '\n';
      return 1;
    }
    text = std::move(*input);
  } else {
    std::cerr << kAddDotRequest << ' ' << std::flush;
    std::getline(std::cin, text);
  }
  const auto group = container();
  const auto outcome = performAddDot(text, group, velmor::systemNowMicros(), [&] {
    velmor::platform::FileWidgetCenter(QString::fromStdString(*group)).reloadAllTimelines();
  });
  std::cout << outcome.out << std::flush;
  std::cerr << outcome.err << std::flush;
  return outcome.exitCode;
}

int runNewDot(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int status = 0;
  // The notification is delivered by handing the request to the app.
  QObject::connect(&DotIntentBridge::shared(), &DotIntentBridge::openNewDot, &app, [&] {
    if (!launchInstalledVelmor({QStringLiteral("--new-dot")})) {
      std::cerr << "velmor could not be started\n";
      status = 1;
    }
    QCoreApplication::exit(status);
  });
  performNewDotIntent();
  app.exec();
  return status;
}

int runWidget(int argc, char** argv, const QString& family) {
  // A window can neither stay below others nor place itself on Wayland.
  if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("velmor-glanceboard"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor-glanceboard"));

  const auto group = container();
  if (!group) {
    std::cerr << "App Group container is unavailable.\n";
    return 1;
  }
  // The date label follows the system's locale; the texts (the widget's, the
  // platform's line of a failed start, Qt's) the language the app would choose.
  const std::string locale = QLocale::system().name().toStdString();
  const std::string textLocale = uiLocaleName();
  velmor::platform::setPlatformLocale(textLocale);
  velmor::installQtTranslations(QString::fromStdString(textLocale));
  auto appearance = velmor::platform::createSystemAppearance();

  WidgetController::Services services{
      Provider(storeFile(*group), locale, widgetText("thoughts_none", textLocale), kReadBudget, textLocale),
      velmor::systemClock(),
      launchInstalledVelmor, QString::fromStdString(*group) + u'/' + velmor::platform::FileWidgetCenter::kFolder,
      textLocale};
  WidgetController controller(family, std::move(services), appearance->isDark());
  QObject::connect(appearance.get(), &velmor::platform::Appearance::schemeChanged, &controller,
                   [&](auto scheme) { controller.setDark(scheme == velmor::platform::Appearance::Scheme::Dark); });
  QObject::connect(&DotIntentBridge::shared(), &DotIntentBridge::openNewDot, &controller,
                   [&] { controller.launch({QStringLiteral("--new-dot")}, "New Dot"); });

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setColor(Qt::transparent);
  view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
  view.setTitle(QStringLiteral("velmor"));
  view.resize(WidgetController::sizeOf(family));
  view.setMask(shapeOf(family, WidgetController::sizeOf(family)));
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmor/Glanceboard/PastWidgetView.qml")));
  if (view.status() != QQuickView::Ready) return 1;
  controller.setWindow(&view);
  view.show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Private files: a read-only SQLite open creates "-wal" and "-shm" files
  // with the process's umask.
  ::umask(077);
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << programHelp(uiLocaleName());
    return 0;
  }
  // "--help" after "--" is a text to add.
  if (args.size() == 3 && args[0] == "intent" && args[1] == "add-dot" && args[2] == "--help") {
    std::cout << addDotHelp(uiLocaleName());
    return 0;
  }
  if (args.size() >= 2 && args[0] == "intent" && args[1] == "add-dot") {
    return runAddDot(std::vector<std::string>(args.begin() + 2, args.end()));
  }
  if ((args.size() == 2 && args[0] == "intent" && args[1] == "new-dot") ||
      (args.size() == 3 && args[0] == "control" && args[1] == "run" && args[2] == "brisvander.velmor.control.newdot")) {
    return runNewDot(argc, argv);
  }
  if (args.size() == 2 && args[0] == "widget" &&
      WidgetController::families().contains(QString::fromStdString(args[1]))) {
    return runWidget(argc, argv, QString::fromStdString(args[1]));
  }
  std::cerr << kUsage;
  return 2;
}
