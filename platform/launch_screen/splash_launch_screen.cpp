#include "launch_screen/splash_launch_screen.h"

#include <QFont>
#include <QPainter>
#include <QRasterWindow>

namespace velmor::platform {

// Painted with QPainter: a QML engine here would slow down the start it covers.
class SplashLaunchScreen::Window : public QRasterWindow {
 public:
  explicit Window(const Style& style) : style_(style) {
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

 private:
  Style style_;
};

SplashLaunchScreen::SplashLaunchScreen() : SplashLaunchScreen(Style{}) {}

SplashLaunchScreen::SplashLaunchScreen(Style style) : style_(std::move(style)) {}

SplashLaunchScreen::~SplashLaunchScreen() = default;

void SplashLaunchScreen::hold() {
  if (window_) return;
  window_ = std::make_unique<Window>(style_);
  window_->show();
}

void SplashLaunchScreen::remove() {
  if (!window_) return;
  window_->close();
  window_.reset();
}

QWindow* SplashLaunchScreen::window() const { return window_.get(); }

}  // namespace velmor::platform
