// The running app, offscreen, driven by mouse and wheel events and resizes
// of its window, in English and German, on a narrow window and a wide one: a
// long dot of many lines expanded in its card and open on the detail screen
// is shown a piece at a time at every width, and a long card collapsed from
// its end keeps its toggle where the reader clicked it.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <ostream>
#include <string>

#include "app_start_fixture.h"
#include "data/app_data.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "ui/views/memo_text_pieces.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::centreOf;
using testing::findAll;
using testing::findItem;
using testing::sceneRect;
using testing::tap;
using velmor::testing::waitUntil;

struct Run {
  const char* language;
  const char* locale;
  int width;
};
void PrintTo(const Run& run, std::ostream* out) { *out << run.language << " at " << run.width << " px"; }

class LongCardTest : public testing::AppStartTest, public ::testing::WithParamInterface<Run> {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    createReturningUser(40);
    host.systemLanguage = QString::fromLatin1(GetParam().language);
    host.preferredLocales = {QString::fromLatin1(GetParam().locale)};
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(showAt(window, GetParam().width, 844));
    ASSERT_TRUE(waitUntil([&] { return (list = findItem(window->contentItem(), "homeList")) != nullptr; }));
    animations.wait(400);
  }
  void TearDown() override {
    if (window) window->close();
  }

  // A new dot of `text`, its card on top of the home list.
  std::string addDot(const std::string& text) {
    const std::string id = AppData::store().add(text, "app").id();
    EXPECT_TRUE(waitUntil([&] { return cardOf(id) != nullptr; }));
    animations.wait(400);
    return id;
  }

  // The card of the dot `id` in the home list, or null while it has none.
  QQuickItem* cardOf(const std::string& id) {
    for (int row = 0; row < list->property("count").toInt(); ++row) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
      if (item && item->isVisible() && item->property("memoId").toString().toStdString() == id)
        return findItem(item, "memoCard");
    }
    return nullptr;
  }

  // Whether the shown pieces of the dot's text under `from` draw at the
  // text's width (new rows made for a new width), and each holds at most a
  // piece's paragraphs: a Text lays its rich text out in a time that grows
  // with the square of its paragraphs, at every new width.
  static bool shownInPiecesAtWidth(QQuickItem* from) {
    int shown = 0;
    for (QQuickItem* pieces : findAll(from, QStringLiteral("memoPieces"))) {
      if (!pieces->isVisible()) continue;
      for (QQuickItem* piece : pieces->childItems()) {
        if (!piece->inherits("QQuickText")) continue;
        if (piece->width() != pieces->width()) return false;
        ++shown;
      }
    }
    return shown > 0;
  }
  static void expectPiecesOfFewParagraphs(QQuickItem* from) {
    for (QQuickItem* text : findAll(from, QStringLiteral("memoText")) + findAll(from, QStringLiteral("memoPieces"))) {
      const QList<QQuickItem*> texts = text->inherits("QQuickText") ? QList<QQuickItem*>{text} : text->childItems();
      for (QQuickItem* shown : texts) {
        if (!shown->isVisible() || !shown->inherits("QQuickText")) continue;
        // One more line break stands for an empty first or last line.
        EXPECT_LE(shown->property("text").toString().count(QLatin1Char('\n')), MemoTextPieces::kMaxParagraphs + 1);
      }
    }
  }

  // The window resized to the other width and back: the text under
  // `from()` is shown a piece at a time at each.
  template <class From>
  void resizeBackAndForth(From from) {
    const int widths[] = {GetParam().width == 390 ? 1200 : 390, GetParam().width};
    for (const int width : widths) {
      SCOPED_TRACE(width);
      window->resize(width, 844);
      ASSERT_TRUE(waitUntil([&] {
        animations.wait(16);
        return window->contentItem()->width() == width && from() && shownInPiecesAtWidth(from());
      }));
      expectPiecesOfFewParagraphs(from());
    }
  }

  QQuickWindow* window = nullptr;
  QQuickItem* list = nullptr;
};

// Line breaks between a first and a last line: as many as a piece holds in
// characters, and many more. Expanded in its card and open on the detail
// screen, the text is shown in pieces of at most a piece's paragraphs at
// each width the window is resized to.
TEST_P(LongCardTest, ADotOfManyLinesIsShownAPieceAtATimeAtEveryWidth) {
  for (const int breaks : {3000, 20000}) {
    SCOPED_TRACE(breaks);
    const std::string id = addDot("The first line" + std::string(static_cast<std::size_t>(breaks), '\n') + "The last");
    QQuickItem* card = cardOf(id);
    ASSERT_NE(card, nullptr);
    tap(window, findItem(card, "expandToggle"));
    ASSERT_TRUE(waitUntil([&] { return card->property("expanded").toBool(); }));
    ASSERT_NO_FATAL_FAILURE(resizeBackAndForth([&] { return cardOf(id); }));

    // The card's top opens the detail screen.
    card = cardOf(id);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() / 2, 30)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noteDetailPage") != nullptr; }));
    animations.wait(600);
    ASSERT_NO_FATAL_FAILURE(resizeBackAndForth([&] { return findItem(window->contentItem(), "noteDetailPage"); }));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noteDetailPage") == nullptr; }));
    animations.wait(600);
  }
}

// A card of 40 lines and one of 12,000 characters (shown in pieces),
// expanded, read to its end with the wheel and collapsed there: its toggle
// stays where it was clicked, the list moved by what the card lost.
TEST_P(LongCardTest, ACardCollapsedFromItsEndKeepsItsToggleWhereItWas) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "Line " + std::to_string(i) + " of a forty line dot, see www.example.org/x\n";
  std::string pieced;
  while (pieced.size() < 12000) pieced += "A long text goes on and on, line after line, with #words and www.links.org. ";
  for (const std::string& text : {forty, pieced}) {
    SCOPED_TRACE(text.size());
    const std::string id = addDot(text);
    // The card's toggle, looked up afresh: the list hands its items from
    // row to row.
    const auto toggle = [&] {
      QQuickItem* card = cardOf(id);
      return card ? findItem(card, "expandToggle") : nullptr;
    };
    const auto expanded = [&] { return cardOf(id) && cardOf(id)->property("expanded").toBool(); };
    ASSERT_NE(toggle(), nullptr);
    tap(window, toggle());
    ASSERT_TRUE(waitUntil(expanded));
    animations.wait(300);

    // Page Down while the toggle is below the list, then the wheel, notch by
    // notch with the list at rest, until it stands in the list's upper third
    // (a place the collapsed card can keep it at).
    const QRectF view = sceneRect(list);
    const auto y = [&] { return toggle() ? centreOf(toggle()).y() : view.top(); };
    const auto rest = [&] {
      return waitUntil([&] {
        animations.wait(16);
        return !list->property("moving").toBool();
      });
    };
    for (int page = 0; page < 100 && y() > view.bottom(); ++page) {
      QTest::keyClick(window, Qt::Key_PageDown);
      ASSERT_TRUE(rest());
    }
    for (int notch = 0; notch < 100 && y() > view.top() + view.height() / 3; ++notch) {
      testing::wheelDown(window, animations);
      ASSERT_TRUE(rest());
    }
    ASSERT_NE(toggle(), nullptr);
    const QPoint before = centreOf(toggle());
    ASSERT_TRUE(view.contains(before)) << before.y() << " list at " << list->property("contentY").toDouble();
    tap(window, toggle());
    ASSERT_TRUE(waitUntil([&] { return !expanded(); }));
    animations.wait(600);
    ASSERT_NE(toggle(), nullptr) << "the collapsed card is far out of sight";
    EXPECT_NEAR(centreOf(toggle()).y(), before.y(), 1);

    // Back to the top for the next card.
    QTest::keyClick(window, Qt::Key_Home);
    ASSERT_TRUE(rest());
  }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWidths, LongCardTest,
                         ::testing::Values(Run{"en", "en-US", 390}, Run{"de", "de-DE", 1200}),
                         [](const ::testing::TestParamInfo<Run>& info) {
                           return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace velmor::app
