#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <memory>

#include "launch_screen/launch_screen.h"

class QWindow;

namespace velmor::platform {

// A plain window with the app's name on the page background, shown while held.
class SplashLaunchScreen : public LaunchScreen {
 public:
  struct Style {
    QString title = QStringLiteral("velmor");
    QColor background = QColor(0xF2, 0xF3, 0xF5);
    QColor ink = QColor(0x16, 0x16, 0x18);
    QSize size = QSize(390, 844);
  };

  SplashLaunchScreen();
  explicit SplashLaunchScreen(Style style);
  ~SplashLaunchScreen() override;

  void hold() override;
  void remove() override;
  bool isHeld() const override { return window_ != nullptr; }

  // The splash window while held (for placing the app's window over it).
  QWindow* window() const;

 private:
  class Window;
  Style style_;
  std::unique_ptr<Window> window_;
};

}  // namespace velmor::platform
