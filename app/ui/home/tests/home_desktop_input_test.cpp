// The home screen by mouse and keyboard on a desktop, in the running app,
// offscreen: right-clicks open the card menus at the pointer, Tab shows the
// focus ring, Ctrl+N, Ctrl+F, Right and the scrolling keys do what the
// gestures do.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>

#include <functional>
#include <optional>

#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "text_spots.h"
#include "ui/navigation/navigator.h"
#include "url_opener/url_opener.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

// Each test reaches the running app through the AppStartTest fixture. start() fills `window`; when
// the app fails to start or shows no carousel, it returns null and the test's ASSERT_NE stops.
class HomeDesktopInputTest : public testing::AppStartTest {
 protected:
  // The home screen of a user with 30 dots, its carousel shown.
  QQuickWindow* start(int width = 390) {
    createReturningUser(30);
    if (appMain(host) != 0) return nullptr;
    window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window) return nullptr;
    window->resize(width, 844);
    if (!waitUntil([&] { return find("pastIdeaCarousel") != nullptr; })) return nullptr;
    // Lets the carousel's entrance settle before the first click.
    animations.wait(400);
    return window;
  }

  // Looks up an item by objectName anywhere under the window's content item.
  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  // A scene point, rounded, used as a click position.
  static QPoint centre(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }

  // The text of the first card of `list` that lies wholly inside it.
  static QQuickItem* firstCardIn(QQuickItem* list) { return testing::firstInside(list, QStringLiteral("memoText")); }

  QQuickItem* menuPanel() const { return findItem(window->contentItem(), QStringLiteral("contextMenuPanel")); }

  // The open context menu's panel, once it has come in.
  QQuickItem* openMenu() const {
    QQuickItem* panel = nullptr;
    // The result of waitUntil is not checked here: after its wait, the last panel seen is
    // returned, possibly not fully shown, or null.
    waitUntil([&] {
      panel = menuPanel();
      return panel && panel->isVisible() && panel->opacity() > 0.99;
    });
    return panel;
  }

  // The card menu has come in beside the pointer at `at`, with a dot's actions.
  void expectCardMenuAt(const QPoint& at) const {
    QQuickItem* panel = openMenu();
    ASSERT_NE(panel, nullptr);
    const QRectF shown = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    EXPECT_GE(at.x(), shown.left());
    EXPECT_LE(at.x(), shown.right());
    // The panel spans the pointer's x, and one of its edges lies within 16 px of the pointer's y,
    // so either a menu above the pointer or one below it passes.
    EXPECT_LE(std::min(std::abs(shown.top() - at.y()), std::abs(shown.bottom() - at.y())), 16);
    for (const char* label : {"Pin", "Share Card", "Delete"}) EXPECT_TRUE(showsText(panel, label)) << label;
  }

  static bool showsText(QQuickItem* from, const QString& text) {
    // Visibility is checked on each item itself only; children of a hidden item are still
    // searched.
    if (from->isVisible() && from->property("text").toString() == text) return true;
    for (QQuickItem* child : from->childItems())
      if (showsText(child, text)) return true;
    return false;
  }

  static bool ringShown(QQuickItem* control) {
    QQuickItem* ring = findItem(control, QStringLiteral("focusRing"));
    return ring && ring->isVisible();
  }

  QQuickWindow* window = nullptr;
};

TEST_F(HomeDesktopInputTest, ARightClickOpensTheCardMenuAtThePointer) {
  const struct {
    const char* where;
    int width;
  } cases[] = {{"homeList", 390}, {"pastIdeaCarousel", 390}, {"homeList", 1200}, {"pastIdeaCarousel", 1200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(c.width));
    if (!window) {
      ASSERT_NE(start(), nullptr);
    }
    window->resize(c.width, 844);
    animations.wait(300);
    QQuickItem* target = std::string(c.where) == "homeList" ? firstCardIn(find("homeList")) : find("carouselCurrent");
    ASSERT_NE(target, nullptr);
    // Clicks off the card's centre, so the check proves the menu follows the pointer and not the
    // card.
    const QPoint at = centre(target) + QPoint(-20, 4);
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    expectCardMenuAt(at);
    QTest::keyClick(window, Qt::Key_Escape);
    // Each case must see the menu gone before the next right-click.
    ASSERT_TRUE(waitUntil([&] { return menuPanel() == nullptr || !menuPanel()->isVisible(); }));
    animations.wait(300);
  }
  window->close();
}

// A search result takes a right-click as a home card does.
TEST_F(HomeDesktopInputTest, ARightClickOnASearchResultOpensItsMenuAtThePointer) {
  ASSERT_NE(start(), nullptr);
  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(waitUntil([&] {
    QQuickItem* field = find("searchField");
    return field && field->hasActiveFocus();
  }));
  // Types the query one key at a time into the focused search field.
  for (const char c : std::string("memo")) QTest::keyClick(window, c);
  QQuickItem* result = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    QQuickItem* list = find("searchResults");
    result = list && list->isVisible() ? firstCardIn(list) : nullptr;
    return result != nullptr;
  }));
  animations.wait(400);
  // Fetched again after the results' animation, since the first result found may have moved.
  result = firstCardIn(find("searchResults"));
  const QPoint at = centre(result) + QPoint(30, 2);
  QTest::mouseClick(window, Qt::RightButton, {}, at);
  expectCardMenuAt(at);
  window->close();
}

// A right-click is the desktop's long press: on a card's tag, its link or
// its plain words it opens the card's menu at the pointer, on the home list
// and on the detail screen alike; a left click on the tag still opens Search
// for it, on the link still opens the link. At a phone's width and a
// desktop's.
TEST_F(HomeDesktopInputTest, ARightClickOnACardsTagOrLinkOpensItsMenuAndALeftClickKeepsItsMeaning) {
  // Provided before start() so the app opens links through the fake, which records each URL it is
  // asked to open.
  platform::FakeUrlOpener opener;
  providers.scope().provide<platform::UrlOpener>(&opener);
  ASSERT_NE(start(), nullptr);
  const std::string id = AppData::store().add("#idea see www.links.org and plain words after them", "app").id();
  // The added dot's text item, found among the visible cards by its text.
  const auto cardText = [&]() -> QQuickItem* {
    for (QQuickItem* text : testing::findAll(find("homeList"), QStringLiteral("memoText"))) {
      if (text->isVisible() && text->property("memoText").toString().startsWith(QLatin1String("#idea see")))
        return text;
    }
    return nullptr;
  };
  const auto closeMenu = [&] {
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return menuPanel() == nullptr || !menuPanel()->isVisible(); }));
    animations.wait(300);
  };
  // Back to the home screen from a page over it.
  const auto back = [&] {
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return Navigator::instance().depth() == 1; }));
    animations.wait(500);
  };
  for (const int width : {390, 1200}) {
    SCOPED_TRACE(width);
    window->resize(width, 844);
    QQuickItem* text = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (text = cardText()) != nullptr; }));
    animations.wait(400);
    std::optional<testing::TextSpots> spots;
    // Scene points on the card's tag, its link and its plain words, once its text has been laid
    // out.
    ASSERT_TRUE(waitUntil([&] { return (spots = testing::spotsOn(cardText())).has_value(); }));

    for (const QPoint at : {spots->tag, spots->link, spots->plain}) {
      SCOPED_TRACE(::testing::Message() << "right-click at " << at.x() << "," << at.y());
      QTest::mouseClick(window, Qt::RightButton, {}, at);
      expectCardMenuAt(at);
      ASSERT_NO_FATAL_FAILURE(closeMenu());
      // A right-click must neither push a page nor open the link.
      EXPECT_EQ(Navigator::instance().depth(), 1) << "no page opened";
      EXPECT_TRUE(opener.opened.isEmpty());
    }

    QTest::mouseClick(window, Qt::LeftButton, {}, spots->link);
    // The printed link without a scheme opens as an https URL.
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("https://www.links.org")});
    opener.opened.clear();
    animations.wait(300);
    EXPECT_EQ(Navigator::instance().depth(), 1);

    // A left click on the tag opens Search with the tag as its query; searchBack returns to the
    // home screen.
    QTest::mouseClick(window, Qt::LeftButton, {}, spots->tag);
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* field = find("searchField");
      return field && field->isVisible() && field->property("text").toString() == QStringLiteral("#idea");
    }));
    animations.wait(500);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(find("searchBack")));
    ASSERT_TRUE(waitUntil([&] { return Navigator::instance().depth() == 1; }));
    animations.wait(500);

    // The detail screen's card: a right-click on its tag opens the dot's menu.
    ASSERT_TRUE(waitUntil([&] { return (spots = testing::spotsOn(cardText())).has_value(); }));
    // A left click on plain words opens the dot's detail screen.
    QTest::mouseClick(window, Qt::LeftButton, {}, spots->plain);
    QQuickItem* detailText = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* card = find("detailSingleCard");
      detailText = card && card->isVisible() ? findItem(card, QStringLiteral("memoText")) : nullptr;
      return detailText && testing::spotsOn(detailText).has_value();
    }));
    animations.wait(500);
    const QPoint tag = testing::spotsOn(detailText)->tag;
    QTest::mouseClick(window, Qt::RightButton, {}, tag);
    QQuickItem* panel = openMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(showsText(panel, QStringLiteral("Delete")));
    ASSERT_NO_FATAL_FAILURE(closeMenu());
    // The right-click on the detail card's tag opens the menu, not Search.
    EXPECT_EQ(find("searchPage"), nullptr);
    ASSERT_NO_FATAL_FAILURE(back());
  }
  window->close();
}

TEST_F(HomeDesktopInputTest, AMenuChoiceRunsTheCardsAction) {
  ASSERT_NE(start(), nullptr);
  QQuickItem* card = firstCardIn(find("homeList"));
  ASSERT_NE(card, nullptr);
  // Relies on the first card of the home list being the first active dot in the store.
  const std::string id = AppData::store().listActive().front().id();
  QTest::mouseClick(window, Qt::RightButton, {}, centre(card));
  QQuickItem* panel = openMenu();
  ASSERT_NE(panel, nullptr);
  // A recursive search for the visible item showing "Pin", whose centre is then clicked.
  const std::function<QQuickItem*(QQuickItem*)> pinCell = [&](QQuickItem* from) -> QQuickItem* {
    if (from->isVisible() && from->property("text").toString() == "Pin") return from;
    for (QQuickItem* child : from->childItems())
      if (QQuickItem* found = pinCell(child)) return found;
    return nullptr;
  };
  QQuickItem* pin = pinCell(panel);
  ASSERT_NE(pin, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, {}, centre(pin));
  // Passes once the store shows the dot pinned.
  ASSERT_TRUE(waitUntil([&] {
    const auto memo = AppData::store().byId(id);
    return memo && memo->pinned();
  }));
  window->close();
}

TEST_F(HomeDesktopInputTest, TabShowsTheRingAndEnterTapsWhileAClickShowsNone) {
  ASSERT_NE(start(), nullptr);
  // the header's buttons come first, then the carousel's card and the rows
  const char* const order[] = {"insightsButton", "settingsButton", "carouselFocus"};
  for (const char* name : order) {
    SCOPED_TRACE(name);
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), name);
    EXPECT_TRUE(ringShown(focused));
  }
  QTest::keyClick(window, Qt::Key_Tab);
  QQuickItem* card = window->activeFocusItem();
  ASSERT_NE(card, nullptr);
  // The fourth Tab lands on a home card, which is recognised by its tapAction property.
  EXPECT_TRUE(card->property("tapAction").isValid()) << card->objectName().toStdString();
  EXPECT_TRUE(ringShown(card));
  // The window must still render while a ring is shown.
  QImage shot = window->grabWindow();
  EXPECT_FALSE(shot.isNull());

  // Enter opens the dot, as a tap does
  QTest::keyClick(window, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return find("noteDetailPage") != nullptr; }));
  animations.wait(400);  // the page has slid in: Escape goes back
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return find("noteDetailPage") == nullptr; }));
  animations.wait(400);

  // a click focuses nothing and draws no ring
  QQuickItem* settings = find("settingsButton");
  QQuickItem* insights = find("insightsButton");
  // A mouse click opens the page without leaving a ring on either header button after returning.
  QTest::mouseClick(window, Qt::LeftButton, {}, centre(insights));
  ASSERT_TRUE(waitUntil([&] { return find("insightsPage") != nullptr; }));
  animations.wait(400);
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return find("insightsPage") == nullptr; }));
  animations.wait(400);
  EXPECT_FALSE(ringShown(insights));
  EXPECT_FALSE(ringShown(settings));
  window->close();
}

TEST_F(HomeDesktopInputTest, CtrlNOpensTheCaptureSheetAndCtrlFSearch) {
  ASSERT_NE(start(), nullptr);
  QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(waitUntil([&] {
    QQuickItem* editor = find("editor");
    return editor && editor->hasActiveFocus();
  }));
  // typing in the sheet stays typing: Ctrl+F opens no search over it
  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  animations.wait(400);
  EXPECT_EQ(find("searchPage"), nullptr);
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return find("editor") == nullptr; }));
  animations.wait(400);

  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(waitUntil([&] {
    QQuickItem* field = find("searchField");
    return field && field->hasActiveFocus();
  }));
  // Home and End stay the field's
  for (const char c : std::string("memo")) QTest::keyClick(window, c);
  // Home moves the cursor to the field's start instead of scrolling the list.
  QTest::keyClick(window, Qt::Key_Home);
  EXPECT_EQ(find("searchField")->property("cursorPosition").toInt(), 0);
  window->close();
}

TEST_F(HomeDesktopInputTest, RightPagesTheCarouselAndThePageKeysScrollTheList) {
  ASSERT_NE(start(), nullptr);
  auto* model = find("pastIdeaCarousel")->property("model").value<QObject*>();
  ASSERT_NE(model, nullptr);
  // Each Right pages the carousel by one: pages 1 and then 2.
  for (int page = 1; page <= 2; ++page) {
    QTest::keyClick(window, Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return model->property("currentPage").toInt() == page; })) << page;
  }
  QQuickItem* list = find("homeList");
  const auto y = [&] { return list->property("contentY").toDouble(); };
  const double top = y();
  QTest::keyClick(window, Qt::Key_PageDown);
  // PageDown and PageUp each scroll by exactly one list height.
  EXPECT_NEAR(y(), top + list->height(), 1);
  QTest::keyClick(window, Qt::Key_PageUp);
  EXPECT_NEAR(y(), top, 1);
  // the ends: the last row clear of the "+" button, the carousel on top
  const auto number = [&](const char* name) { return list->property(name).toDouble(); };
  QTest::keyClick(window, Qt::Key_End);
  EXPECT_GT(y(), top + list->height());
  // End stops where the content's bottom margin ends at the list's bottom edge.
  EXPECT_NEAR(y(), number("originY") + number("contentHeight") + number("bottomMargin") - list->height(), 1);
  QTest::keyClick(window, Qt::Key_Home);
  // Home goes back to the top margin's start, above the first row.
  EXPECT_NEAR(y(), number("originY") - number("topMargin"), 1);
  window->close();
}

TEST_F(HomeDesktopInputTest, LeftAndRightTurnTheOnboardingPages) {
  // No user data is created first, so the app starts on onboarding.
  ASSERT_EQ(appMain(host), 0);
  window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return find("onboardingPage") != nullptr; }));
  animations.wait(400);
  QQuickItem* page = find("onboardingPage");
  const struct {
    Qt::Key key;
    int page;
  } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Right, 2},
               {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2}};
  for (const auto& s : steps) {
    QTest::keyClick(window, s.key);
    animations.wait(400);
    EXPECT_EQ(page->property("currentPage").toInt(), s.page);
  }
  window->close();
}

}  // namespace
}  // namespace velmor::app
