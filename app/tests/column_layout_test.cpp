// The running app, offscreen, at the phone's 390 px and on a wide window:
// every control of the home screen, search and the settings sheet stands in
// the readable column, the search box and the first chip of the search's tag
// strip line up with the list's cards while the strip scrolls across the
// whole column, and the carousel's strip is the column: each page
// 92 % of it, the card 5 px inside its page, the next card's edge showing at
// the left.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <string>

#include "app_start_fixture.h"
#include "ds/decoration.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findAll;
using testing::findItem;
using testing::firstInside;
using testing::sceneRect;
using velmor::testing::waitUntil;

constexpr qreal kSlack = 0.5;  // sub-pixel layout rounding

std::string widthName(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; }

class ColumnLayoutTest : public testing::AppStartTest, public ::testing::WithParamInterface<int> {
 protected:
  // The home screen of a user with enough dots for the carousel and a tag.
  QQuickWindow* start() {
    createReturningUser(12);
    if (appMain(host) != 0) return nullptr;
    window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window) return nullptr;
    window->resize(GetParam(), 900);
    AppData::store().add("a dot with a tag #idea", "app");
    if (!waitUntil([&] { return find("pastIdeaCarousel") != nullptr && find("homeList") != nullptr; })) return nullptr;
    return settles() ? window : nullptr;
  }

  bool settles() {
    auto* stack = find("navigator");
    const bool idle = stack && waitUntil([&] { return !stack->property("busy").toBool(); });
    animations.wait(450);
    return idle;
  }

  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  // The readable column: centred, as wide as the window up to its maximum.
  QRectF column() const {
    const qreal width = DSLayout::columnWidth(window->width());
    return {(window->width() - width) / 2, 0, width, qreal(window->height())};
  }

  // What of `item` is drawn: its box cut by every clipping item above it.
  static QRectF drawnPart(QQuickItem* item) {
    QRectF part = sceneRect(item);
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
      if (up->clip()) part &= sceneRect(up);
    }
    return part;
  }

  void expectInColumn(const char* name) {
    SCOPED_TRACE(name);
    QQuickItem* item = find(name);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible());
    const QRectF box = sceneRect(item);
    EXPECT_GE(box.left(), column().left() - kSlack);
    EXPECT_LE(box.right(), column().right() + kSlack);
  }

  // The first card the list `name` shows, in the window.
  QRectF firstCard(const char* name) {
    QQuickItem* card = firstInside(find(name), QStringLiteral("memoCard"));
    EXPECT_NE(card, nullptr) << name;
    return card ? sceneRect(card) : QRectF();
  }

  void back() {
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(settles());
  }

  QQuickWindow* window = nullptr;
};

// Where the carousel's cards stand at a window width: the front card's left
// edge and width, and how far the next card shows from the column's left.
struct CarouselPlace {
  int window;
  qreal cardX, cardWidth, nextShownTo;
};
constexpr CarouselPlace kCarouselPlaces[] = {
    {390, 20.6, 348.8, 10.6},
    // The column: 680 wide from x 260; a page of 625.6 from x 287.2.
    {1200, 292.2, 615.6, 282.2},
};

TEST_P(ColumnLayoutTest, HomeSearchAndSettingsStandInTheColumn) {
  ASSERT_NE(start(), nullptr);
  {
    SCOPED_TRACE("home");
    for (const char* name : {"insightsButton", "settingsButton", "homeLogo"}) expectInColumn(name);
    const CarouselPlace* place = nullptr;
    for (const auto& p : kCarouselPlaces) {
      if (p.window == GetParam()) place = &p;
    }
    ASSERT_NE(place, nullptr);
    QQuickItem* strip = find("pastIdeaCarousel");
    EXPECT_NEAR(sceneRect(strip).left(), column().left(), kSlack);
    EXPECT_NEAR(sceneRect(strip).width(), column().width(), kSlack);
    const QRectF front = sceneRect(find("carouselCurrent"));
    EXPECT_NEAR(front.left(), place->cardX, kSlack);
    EXPECT_NEAR(front.width(), place->cardWidth, kSlack);
    EXPECT_NEAR(front.top() - sceneRect(strip).top(), 20, kSlack);
    // At rest the edge of the card the strip moves on to shows at the left.
    const QRectF next = drawnPart(find("carouselNext"));
    EXPECT_NEAR(next.left(), column().left(), kSlack);
    EXPECT_NEAR(next.right(), place->nextShownTo, kSlack);

    // Held half a page to the right: both cards follow the finger, and the
    // next card stands a page (0.92 of the strip) before the front one.
    const qreal page = 0.92 * column().width();
    const QPoint from = testing::centreOf(find("carouselCurrent"));
    const int dx = static_cast<int>(page / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i) QTest::mouseMove(window, from + QPoint(dx * i / 10, 0), 10);
    EXPECT_NEAR(sceneRect(find("carouselCurrent")).left(), place->cardX + dx, kSlack);
    EXPECT_NEAR(sceneRect(find("carouselNext")).left(), place->cardX + dx - page, kSlack);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), 400);
    animations.wait(450);
  }
  {
    SCOPED_TRACE("search");
    AppData::store().add("#gardening #photography #architecture #woodworking #astronomy #calligraphy", "app");
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return find("searchField") && find("searchField")->hasActiveFocus(); }));
    for (const char c : std::string("#idea")) QTest::keyClick(window, c);
    ASSERT_TRUE(waitUntil([&] { return find("searchResults") && find("searchResults")->isVisible(); }));
    ASSERT_TRUE(settles());
    for (const char* name : {"searchBack", "searchBox", "searchTagStrip", "searchResults"}) expectInColumn(name);
    const QRectF card = firstCard("searchResults");
    EXPECT_NEAR(sceneRect(find("searchBox")).right(), card.right(), kSlack);
    // The tag strip is a row across the column; its inner margins put the
    // first chip where the cards' edges are.
    QQuickItem* strip = find("searchTagStrip");
    EXPECT_NEAR(sceneRect(strip).left(), column().left(), kSlack);
    EXPECT_NEAR(sceneRect(strip).right(), column().right(), kSlack);
    EXPECT_NEAR(sceneRect(strip).height(), 44, kSlack);
    EXPECT_TRUE(strip->clip());
    QQuickItem* chip = firstInside(strip, QStringLiteral("searchStripChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_NEAR(sceneRect(chip).left(), column().left() + 16, kSlack);
    EXPECT_NEAR(sceneRect(chip).left(), card.left(), kSlack);
    // More chips than the strip holds. What of them is drawn stays inside the
    // row and reaches into its margins: at rest on the right, scrolled on the
    // left (a 16 px margin can hold no more than a gap of 8).
    ASSERT_GT(strip->property("contentWidth").toReal(), strip->width());
    struct Drawn {
      qreal left = 1e9, right = -1e9;
    };
    auto drawnChips = [&] {
      Drawn drawn;
      int count = 0;
      for (QQuickItem* each : findAll(strip, QStringLiteral("searchStripChip"))) {
        const QRectF part = drawnPart(each);
        if (!each->isVisible() || part.isEmpty()) continue;
        ++count;
        const std::string tag = each->property("modelData").toString().toStdString();
        EXPECT_GE(part.left(), column().left() - kSlack) << tag;
        EXPECT_LE(part.right(), column().right() + kSlack) << tag;
        drawn.left = std::min(drawn.left, part.left());
        drawn.right = std::max(drawn.right, part.right());
      }
      EXPECT_GT(count, 1);
      return drawn;
    };
    {
      SCOPED_TRACE("at rest");
      const Drawn drawn = drawnChips();
      EXPECT_NEAR(drawn.left, column().left() + 16, kSlack);
      EXPECT_GT(drawn.right, column().right() - 16);
    }
    auto settled = [&] { return waitUntil([&] { return !strip->property("moving").toBool(); }); };
    {
      SCOPED_TRACE("a wheel turned sideways");
      const QPointF at = testing::centreOf(strip);
      QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(window, &wheel);
      ASSERT_TRUE(settled());
      ASSERT_LT(sceneRect(chip).left(), column().left() + 16 - 8);
      const Drawn drawn = drawnChips();
      EXPECT_LT(drawn.left, column().left() + 16);
    }
    {
      SCOPED_TRACE("dragged to the end");
      testing::drag(window, strip, -int(strip->property("contentWidth").toReal()));
      ASSERT_TRUE(waitUntil([&] { return strip->property("atXEnd").toBool(); }));
      ASSERT_TRUE(settled());
      const Drawn drawn = drawnChips();
      EXPECT_LT(drawn.left, column().left() + 16);
      EXPECT_NEAR(drawn.right, column().right() - 16, kSlack);
    }
    back();
  }
  {
    SCOPED_TRACE("settings");
    QTest::mouseClick(window, Qt::LeftButton, {}, find("settingsButton")->mapToScene(QPointF(20, 20)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return find("settingsPage") != nullptr; }));
    ASSERT_TRUE(settles());
    for (const char* name : {"settingsDone", "settingsOpenCreate"}) expectInColumn(name);
    back();
  }
  window->close();
}

INSTANTIATE_TEST_SUITE_P(Widths, ColumnLayoutTest, ::testing::Values(390, 1200), widthName);

}  // namespace
}  // namespace velmor::app
