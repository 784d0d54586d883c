#include "data/first_frame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace velmor::app::firstframe {

namespace {

// A window that is never shown (minimised, on no screen) must not keep the
// data from the app for good.
constexpr int kLongestHoldMs = 3000;

struct Waiting {
  QPointer<QObject> context;
  std::function<void()> work;
};

bool gHeld = false;
std::vector<Waiting>& waiting() {
  static std::vector<Waiting> w;
  return w;
}

}  // namespace

void hold() {
  if (gHeld) return;
  gHeld = true;
  if (auto* app = QCoreApplication::instance()) QTimer::singleShot(kLongestHoldMs, app, [] { shown(); });
}

void shown() {
  if (!gHeld) return;
  gHeld = false;
  std::vector<Waiting> due = std::exchange(waiting(), {});
  for (auto& w : due) {
    if (w.context) w.work();
  }
}

void after(QObject* context, std::function<void()> work) {
  if (!gHeld) {
    work();
    return;
  }
  waiting().push_back({context, std::move(work)});
}

}  // namespace velmor::app::firstframe
