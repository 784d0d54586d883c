// velmor-share: takes what the user shares (arguments, standard input, the
// clipboard or the selection), shows it in a small window to edit, and drops
// it into the app's inbox. Exit status: 0 after a save (also when the display
// ends after it), 1 when cancelled or when the display ends before a save, 2
// for a usage error.
#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app_group/app_group.h"
#include "base/broken_pipes.h"
#include "base/inbox_file.h"
#include "base/unicode_text.h"
#include "dropquill/ui/share_strings.h"
#include "dropquill/ui/share_view_controller.h"
#include "ds/design_system.h"
#include "extension_context/command_line_context.h"
#include "kit/provider_scope.h"
#include "l10n/qt_translations.h"
#include "quick_window/display_end.h"
#include "quick_window/emoji_font.h"
#include "quick_window/renderer_choice.h"
#include "quick_window/window_progress.h"
#include "widget_center/widget_center.h"

namespace {

QStringList rawArguments(int argc, char** argv) {
  QStringList out;
  for (int i = 0; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  using velmor::platform::CommandLineExtensionContext;
  using velmor::platform::ShareArguments;

  // A write to standard output or error that nobody reads any more fails;
  // the program runs to its end.
  velmor::posix::outliveBrokenPipes();
  // An argument that is not UTF-8 would be shared with replacement
  // characters: refused before anything shows.
  for (int i = 1; i < argc; ++i) {
    if (const auto bad = velmor::firstInvalidUtf8(argv[i])) {
      std::fprintf(stderr, "velmor-share: argument %d: %s\n", i, velmor::invalidUtf8Message(argv[i], *bad).c_str());
      return 2;
    }
  }
  const ShareArguments arguments =
      ShareArguments::parse(rawArguments(argc, argv), CommandLineExtensionContext::stdinIsPipeOrFile());
  if (arguments.help) {
    std::fputs(ShareArguments::usage().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (!arguments.usageError.isEmpty()) {
    std::fprintf(stderr, "velmor-share: %s\n%s", arguments.usageError.toLocal8Bit().constData(),
                 ShareArguments::usage().toLocal8Bit().constData());
    return 2;
  }

  velmor::platform::chooseRendererForThisMachine();
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("velmor-share"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("velmor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor-share"));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  velmor::platform::preferColourEmoji();

  // How the request ended, once it has: the program's status. Read by the
  // quit at the display's end, whenever the exit comes.
  static std::optional<int> ended;
  static velmor::dropquill::ShareViewController* controller = nullptr;
  // The display ending under the window (a logout, the X server gone) ends
  // the program at once, in the 0.35 s between a save and the request's end
  // too: a dot saved by then is in the inbox, and the status says so.
  velmor::platform::quitWhenDisplayEnds([](int status) {
    if (ended) return *ended;
    if (controller && controller->model()->savedSuccessfully()) {
      std::fputs("velmor-share: the display ended after the save; the dot is saved\n", stderr);
      return 0;
    }
    std::fputs("velmor-share: the display ended before a save; nothing was saved\n", stderr);
    return status;
  });

  // The window's texts and Qt's own in the language the app would choose.
  const std::string locale = velmor::S::localeNameFor(velmor::systemUiLocale());
  velmor::installQtTranslations(QString::fromStdString(locale));

  int rc = 0;
  {
    velmor::app::startDesignSystem();

    velmor::platform::LinuxAppGroup appGroup;
    std::optional<velmor::platform::FileWidgetCenter> widgets;
    if (auto path = appGroup.containerPath(velmor::platform::kVelmorAppGroupId)) {
      widgets.emplace(*path);
    }

    CommandLineExtensionContext context(arguments,
                                        {[] {
                                           ended = 0;
                                           QCoreApplication::exit(0);
                                         },
                                         [](const velmor::platform::ExtensionError& error) {
                                           ended = 1;
                                           std::fprintf(stderr, "velmor-share: cancelled (error domain %s, code %d)\n",
                                                        error.domain.toUtf8().constData(), error.code);
                                           if (controller && controller->model()->savedSuccessfully()) {
                                             std::fputs("velmor-share: the dot was saved before the cancel\n", stderr);
                                           }
                                           QCoreApplication::exit(1);
                                         }},
                                        velmor::kMaxDotTextBytes);

    velmor::dropquill::ShareServices services;
    services.context = &context;
    services.widgets = widgets ? &*widgets : nullptr;
    services.appGroup = &appGroup;
    auto& scope = velmor::app::ProviderScope::current();
    scope.provide<velmor::dropquill::ShareServices>(&services);
    scope.put<velmor::dropquill::ShareStrings>(
        std::make_unique<velmor::dropquill::ShareStrings>(velmor::app::ProviderToken{}, locale));

    auto ownedController = std::make_unique<velmor::dropquill::ShareViewController>();
    controller = ownedController.get();
    {
      QQmlApplicationEngine engine;
      velmor::app::registerDesignSystem(engine);
      engine.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
      engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmor/Share/ShareWindow.qml")));
      if (engine.rootObjects().isEmpty()) {
        std::fputs("velmor-share: the window could not be loaded\n", stderr);
        rc = 3;
      } else {
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
          velmor::platform::reportWindowProgress(*window);
        }
        controller->loadSharedInput();
        rc = QGuiApplication::exec();
      }
    }
    controller = nullptr;
    ownedController.reset();
    scope.provide<velmor::dropquill::ShareServices>(nullptr);
    scope.clear();
  }
  return rc;
}
