// Search opened from the home screen in the running app, offscreen: a tag
// tapped on a home card and the same query typed lay the screen out alike:
// the count of matches 8 below the tag strip, 4 from the left and 8 above
// the first card.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <string>

#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"

namespace velmor::app {
namespace {

using testing::findItem;
using testing::firstInside;
using testing::sceneRect;
using velmor::testing::waitUntil;

class SearchFromHomeTest : public testing::AppStartTest {
 protected:
  // The home screen with ten dots that start with a tag, more than the
  // results show at once.
  QQuickWindow* start() {
    createReturningUser(3);
    if (appMain(host) != 0) return nullptr;
    window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window) return nullptr;
    window->resize(390, 844);
    for (int i = 0; i < 10; ++i) AppData::store().add("#idea opens the newest dot " + std::to_string(i), "app");
    if (!waitUntil([&] { return tagText() != nullptr; })) return nullptr;
    animations.wait(400);
    return window;
  }

  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }

  // The text of the home list's first card, once it shows the tagged dot.
  QQuickItem* tagText() const {
    QQuickItem* list = find("homeList");
    QQuickItem* text = list ? firstInside(list, QStringLiteral("memoText")) : nullptr;
    return text && text->property("text").toString().contains("#idea") ? text : nullptr;
  }

  // Taps the tag that begins the first card's text.
  void tapTag() {
    QQuickItem* text = tagText();
    ASSERT_NE(text, nullptr);
    const QPointF at(12, text->property("lineHeight").toReal() / 2);
    QString link;
    QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, at.x()), Q_ARG(qreal, at.y()));
    ASSERT_TRUE(link.startsWith("tag:")) << "no tag under the finger: " << link.toStdString();
    QTest::mouseClick(window, Qt::LeftButton, {}, text->mapToScene(at).toPoint());
  }

  // Opens search by Ctrl+F and types the query.
  void typeQuery() {
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* field = find("searchField");
      return field && field->hasActiveFocus();
    }));
    for (const char c : std::string("#idea")) QTest::keyClick(window, c);
  }

  // The count's text, the first result card and the list, in the window,
  // once the page has come in with its results.
  void measure(QRectF& count, QRectF& card, QRectF& list) {
    QQuickItem* label = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      label = find("searchCount");
      return label && label->isVisible() && label->property("text").toString() == "10 matches";
    }));
    auto* stack = find("navigator");
    ASSERT_TRUE(stack && waitUntil([&] { return !stack->property("busy").toBool(); }));
    animations.wait(400);
    QQuickItem* results = find("searchResults");
    QQuickItem* first = firstInside(results, QStringLiteral("memoCard"));
    ASSERT_NE(first, nullptr);
    // The label's box holds its line and the 8 below it.
    count = label->mapRectToScene(QRectF(0, 0, label->width(), label->implicitHeight()));
    card = sceneRect(first);
    list = sceneRect(results);
  }

  QQuickWindow* window = nullptr;
};

TEST_F(SearchFromHomeTest, ATappedTagAndATypedQueryShowTheCountAboveTheFirstCard) {
  ASSERT_NE(start(), nullptr);
  const struct {
    const char* way;
    std::function<void()> open;
  } ways[] = {{"a tag tapped on a home card", [&] { tapTag(); }}, {"the query typed", [&] { typeQuery(); }}};
  QRectF seen[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(ways[i].way);
    ways[i].open();
    QRectF count, card, list;
    measure(count, card, list);
    EXPECT_NEAR(count.left(), card.left() + 4, 0.5);
    EXPECT_NEAR(card.top() - count.bottom(), 8, 0.5);
    EXPECT_NEAR(count.top(), list.top() + 8, 0.5) << "the count stands below the tag strip, not under it";
    seen[i] = count;
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return find("searchPage") == nullptr; }));
    animations.wait(400);
  }
  EXPECT_EQ(seen[0], seen[1]);
  window->close();
}

}  // namespace
}  // namespace velmor::app
