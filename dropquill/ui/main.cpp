// velmor-share: takes what the user shares (arguments, standard input, the
// clipboard or the selection), shows it in a small window to edit, and drops
// it into the app's inbox. Exit status: 0 after a save (also when the display
// ends after it), 1 when cancelled or when the display ends before a save, 2
// for a usage error.
#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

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

  // What the request came to, read by the exit at the display's end on
  // whichever thread meets it: how it ended (-1 while it runs), whether its
  // dot is being saved (on the main thread), and whether it is saved.
  static std::atomic<int> ended{-1};
  static std::atomic<bool> saving{false};
  static std::atomic<bool> saved{false};
  static std::atomic<bool> told{false};
  // The window's engine, let go first when the exit comes on the main
  // thread: no render thread draws the window while the static objects go.
  // No static object itself: one that went with them would wait for the
  // render thread that runs the exit.
  static QQmlApplicationEngine* engine = nullptr;
  // The display ending under the window (a logout, the X server gone) ends
  // the program at once, in the 0.35 s between a save and the request's end
  // too: a dot saved by then is in the inbox, and the status says so.
  velmor::platform::chooseStatusWhenDisplayEnds([](int status) {
    if (auto* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread()) {
      delete std::exchange(engine, nullptr);
    } else {
      // The render thread met the end while the main thread writes the
      // dot: its file may already be in the inbox, and the save's end
      // follows at once (it waits on no other thread).
      for (int i = 0; saving && i < 500; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended >= 0) return ended.load();
    const bool first = !told.exchange(true);
    if (saved) {
      if (first) std::fputs("velmor-share: the display ended after the save; the dot is saved\n", stderr);
      return 0;
    }
    if (first) std::fputs("velmor-share: the display ended before a save; nothing was saved\n", stderr);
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

    velmor::dropquill::ShareViewController* controller = nullptr;
    CommandLineExtensionContext context(arguments,
                                        {[] {
                                           ended = 0;
                                           QCoreApplication::exit(0);
                                         },
                                         [&controller](const velmor::platform::ExtensionError& error) {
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
    // A save is under way from its start until its dot is saved or its
    // error shown (its isSaving turns false just before either).
    auto* model = controller->model();
    using Model = velmor::dropquill::ShareComposerModel;
    QObject::connect(model, &Model::isSavingChanged, controller, [model] {
      if (model->isSaving()) saving = true;
    });
    QObject::connect(model, &Model::savedSuccessfullyChanged, controller, [model] {
      saved = model->savedSuccessfully();
      saving = false;
    });
    QObject::connect(model, &Model::errorMessageChanged, controller, [model] {
      if (model->errorMessage()) saving = false;
    });
    engine = new QQmlApplicationEngine;
    velmor::app::registerDesignSystem(*engine);
    engine->setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmor/Share/ShareWindow.qml")));
    if (engine->rootObjects().isEmpty()) {
      std::fputs("velmor-share: the window could not be loaded\n", stderr);
      rc = 3;
    } else {
      if (auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst())) {
        velmor::platform::reportWindowProgress(*window);
      }
      controller->loadSharedInput();
      rc = QGuiApplication::exec();
    }
    delete std::exchange(engine, nullptr);
    controller = nullptr;
    ownedController.reset();
    scope.provide<velmor::dropquill::ShareServices>(nullptr);
    scope.clear();
  }
  return rc;
}
