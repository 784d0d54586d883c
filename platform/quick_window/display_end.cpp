#include "quick_window/display_end.h"

#include <dlfcn.h>

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <exception>

#include <X11/Xlib.h>

#include "log/log.h"

namespace velmor::platform {

namespace {

// Never destroyed: the exit reads it before any static object goes.
std::function<void()>* programQuit = nullptr;
// Never destroyed either.
std::function<int(int)>* programStatus = nullptr;
// Set as aboutToQuit is emitted, by the event loop's end or by the exit.
std::atomic<bool> quitBegun{false};

// Xlib's I/O error: told, and returned from, so that Xlib marks the display
// gone instead of exiting on the thread that called it. Xlib locks the
// display for the exit it expects (libX11 1.8): let go, or every other
// thread's next call to it would wait for good.
int displayBroke(Display*) {
  qCDebug(log::category("Window")).noquote() << "the connection to the display broke";
  return 0;
}
void stayAfterDisplayBroke(Display* display, void*) { ::XUnlockDisplay(display); }

}  // namespace

void quitWhenDisplayEnds(std::function<void()> quit) {
  if (programQuit == nullptr) programQuit = new std::function<void()>;
  *programQuit = std::move(quit);
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { quitBegun = true; });
  if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display()) {
    ::XSetIOErrorHandler(displayBroke);
    ::XSetIOErrorExitHandler(x11->display(), stayAfterDisplayBroke, nullptr);
  }
}

void chooseStatusWhenDisplayEnds(std::function<int(int status)> status) {
  if (programStatus == nullptr) programStatus = new std::function<int(int)>;
  *programStatus = std::move(status);
}

// Run by exit() below, before the C library's exit: the status it ends with.
static int statusOfExit(int status) { return programStatus && *programStatus ? (*programStatus)(status) : status; }

// Run by exit() below, before the C library's exit.
static void quitBeforeExit(int status) {
  QCoreApplication* app = QCoreApplication::instance();
  if (programQuit == nullptr || !*programQuit || app == nullptr || QThread::currentThread() != app->thread() ||
      quitBegun.exchange(true)) {
    return;
  }
  qCDebug(log::category("Window")).noquote()
      << QStringLiteral("the program exits before its quit (status %1): quitting first").arg(status);
  try {
    // What exec() does as the loop ends, then what the program does after it.
    QMetaObject::invokeMethod(app, "aboutToQuit", Qt::DirectConnection);
    (*programQuit)();
  } catch (const std::exception& e) {
    qCWarning(log::category("Window")).noquote() << "the quit before the exit failed:" << e.what();
  }
}

}  // namespace velmor::platform

// The program's exit(): first in the lookup, so Qt's plug-ins reach it
// rather than the C library's, which it then calls.
extern "C" void exit(int status) noexcept {
  velmor::platform::quitBeforeExit(status);
  status = velmor::platform::statusOfExit(status);
  using Exit = void (*)(int);
  static const auto libraryExit = reinterpret_cast<Exit>(::dlsym(RTLD_NEXT, "exit"));
  if (libraryExit != nullptr) libraryExit(status);
  std::_Exit(status);
}
