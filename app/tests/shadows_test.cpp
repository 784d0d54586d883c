// The shadows of the toast, the "+" button and the context menu in the
// running app, offscreen, drawn by Qt Quick's software renderer (the one the
// programs pick on a machine without a GPU, and the one the tests run with):
// in light and dark, at 390 px and on a wide window, the pixels just below each
// box are darker with its shadow than without it, more than those just above
// it (the shadows fall down), and the shadow ends within its blur.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <functional>
#include <string>

#include "app_start_fixture.h"
#include "ds/components/ds_toast.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::centreOf;
using testing::findItem;
using testing::firstInside;
using testing::sceneRect;
using velmor::testing::waitUntil;

struct Look {
  const char* appearance;
  int width;
};

std::string lookName(const ::testing::TestParamInfo<Look>& info) {
  return std::string(info.param.appearance) + "_" + std::to_string(info.param.width) + "px";
}

class ShadowsTest : public testing::AppStartTest, public ::testing::WithParamInterface<Look> {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    qputenv("VELMOR_APPEARANCE", GetParam().appearance);
  }
  void TearDown() override {
    DSToast::dismiss();
    qunsetenv("VELMOR_APPEARANCE");
  }

  QQuickWindow* start() {
    createReturningUser(12);
    if (appMain(host) != 0) return nullptr;
    window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window) return nullptr;
    window->resize(GetParam().width, 800);
    if (!waitUntil([&] { return find("homeList") != nullptr && find("fab") != nullptr; })) return nullptr;
    animations.wait(450);
    return window;
  }

  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  // How much darker the strip `rows` (scene pixels) is drawn with the shadow
  // `shadow` than without it: the sum over its pixels of the fall in red,
  // green and blue.
  static qint64 darkening(QQuickWindow* window, QQuickItem* shadow, const QRect& rows) {
    shadow->setVisible(false);
    const QImage without = window->grabWindow();
    shadow->setVisible(true);
    const QImage with = window->grabWindow();
    qint64 fall = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
      for (int x = rows.left(); x <= rows.right(); ++x) {
        const QColor a = without.pixelColor(x, y);
        const QColor b = with.pixelColor(x, y);
        fall += (a.red() - b.red()) + (a.green() - b.green()) + (a.blue() - b.blue());
      }
    }
    return fall;
  }

  // The shadow `shadow` of the box `box` darkens a strip below the box more
  // than a like strip above it, and nothing far below it. `left`/`right`
  // narrow the strips to a part of the box's width.
  void expectShadowBelow(const char* place, QQuickItem* box, QQuickItem* shadow, qreal left = 0, qreal right = 0) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(box && shadow);
    const QRect r = sceneRect(box).toAlignedRect();
    const int from = r.left() + int(left) + 4;
    const int to = r.right() - int(right) - 4;
    const QRect below(QPoint(from, r.bottom() + 1), QPoint(to, r.bottom() + 4));
    const QRect above(QPoint(from, r.top() - 4), QPoint(to, r.top() - 1));
    const qint64 fallBelow = darkening(window, shadow, below);
    // At least one level in each colour of each pixel.
    EXPECT_GE(fallBelow, 3 * below.width() * below.height());
    EXPECT_GT(fallBelow, darkening(window, shadow, above));
    // The largest blur (28) reaches about 45 px: far below, nothing.
    const QRect far(QPoint(from, r.bottom() + 60), QPoint(to, r.bottom() + 61));
    if (far.bottom() < window->height()) {
      EXPECT_EQ(darkening(window, shadow, far), 0);
    }
  }

  QQuickWindow* window = nullptr;
};

TEST_P(ShadowsTest, TheToastTheNewDotButtonAndTheMenuCastTheirShadows) {
  ASSERT_TRUE(start());
  ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

  // "+" at the foot of the list.
  QQuickItem* fab = find("fab");
  expectShadowBelow("new dot button", fab, findItem(fab, "fabShadow"));

  // A toast over the cards; its strips are taken beside the "+" below it.
  DSToast::show(QStringLiteral("Moved to Trash, with a longer line"));
  ASSERT_TRUE(waitUntil([&] { return find("dsToastContent") && find("dsToastContent")->isVisible(); }));
  animations.wait(300);
  QQuickItem* toastBox = find("dsToastShadow");
  const qreal besideFab = sceneRect(toastBox).width() / 2 - fab->width() / 2 - 8;
  ASSERT_GT(besideFab, 24);
  expectShadowBelow("toast", toastBox, toastBox, 0, sceneRect(toastBox).width() - besideFab);
  DSToast::dismiss();

  // The menu of the first card, opened by a right-click on it.
  QQuickItem* card = firstInside(find("homeList"), QStringLiteral("memoCard"));
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(window, Qt::RightButton, {}, centreOf(card));
  ASSERT_TRUE(waitUntil([&] { return find("contextMenuPanel") != nullptr; }));
  animations.wait(300);
  QQuickItem* panel = find("contextMenuPanel");
  expectShadowBelow("context menu", panel, findItem(panel, "contextMenuShadow"));
  QTest::keyClick(window, Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Looks, ShadowsTest,
                         ::testing::Values(Look{"light", 390}, Look{"dark", 390}, Look{"light", 1200},
                                           Look{"dark", 1200}),
                         lookName);

}  // namespace
}  // namespace velmor::app
