/*
 * Paints the splash with QPainter and shows or hides it as the screen is held or removed. The
 * window is made on the first hold and then reused. Removal only hides it, so a close that arrives
 * later still reaches closeEvent and runs the callback.
 */
#include "launch_screen/splash_launch_screen.h"

#include <QCloseEvent>
#include <QFont>
#include <QPainter>
#include <QRasterWindow>

namespace velmor::platform {

// Painted with QPainter: a QML engine here would slow down the start it covers.
class SplashLaunchScreen::Window : public QRasterWindow {
 public:
  Window(const Style& style, std::function<void()> closed) : style_(style), closed_(std::move(closed)) {
    setTitle(style.title);
    resize(style.size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(QPoint(0, 0), size()), style_.background);
    QFont font = p.font();
    font.setPixelSize(28);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(style_.ink);
    p.drawText(QRect(QPoint(0, 0), size()), Qt::AlignCenter, style_.title);
  }

  void closeEvent(QCloseEvent* event) override {
    QRasterWindow::closeEvent(event);
    // The callback runs only when the close was accepted and a callback was given.
    if (event->isAccepted() && closed_) closed_();
  }

 private:
  Style style_;
  std::function<void()> closed_;
};

SplashLaunchScreen::SplashLaunchScreen(std::function<void()> closed)
    : SplashLaunchScreen(Style{}, std::move(closed)) {}

SplashLaunchScreen::SplashLaunchScreen(Style style, std::function<void()> closed)
    : style_(std::move(style)), closed_(std::move(closed)) {}

SplashLaunchScreen::~SplashLaunchScreen() = default;

void SplashLaunchScreen::hold() {
  if (held_) return;
  if (!window_) window_ = std::make_unique<Window>(style_, closed_);
  window_->show();
  held_ = true;
}

void SplashLaunchScreen::remove() {
  // The held_ guard also keeps a remove before any hold from touching the still-null window_.
  if (!held_) return;
  window_->hide();
  held_ = false;
}

// Returns nullptr once the splash is removed, though the hidden window still exists.
QWindow* SplashLaunchScreen::window() const { return held_ ? window_.get() : nullptr; }

}  // namespace velmor::platform
