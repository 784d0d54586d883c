#pragma once

class QQuickWindow;

namespace velmor::platform {

// Prints, under "velmor.window", how far a program's main window has come:
// "first frame drawn" once its first frame is on screen, then "active" and
// "inactive" as it takes and loses the keyboard. A script that drives the
// window (or a user asking why it does not answer) reads there what the
// program itself saw, rather than what the display server holds.
void reportWindowProgress(QQuickWindow& window);

}  // namespace velmor::platform
