#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "launch_screen/launch_screen.h"

class QWindow;

namespace velmor::platform {

// A plain window with the app's name on the page background, shown while held.
//
// The start holds the event loop until its first screen is up, so a close
// of the splash (its close button, the window manager) is seen only once
// the loop runs, after the removal: the removed splash is hidden, not
// destroyed, and its window stays until this object goes, so that such a
// close still reaches it and runs `closed`.
class SplashLaunchScreen : public LaunchScreen {
 public:
  struct Style {
    QString title = QStringLiteral("velmor");
    QColor background = QColor(0xF2, 0xF3, 0xF5);
    QColor ink = QColor(0x16, 0x16, 0x18);
    QSize size = QSize(390, 844);
  };

  // `closed` runs on the event loop when the user closes the splash, held
  // or already removed.
  explicit SplashLaunchScreen(std::function<void()> closed = {});
  SplashLaunchScreen(Style style, std::function<void()> closed);
  ~SplashLaunchScreen() override;

  void hold() override;
  void remove() override;
  bool isHeld() const override { return held_; }

  // The splash window while held (for placing the app's window over it).
  QWindow* window() const;

 private:
  class Window;
  Style style_;
  std::function<void()> closed_;
  std::unique_ptr<Window> window_;
  bool held_ = false;
};

}  // namespace velmor::platform
