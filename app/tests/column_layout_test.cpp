// The running app, offscreen, at the phone's 390 px and on a wide window:
// every control of the home screen, search and the settings sheet stands in
// the readable column, and the carousel's card, the search box and the
// search's tag strip line up with the list's cards.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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

TEST_P(ColumnLayoutTest, HomeSearchAndSettingsStandInTheColumn) {
  ASSERT_NE(start(), nullptr);
  {
    SCOPED_TRACE("home");
    for (const char* name : {"insightsButton", "settingsButton", "homeLogo"}) expectInColumn(name);
    const QRectF card = firstCard("homeList");
    const QRectF front = sceneRect(find("carouselCurrent"));
    EXPECT_NEAR(front.left(), card.left(), kSlack);
    EXPECT_NEAR(front.right(), card.right(), kSlack);
    // The card the strip moves on to waits out of sight.
    const QRectF next = drawnPart(find("carouselNext"));
    EXPECT_TRUE(next.isEmpty()) << "drawn from " << next.left() << " to " << next.right();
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
    QQuickItem* strip = find("searchTagStrip");
    QQuickItem* chip = firstInside(strip, QStringLiteral("searchStripChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_NEAR(sceneRect(chip).left(), card.left(), kSlack);
    // More chips than the strip holds: at its start and dragged to its end,
    // what of them is drawn stays between the cards' edges.
    ASSERT_GT(strip->property("contentWidth").toReal(), strip->width());
    auto expectChipsBetweenTheCardsEdges = [&] {
      int drawn = 0;
      for (QQuickItem* each : findAll(strip, QStringLiteral("searchStripChip"))) {
        const QRectF part = drawnPart(each);
        if (!each->isVisible() || part.isEmpty()) continue;
        ++drawn;
        EXPECT_GE(part.left(), card.left() - kSlack) << each->property("modelData").toString().toStdString();
        EXPECT_LE(part.right(), card.right() + kSlack) << each->property("modelData").toString().toStdString();
      }
      EXPECT_GT(drawn, 1);
    };
    expectChipsBetweenTheCardsEdges();
    testing::drag(window, strip, -int(strip->property("contentWidth").toReal()));
    ASSERT_TRUE(waitUntil([&] { return strip->property("atXEnd").toBool() && !strip->property("moving").toBool(); }));
    expectChipsBetweenTheCardsEdges();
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
