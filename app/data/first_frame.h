#pragma once

#include <QObject>

#include <functional>

namespace velmor::app {

// The start's order: the first frame, then what grows with the store. Work
// that can wait for the app's first frame: while start-up holds it, work
// handed to after() waits until the first frame of the window is on screen
// (or until a few seconds have passed without one); otherwise it runs at
// once. The providers hand over what follows their first screenful this way,
// and AppData its housekeeping, so what grows with the store (the whole
// list, what is indexed from it, the integrity check and the daily copy) is
// not done before the first screen shows. It lives with AppData, below the
// providers (app/state), which build on the opened data.
namespace firstframe {

// Start-up: from now on, work waits for shown().
void hold();
// The first frame is on screen: what waited runs, in order, and later work
// runs at once.
void shown();
// Runs `work` now, or after the first frame while held; dropped when
// `context` has gone by then.
void after(QObject* context, std::function<void()> work);

}  // namespace firstframe

}  // namespace velmor::app
