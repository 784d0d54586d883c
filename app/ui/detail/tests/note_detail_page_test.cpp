// The detail page in the running app, offscreen: opened by a tap on a home
// row, the composer opened and closed by back, then back to the home screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app_start_fixture.h"
#include "data/app_data.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "launch_screen/launch_screen.h"
#include "link_source/link_source.h"
#include "main/app_main.h"
#include "preferences/memory_preference_store.h"
#include "qt_wait.h"
#include "stepped_animations.h"
#include "test_support.h"
#include "ui/navigation/navigator.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

// Each test starts the whole app offscreen, then drives it with clicks and keys, waiting with
// waitUntil and stepping animations by fixed amounts.
class NoteDetailPageTest : public testing::AppStartTest {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    createReturningUser(3);
  }

  // The first row of the home list that shows the dot `id`.
  static QQuickItem* homeRowOf(QQuickItem* root, const QString& id) {
    // The isAnnotation property marks list rows; other items carrying memoId without it are
    // skipped. The search is depth-first, so the first match in child order wins.
    if (root->property("memoId").toString() == id && root->property("isAnnotation").isValid()) return root;
    for (QQuickItem* child : root->childItems()) {
      if (QQuickItem* found = homeRowOf(child, id)) return found;
    }
    return nullptr;
  }

  // Opens the detail screen of `id` by a click on its home row.
  QQuickItem* openFromHome(QQuickWindow* window, const QString& id) {
    QQuickItem* row = nullptr;
    // The row may not exist until the home list fills, so the search is retried.
    if (!waitUntil([&] { return (row = homeRowOf(window->contentItem(), id)) != nullptr; })) return nullptr;
    if (!stackSettles(window)) return nullptr;
    // The click waits for a settled stack and 400 ms of animation so it lands on a still row. It
    // hits 30 px below the row's top, centred across it.
    animations.wait(400);
    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, 30)).toPoint());
    QQuickItem* page = nullptr;
    if (!waitUntil([&] { return (page = findItem(window->contentItem(), "noteDetailPage")) != nullptr; }))
      return nullptr;
    if (!stackSettles(window)) return nullptr;
    animations.wait(400);
    return page;
  }

  static bool showsText(QQuickItem* from, const QString& text) {
    // Depth-first search for a visible item whose text property equals the text exactly.
    if (from->isVisible() && from->property("text").toString() == text) return true;
    for (QQuickItem* child : from->childItems())
      if (showsText(child, text)) return true;
    return false;
  }

  // The app started, the first dot given an annotation.
  QQuickWindow* startWithThread() {
    // A nonzero return means the app did not start, and callers assert on the null window.
    if (appMain(host) != 0) return nullptr;
    // The first active dot becomes the thread's root and gets one annotation; root and note let
    // tests find both by id.
    root = AppData::store().listActive().front();
    note = AppData::store().annotate(root.id(), "a later thought");
    return qobject_cast<QQuickWindow*>(currentWindow());
  }

  Memo root;
  Memo note;

  static bool stackSettles(QQuickWindow* window) {
    auto* stack = findItem(window->contentItem(), "navigator");
    // False when there is no navigator item or it stays busy past waitUntil's limit.
    return stack && waitUntil([&] { return !stack->property("busy").toBool(); });
  }
};

TEST_F(NoteDetailPageTest, OpensFromHomeShowsTheThreadAndBackClosesComposerThenScreen) {
  QQuickWindow* window = startWithThread();
  ASSERT_NE(window, nullptr);
  const QString rootId = QString::fromStdString(root.id());

  QQuickItem* row = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (row = homeRowOf(window->contentItem(), rootId)) != nullptr; }));
  ASSERT_TRUE(stackSettles(window));
  animations.wait(400);
  const QPointF centre = row->mapToScene(QPointF(row->width() / 2, 30));
  QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());

  QQuickItem* page = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (page = findItem(window->contentItem(), "noteDetailPage")) != nullptr; }));
  ASSERT_TRUE(stackSettles(window));
  EXPECT_TRUE(waitUntil([&] {
    // Annotation nodes are named "node_" plus the dot's id.
    auto* node = findItem(page, QStringLiteral("node_") + QString::fromStdString(note.id()));
    return node && node->isVisible();
  }));
  auto* rootCard = findItem(page, "detailRootCard");
  ASSERT_NE(rootCard, nullptr);
  EXPECT_TRUE(rootCard->isVisible());
  // The not-found card exists on the page but is hidden.
  EXPECT_EQ(findItem(page, "detailNotFound")->isVisible(), false);
  // A closed row has no swipe buttons made: they come as it slides open
  // (SwipeButtonsOfTheRootAndOfANodeDoWhatTheySay).
  EXPECT_TRUE(testing::findAll(rootCard, "swipeAction").isEmpty());
  EXPECT_TRUE(
      testing::findAll(findItem(page, QStringLiteral("node_") + QString::fromStdString(note.id())), "swipeAction")
          .isEmpty());

  // The Annotate pill opens the composer; back closes only the composer.
  auto* pill = findItem(page, "annotateButton");
  ASSERT_NE(pill, nullptr);
  ASSERT_TRUE(pill->isVisible());
  QTest::mouseClick(window, Qt::LeftButton, {},
                    pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint());
  QQuickItem* composer = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (composer = findItem(window->contentItem(), "detailComposer")) != nullptr; }));
  EXPECT_TRUE(composer->isVisible());
  EXPECT_GT(composer->height(), 40);
  // The composer's bottom edge lies within 1 px of the window's bottom.
  EXPECT_NEAR(composer->mapToScene(QPointF(0, composer->height())).y(), window->height(), 1);
  // The pill hides while the composer is open, as showAnnotate is false then.
  EXPECT_FALSE(pill->isVisible());
  // Activating the window lets the editor take active focus, which the key clicks need.
  window->requestActivate();
  auto* editor = findItem(composer, "composerEditor");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(waitUntil([&] { return editor->hasActiveFocus(); }));
  for (const char c : std::string("kept draft")) QTest::keyClick(window, c);
  EXPECT_EQ(editor->property("text").toString(), "kept draft");
  // Escape acts as back, which closes only the composer and keeps its draft.
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "detailComposer") == nullptr; }));
  EXPECT_NE(findItem(window->contentItem(), "noteDetailPage"), nullptr);
  EXPECT_TRUE(pill->isVisible());

  // Opened again for a new annotation, the composer offers the draft.
  QTest::mouseClick(window, Qt::LeftButton, {},
                    pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] { return (composer = findItem(window->contentItem(), "detailComposer")) != nullptr; }));
  // The reopened composer starts from the draft kept under "new".
  EXPECT_EQ(findItem(composer, "composerEditor")->property("text").toString(), "kept draft");
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "detailComposer") == nullptr; }));

  // A second back leaves the screen; the home list is drawn again.
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noteDetailPage") == nullptr; }));
  ASSERT_TRUE(stackSettles(window));
  auto* home = findItem(window->contentItem(), "homePage");
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isVisible());
  // Opacity above 0.9 shows the home page's transition back has finished.
  EXPECT_GT(home->opacity(), 0.9);
  window->close();
}

// Store writes rebuild the screen, but the items of the dots that stay live
// on: an annotation expanded by its "Show all" stays expanded, and the
// related tiles neither come anew nor fade in again.
TEST_F(NoteDetailPageTest, AStoreWriteKeepsTheExpandedAnnotationAndTheRelatedTiles) {
  if (appMain(host) != 0) FAIL() << "the app did not start";
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  MemoStore& store = AppData::store();
  // Taken before the tagged dots are added, so it lies outside the thread and its tag.
  const Memo unrelated = store.listActive().back();
  // Shares #garden with the root, which gives at least one same-tag tile.
  store.add("a neighbour #garden", "app");
  root = store.add("the root #garden", "app");
  std::string lines;
  // Twenty lines joined by newlines, none trailing, so the node overflows its line limit and shows
  // the toggle.
  for (int i = 1; i <= 20; ++i) lines += "line " + std::to_string(i) + (i < 20 ? "\n" : "");
  note = store.annotate(root.id(), lines);

  QQuickItem* page = openFromHome(window, QString::fromStdString(root.id()));
  ASSERT_NE(page, nullptr);
  auto* detail = page->property("controller").value<QObject*>();
  ASSERT_NE(detail, nullptr);
  const QString nodeName = QStringLiteral("node_") + QString::fromStdString(note.id());
  // A QPointer turns null when its item is destroyed, which is what a node made anew by the
  // rebuild would cause.
  QPointer<QQuickItem> node;
  ASSERT_TRUE(waitUntil([&] { return (node = findItem(page, nodeName)) && node->isVisible(); }));
  QQuickItem* toggle = findItem(node, "expandToggle");
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(waitUntil([&] { return toggle->isVisible(); })) << "twenty lines overflow";
  // The toggle's parent holds the expanded state checked after each write.
  QPointer<QQuickItem> text = toggle->parentItem();
  const QPointF centre = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
  ASSERT_LT(centre.y(), window->height()) << "the toggle is on screen";
  QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
  ASSERT_TRUE(text->property("expanded").toBool());
  QList<QPointer<QQuickItem>> tiles;
  for (QQuickItem* tile : testing::findAll(page, "relatedTile")) tiles << tile;
  ASSERT_FALSE(tiles.isEmpty()) << "the neighbour shares the tag";
  // Lets the tiles' fade-ins finish, so full opacity is the baseline before the writes.
  animations.wait(1000);

  const struct {
    const char* what;
    std::function<void()> write;
  } writes[] = {
      {"another dot pinned", [&] { store.setPinned(unrelated.id(), true); }},
      {"an annotation saved", [&] { store.annotate(root.id(), "one more thought"); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    const int builds = detail->property("buildCount").toInt();
    w.write();
    // Waiting for buildCount to pass its earlier value makes sure the write's rebuild ran before
    // the checks.
    ASSERT_TRUE(waitUntil([&] { return detail->property("buildCount").toInt() > builds; }));
    animations.wait(100);
    ASSERT_FALSE(node.isNull()) << "the node was made anew";
    EXPECT_EQ(findItem(page, nodeName), node.data());
    ASSERT_FALSE(text.isNull());
    EXPECT_TRUE(text->property("expanded").toBool());
    for (const auto& tile : tiles) {
      ASSERT_FALSE(tile.isNull()) << "a related tile was made anew";
      // Full opacity right after the rebuild shows no fade-in restarted.
      EXPECT_EQ(tile->parentItem()->opacity(), 1.0) << "and faded in again";
    }
    // Equal counts: the rebuild added no tile items.
    EXPECT_EQ(testing::findAll(page, "relatedTile").size(), tiles.size());
  }
  window->close();
}

// A dot can have hundreds of dots on its day in other years: the screen
// makes tiles only for those in view, and End still reaches the last one.
TEST_F(NoteDetailPageTest, ManyDotsOnTheDayMakeTilesOnlyForThoseInView) {
  if (appMain(host) != 0) FAIL() << "the app did not start";
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  MemoStore& store = AppData::store();
  root = store.add("a thought of today", "app");
  std::string sameDay = *root.createTime();
  // Only the first four characters of the root's creation stamp are replaced, so the imported dots
  // share its month and day in another year.
  sameDay.replace(0, 4, "2016");
  constexpr int kOld = 300;
  std::vector<ImportItem> items;
  for (int i = 0; i < kOld; ++i) items.push_back({"an old day " + std::to_string(i), sameDay, sameDay, std::nullopt});
  // The import must report every item imported.
  ASSERT_EQ(store.importItems(items).imported, kOld);
  // Tagged, so that once the saved annotation's tag is indexed this dot becomes related.
  store.add("an older dot #garden", "app");

  QQuickItem* page = openFromHome(window, QString::fromStdString(root.id()));
  ASSERT_NE(page, nullptr);
  auto* list = findItem(page, "detailList");
  ASSERT_NE(list, nullptr);
  // The tiles, and the list's empty last row.
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == kOld + 1; }));
  animations.wait(600);
  // The screen opens at its top: the dot's own card, under the app bar.
  QQuickItem* card = findItem(page, "detailSingleCard");
  ASSERT_NE(card, nullptr);
  auto* bar = page->property("appBar").value<QQuickItem*>();
  ASSERT_NE(bar, nullptr);
  // The card's top sits 8 px below the app bar's bottom, within 1 px.
  EXPECT_NEAR(card->mapToScene(QPointF(0, 0)).y(), bar->mapToScene(QPointF(0, bar->height())).y() + 8, 1);
  const auto tiles = testing::findAll(page, "relatedTile").size();
  EXPECT_GT(tiles, 0);
  // Fewer than 40 tile items for 300 dots shows tiles are made only near the view.
  EXPECT_LT(tiles, 40) << "a tile for every dot of the day";

  // An annotation saved with Ctrl+Enter shows under the app bar, although
  // the thread above the tiles grew, and so did the related dots once its tag
  // was indexed.
  auto* pill = findItem(page, "annotateButton");
  ASSERT_NE(pill, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, {},
                    pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint());
  QQuickItem* editor = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (editor = findItem(window->contentItem(), "composerEditor")) != nullptr; }));
  window->requestActivate();
  ASSERT_TRUE(waitUntil([&] { return editor->hasActiveFocus(); }));
  const QString text = QStringLiteral("seen after saving #garden");
  // The text is ASCII, so each character maps to a key through toLatin1.
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
  // Ctrl+Return submits the composer.
  QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
  // Found by its "node_" prefix and content, since the test does not know the saved id.
  const auto savedNode = [&]() -> QQuickItem* {
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
      if (item->objectName().startsWith("node_") && item->property("content").toString() == text) return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return find(page);
  };
  const double barBottom = bar->mapToScene(QPointF(0, bar->height())).y();
  EXPECT_TRUE(waitUntil([&] {
    animations.wait(50);
    QQuickItem* node = savedNode();
    // Fails while the composer is still shown, so it only passes once submit has closed it.
    if (!node || !node->isVisible() || findItem(window->contentItem(), "detailComposer")) return false;
    const QRectF shown = node->mapRectToScene(QRectF(0, 0, node->width(), node->height()));
    return shown.top() >= barBottom && shown.bottom() <= window->height();
  })) << "the saved annotation is out of view";
  // Waits for the related dots to grow with the new tag, then checks the node did not scroll above
  // the bar.
  animations.wait(600);
  QQuickItem* node = savedNode();
  ASSERT_NE(node, nullptr);
  EXPECT_GE(node->mapToScene(QPointF(0, 0)).y(), barBottom) << "scrolled away once the related dots came";

  QTest::keyClick(window, Qt::Key_End);
  ASSERT_TRUE(waitUntil([&] {
    animations.wait(50);
    QQuickItem* last = nullptr;
    // kOld - 1 is the last tile; the row after it is the list's empty last row.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, last), Q_ARG(int, kOld - 1));
    // Needs the list at its end and the tile fully inside the window.
    if (!last || !list->property("atYEnd").toBool()) return false;
    const QRectF shown = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
    return shown.bottom() <= window->height() && shown.top() >= 0;
  })) << "End shows the last tile";
  window->close();
}

// A right-click does what a long press does: the dot's menu, at the pointer.
// A dot that exists nowhere: the not-found card stands in the middle of the
// screen below the app bar, at 390 and at 1,200 px.
TEST_F(NoteDetailPageTest, AnUnknownDotShowsTheNotFoundCardInTheMiddle) {
  QQuickWindow* window = startWithThread();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(stackSettles(window));
  // Pushed by route directly, since no home row exists for this id.
  ASSERT_NE(Navigator::instance().push(routes::noteDetail(QStringLiteral("no-such-dot"))), nullptr);
  QQuickItem* page = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (page = findItem(window->contentItem(), "noteDetailPage")) != nullptr; }));
  ASSERT_TRUE(stackSettles(window));
  QQuickItem* card = findItem(page, "detailNotFound");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(waitUntil([&] { return card->isVisible(); }));
  for (const int width : {390, 1200}) {
    SCOPED_TRACE(width);
    // Both widths keep the height at 844.
    window->resize(width, 844);
    animations.wait(100);
    auto* header = page->property("appBar").value<QQuickItem*>();
    ASSERT_NE(header, nullptr);
    const double top = header->mapToScene(QPointF(0, header->height())).y();
    const QRectF shown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    // The vertical centre lies halfway between the app bar's bottom and the window's bottom within
    // 2 px; the horizontal centre lies within 1 px of the window's middle.
    EXPECT_NEAR(shown.center().y(), (top + window->height()) / 2, 2);
    EXPECT_NEAR(shown.center().x(), width / 2.0, 1);
  }
}

TEST_F(NoteDetailPageTest, ARightClickOpensTheMenuOfTheCardOrNodeAtThePointer) {
  QQuickWindow* window = startWithThread();
  ASSERT_NE(window, nullptr);
  // The last active dot has no annotation, so it opens as a single card.
  const Memo single = AppData::store().listActive().back();
  const struct {
    QString open;
    QString item;
    // isRoot also covers the single card: Share is offered on the root and the single card, not on
    // a node.
    bool isRoot;
  } cases[] = {
      {QString::fromStdString(root.id()), QStringLiteral("detailRootCard"), true},
      {QString::fromStdString(root.id()), QStringLiteral("node_") + QString::fromStdString(note.id()), false},
      {QString::fromStdString(single.id()), QStringLiteral("detailSingleCard"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.toStdString());
    QQuickItem* page = openFromHome(window, c.open);
    ASSERT_NE(page, nullptr);
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = findItem(page, c.item)) != nullptr && card->isVisible(); }));
    // The point lies right of centre and near the bottom, so the checks show the menu follows the
    // pointer rather than the card.
    const QPoint at = card->mapToScene(QPointF(card->width() / 2 + 30, card->height() - 14)).toPoint();
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    QQuickItem* panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      panel = findItem(window->contentItem(), "contextMenuPanel");
      return panel && panel->isVisible() && panel->opacity() > 0.99;
    }));
    const QRectF shown = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    EXPECT_GE(at.x(), shown.left());
    EXPECT_LE(at.x(), shown.right());
    // The menu opens above or below the pointer: one of its top and bottom edges lies within 16 px
    // of the pointer's y.
    EXPECT_LE(std::min(std::abs(shown.top() - at.y()), std::abs(shown.bottom() - at.y())), 16);
    EXPECT_TRUE(showsText(panel, "Edit"));
    EXPECT_TRUE(showsText(panel, "Delete"));
    EXPECT_EQ(showsText(panel, "Share"), c.isRoot);
    // The first escape closes the menu and the second leaves the page, so each case opens from
    // home.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* gone = findItem(window->contentItem(), "contextMenuPanel");
      return gone == nullptr || !gone->isVisible();
    }));
    animations.wait(200);
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noteDetailPage") == nullptr; }));
  }
  window->close();
}

// The swipe rows of the thread: dragged open, the root's row offers Edit,
// Share and Delete, a node's Edit and Delete; a tap on a button does what it
// says.
TEST_F(NoteDetailPageTest, SwipeButtonsOfTheRootAndOfANodeDoWhatTheySay) {
  QQuickWindow* window = startWithThread();
  ASSERT_NE(window, nullptr);
  const QString rootId = QString::fromStdString(root.id());
  const QString nodeName = QStringLiteral("node_") + QString::fromStdString(note.id());
  const struct {
    QString row;
    QStringList labels;
    int tap;
    std::function<bool()> done;
  } cases[] = {
      {QStringLiteral("detailRootCard"),
       {"Edit", "Share", "Delete"},
       1,
       [&] { return findItem(window->contentItem(), "shareComposerPage") != nullptr; }},
      {nodeName, {"Edit", "Delete"}, 1, [&] { return AppData::store().annotationsOf(root.id()).empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.toStdString());
    QQuickItem* page = openFromHome(window, rootId);
    ASSERT_NE(page, nullptr);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = findItem(page, c.row)) != nullptr && row->isVisible(); }));
    // Dragging 200 px to the left slides the row open, and only then are its buttons made.
    testing::drag(window, row, -200);
    QList<QQuickItem*> buttons;
    ASSERT_TRUE(waitUntil([&] {
      buttons = testing::findAll(row, QStringLiteral("swipeAction"));
      return buttons.size() == c.labels.size() && buttons.last()->isVisible();
    }));
    animations.wait(300);
    QStringList labels;
    for (QQuickItem* button : buttons) labels << button->property("semanticLabel").toString();
    EXPECT_EQ(labels, c.labels);
    testing::tap(window, buttons[c.tap]);
    EXPECT_TRUE(waitUntil(c.done));
    ASSERT_TRUE(stackSettles(window));
    // Back to the home screen.
    for (int backs = 0; backs < 3 && findItem(window->contentItem(), "noteDetailPage"); ++backs) {
      QTest::keyClick(window, Qt::Key_Escape);
      ASSERT_TRUE(stackSettles(window));
      animations.wait(300);
    }
    ASSERT_EQ(findItem(window->contentItem(), "noteDetailPage"), nullptr);
  }
  window->close();
}
// A dot of 2 MiB on the detail screen, in paragraphs and as one paragraph of
// Chinese: the page is as high as its whole text from the start, so the
// wheel moves the scroll bar's handle its share of the track at each notch,
// and the handle dragged to the bottom shows the text's last line, where it
// stays.
TEST_F(NoteDetailPageTest, TheScrollBarAndTheWheelReachTheEndOfALongDot) {
  if (appMain(host) != 0) FAIL() << "the app did not start";
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  const std::string ending = "The last line of the dot.";
  // Appends whole units only while the next one stays under the limit, so the result is just below
  // it and never cuts a unit, which keeps the multibyte text whole.
  const auto repeated = [](const std::string& unit, std::size_t bytes) {
    std::string out;
    while (out.size() + unit.size() < bytes) out += unit;
    return out;
  };
  const std::string shapes[] = {
      repeated("A long pasted text goes on and on, line after line, with #words and www.links.org. "
               "A long pasted text goes on and on, line after line, with #words and www.links.org.\n",
               2 * 1024 * 1024),
      repeated("这是一段很长的中文文字，没有空格也没有换行，一直写下去，直到文件的最后。", 2 * 1024 * 1024),
  };
  for (const std::string& shape : shapes) {
    SCOPED_TRACE(shape.substr(0, 12));
    // The known ending is appended so its line can be found after scrolling.
    const Memo dot = AppData::store().add(shape + ending, "app");
    QQuickItem* page = openFromHome(window, QString::fromStdString(dot.id()));
    ASSERT_NE(page, nullptr);
    auto* list = findItem(page, "detailList");
    ASSERT_NE(list, nullptr);
    QQuickItem* bar = nullptr;
    // The last scroll bar among the list's children is used.
    for (QQuickItem* child : list->childItems()) {
      if (child->inherits("QQuickScrollBar")) bar = child;
    }
    ASSERT_NE(bar, nullptr);
    const auto contentHeight = [&] { return list->property("contentHeight").toDouble(); };
    const auto position = [&] { return bar->property("position").toDouble(); };
    const double height = contentHeight();
    // More than 100 window heights from the start, before any scrolling.
    EXPECT_GT(height, 100 * window->height()) << "the page grows as it is read";

    // The wheel: twice as many notches move the handle twice as far.
    const auto notches = [&](int n) {
      for (int i = 0; i < n; ++i) {
        testing::wheelDown(window, animations);
        animations.wait(16);
      }
      // 1.5 s lets the wheel's scrolling settle before the position is read.
      animations.wait(1500);
    };
    notches(60);
    const double first = position();
    notches(60);
    const double second = position();
    EXPECT_GT(first, 0);
    // The handle moves in proportion: 120 notches read about twice the position of 60, within 0.2.
    EXPECT_NEAR(second / first, 2.0, 0.2);
    // Within 2 %: the content height did not grow while it was being read.
    EXPECT_NEAR(contentHeight() / height, 1.0, 0.02) << "the page grew as it was read";

    // The handle dragged to the bottom of its track.
    auto* handle = bar->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(handle, nullptr);
    const QPoint grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    const QPoint bottom = bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 1)).toPoint();
    // Press on the handle, move in 20 steps of 16 ms, then release at the track's last pixel.
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 20; ++step) {
      QTest::mouseMove(window, grip + (bottom - grip) * step / 20);
      animations.wait(16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, bottom);
    const auto lastLineShown = [&] {
      for (QQuickItem* pieces : testing::findAll(page, "memoPieces")) {
        for (QQuickItem* piece : pieces->childItems()) {
          if (!piece->property("text").toString().contains(QString::fromStdString(ending))) continue;
          const QRectF shown = testing::sceneRect(piece);
          const QRectF view = testing::sceneRect(list);
          // Shown means the piece's bottom lies below the list's top and no lower than its bottom.
          return shown.bottom() > view.top() && shown.bottom() <= view.bottom();
        }
      }
      return false;
    };
    EXPECT_TRUE(waitUntil([&] {
      animations.wait(16);
      return lastLineShown();
    })) << "the end of the dot is not shown";
    animations.wait(1000);
    EXPECT_TRUE(lastLineShown()) << "the view left the end";
    // position plus size reaching 1 within 0.001 puts the handle at the end of its track.
    EXPECT_NEAR(position() + bar->property("size").toDouble(), 1.0, 0.001);

    // Leaves the page, so the next shape opens from home.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noteDetailPage") == nullptr; }));
    ASSERT_TRUE(stackSettles(window));
  }
  window->close();
}

// A new width lays a long dot out again: the text at the top of the screen
// stays there.
TEST_F(NoteDetailPageTest, ANewWidthKeepsTheTextAtTheTopOfTheScreen) {
  if (appMain(host) != 0) FAIL() << "the app did not start";
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  // Starts wide, so narrowing to 500 px later rewraps the text heavily.
  window->resize(1200, 800);
  std::string text;
  // Stops at or past 600 KiB. Paragraph n ends with a newline when n is a multiple of 3, else with
  // a space, so after paragraph 0 each block holds three paragraphs: 1 to 3, then 4 to 6.
  for (int n = 0; text.size() < 600 * 1024; ++n) {
    text += "Paragraph " + std::to_string(n) + " of a long pasted text, line after line, with words and more words.";
    text += n % 3 == 0 ? "\n" : " ";
  }
  const Memo dot = AppData::store().add(text, "app");
  QQuickItem* page = openFromHome(window, QString::fromStdString(dot.id()));
  ASSERT_NE(page, nullptr);
  auto* list = findItem(page, "detailList");
  ASSERT_NE(list, nullptr);
  // The text shown at the top of the list: the first paragraph number there.
  const auto topParagraph = [&]() -> int {
    const double top = testing::sceneRect(list).top();
    for (QQuickItem* pieces : testing::findAll(page, "memoPieces")) {
      for (QQuickItem* piece : pieces->childItems()) {
        const QRectF shown = testing::sceneRect(piece);
        // Only a Text piece that straddles the list's top edge is measured.
        if (!piece->inherits("QQuickText") || shown.top() > top || shown.bottom() <= top) continue;
        // The piece's lines, as its Text lays them out.
        QTextDocument document;
        // Same font, zero margin, word-or-anywhere wrapping and design metrics, to reproduce the
        // Text's line breaks.
        document.setDefaultFont(piece->property("font").value<QFont>());
        document.setDocumentMargin(0);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        document.setDefaultTextOption(option);
        document.setHtml(piece->property("text").toString());
        document.setTextWidth(piece->width());
        (void)document.size();
        // The line index comes from how far the piece's top lies above the list's top, divided by
        // its lineHeight property.
        const int line = static_cast<int>((top - shown.top()) / piece->property("lineHeight").toDouble());
        int seen = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
          const int lines = block.layout()->lineCount();
          if (line < seen + lines) {
            // Takes the block's text up to 40 characters past the start of that line and finds the
            // last "Paragraph " in it. The number after its 10 characters is the answer:
            // "…Paragraph 412 of a" gives 412, and no match gives -1.
            const QString before = block.text().left(block.layout()->lineAt(line - seen).textStart() + 40);
            const auto at = before.lastIndexOf(QStringLiteral("Paragraph "));
            return at < 0 ? -1 : before.mid(at + 10).section(' ', 0, 0).toInt();
          }
          seen += lines;
        }
      }
    }
    return -1;
  };
  // Scrolls to about the middle of the content.
  list->setProperty("contentY", list->property("originY").toDouble() + list->property("contentHeight").toDouble() / 2);
  animations.wait(500);
  const int before = topParagraph();
  // Above 100, so a paragraph well inside the text is being tracked.
  ASSERT_GT(before, 100);
  window->resize(500, 800);
  animations.wait(500);
  // Within one paragraph after narrowing, and again after widening back.
  EXPECT_NEAR(topParagraph(), before, 1);
  window->resize(1200, 800);
  animations.wait(500);
  EXPECT_NEAR(topParagraph(), before, 1);
  window->close();
}

}  // namespace
}  // namespace velmor::app
