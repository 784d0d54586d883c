// The swipe rows of the memo card and the past-dot carousel: drawing,
// accessibility and the carousel's drag.
#include <QAccessible>
#include <QImage>
#include <QSignalSpy>

#include <functional>

#include "ds/tokens.h"
#include "haptics/recording_haptics.h"
#include "kit/provider_scope.h"
#include "test_support.h"
#include "ui/home/carousel_pager.h"
#include "ui/home/past_idea_queue_model.h"
#include "ui/views/dot_actions.h"
#include "views_test_support.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findAll;

// The colour behind the rows (the test window), seen outside their rounded corners.
const QColor kBackdrop = DSColors::light().background;

// Every name in the window's accessibility tree with `role`, hidden ones too.
QStringList accessibleNames(QQuickWindow* window, QAccessible::Role role) {
  // A std::function is needed so the lambda can call itself. The depth cap of 60 bounds the
  // recursion.
  QStringList names;
  std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
    if (!node || depth > 60) return;
    // Hidden nodes are not filtered out, so a name missing here really is absent from the tree,
    // not just invisible.
    if (node->role() == role) names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
  };
  walk(QAccessible::queryAccessibleInterface(window), 0);
  return names;
}

// The icon name drawn inside a swipe button.
QString iconOf(QQuickItem* button) {
  // This is a depth-first search for the first item whose class name starts with DSSvg, returning
  // its name property. An empty result means no such item was found below the button.
  std::function<QString(QQuickItem*)> search = [&](QQuickItem* item) -> QString {
    if (QString(item->metaObject()->className()).startsWith(QLatin1String("DSSvg")))
      return item->property("name").toString();
    for (QQuickItem* child : item->childItems()) {
      const QString found = search(child);
      if (!found.isEmpty()) return found;
    }
    return {};
  };
  return search(button);
}

// Maps an item-local point into scene coordinates and truncates it to a whole pixel of the grabbed
// window image.
QColor pixelAt(const QImage& shot, QQuickItem* item, QPointF local) {
  const QPointF scene = item->mapToScene(local);
  return shot.pixelColor(static_cast<int>(scene.x()), static_cast<int>(scene.y()));
}

// ---- the one list of a dot's actions ------------------------------------------------------

// Each place's actions by the dot's state, as "label" or "label!" for the
// destructive one and "label*" for a cell of the menu's quick row.
TEST(DotActions, EachPlaceOffersItsActionsInItsOrderByTheDotsState) {
  using P = DotActionPlace;
  // Expected entries are written as the label, plus "!" for destructive and "*" for a quick-row
  // cell, so one string list captures order and flags together.
  struct Case {
    const char* name;
    P place;
    DotActionState state;
    QStringList expected;
  };
  // The carousel lists the card-swipe actions in reverse, starting from the right. Menus mark
  // Copy, Pin and Share as quick cells, and an annotation drops Annotate, Pin and Share wherever
  // it appears.
  const std::vector<Case> cases = {
      {"a card", P::CardSwipe, {.canAnnotate = true}, {"Annotate", "Pin", "Share Card", "Delete!"}},
      {"a pinned card without Annotate", P::CardSwipe, {.pinned = true}, {"Unpin", "Share Card", "Delete!"}},
      {"the carousel, from the right",
       P::Carousel,
       {.canAnnotate = true},
       {"Delete!", "Share Card", "Pin", "Annotate"}},
      {"a root on the detail screen", P::DetailSwipe, {}, {"Edit", "Share", "Delete!"}},
      {"an annotation on the detail screen", P::DetailSwipe, {.annotation = true}, {"Edit", "Delete!"}},
      {"a root's menu",
       P::DetailMenu,
       {.canAnnotate = true},
       {"Annotate", "Edit", "Copy*", "Pin*", "Share*", "Delete!"}},
      {"an annotation's menu", P::DetailMenu, {.annotation = true, .canAnnotate = true}, {"Edit", "Copy*", "Delete!"}},
      {"a pinned root's sheet", P::DetailSheet, {.pinned = true}, {"Edit", "Share", "Unpin", "Copy", "Delete!"}},
      {"an annotation's sheet", P::DetailSheet, {.annotation = true, .pinned = true}, {"Edit", "Copy", "Delete!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList got;
    for (const DotActionEntry& e : dotActions(c.place, c.state))
      got << e.label + (e.destructive ? "!" : "") + (e.quick ? "*" : "");
    EXPECT_EQ(got, c.expected);
  }
  // A pinned dot's Unpin shows the pinned icon and is drawn in the accent colour.
  const auto sheet = dotActions(P::DetailSheet, {.pinned = true});
  EXPECT_EQ(sheet[2].svg, QStringLiteral("icon_sticked"));
  EXPECT_TRUE(sheet[2].accent);
  EXPECT_FALSE(dotActions(P::DetailSheet, {})[2].accent);
}

// ---- the memo card's row ------------------------------------------------------------------

class MemoCardSwipe : public testing::ViewsQmlTest {
 protected:
  // The annotate handler is appended only when asked for, and the closing brace is appended after
  // it, so the card is built with or without an Annotate action.
  QQuickItem* loadCard(bool annotate) {
    load(QByteArray(R"(
      color: DSContext.ds.background
      MemoCard { objectName: "card"; x: 0; y: 10; width: 400
        memo: ({id: "1", content: "a thought", pinned: false})
        togglePinAction: function() {}
        shareAction: function() {}
        deleteAction: function() {}
        )") +
         (annotate ? "annotateAction: function() {}" : "") + "}");
    return window ? find("card") : nullptr;
  }

  // The buttons of `card`'s row once a drag has slid it open.
  QList<QQuickItem*> openByDrag(QQuickItem* card) {
    // A 200 px leftward drag slides the row open.
    testing::drag(window.get(), card, -200);
    QList<QQuickItem*> buttons;
    (void)QTest::qWaitFor([&] {
      buttons = findAll(card, QStringLiteral("swipeAction"));
      return !buttons.isEmpty() && buttons.last()->isVisible();
    });
    return buttons;
  }
};

// A closed row has no buttons made; slid open, it shows them in order.
TEST_F(MemoCardSwipe, ActionsComeInOrderWithTheCommentIconForAnnotate) {
  QQuickItem* card = loadCard(true);
  ASSERT_TRUE(card);
  // Before any swipe, the row has created no swipeAction items at all, not merely hidden ones.
  EXPECT_TRUE(findAll(card, QStringLiteral("swipeAction")).isEmpty());
  const auto buttons = openByDrag(card);
  // The icons confirm the order Annotate, Pin, Share, Delete. Annotate alone uses the comment
  // icon.
  ASSERT_EQ(buttons.size(), 4);
  EXPECT_EQ(iconOf(buttons[0]), QStringLiteral("comment"));
  EXPECT_EQ(iconOf(buttons[1]), QStringLiteral("icon_stick"));
  EXPECT_EQ(iconOf(buttons[2]), QStringLiteral("icon_share"));
  EXPECT_EQ(iconOf(buttons[3]), QStringLiteral("icon_delete"));

  QQuickItem* without = loadCard(false);
  ASSERT_TRUE(without);
  // Without an annotate handler, the same drag opens only three buttons.
  EXPECT_EQ(openByDrag(without).size(), 3);
}

TEST_F(MemoCardSwipe, HiddenActionsAreNotAnnouncedAndAnOpenRowIsClippedRound) {
  QQuickItem* card = loadCard(true);
  ASSERT_TRUE(card);
  const QStringList labels = {"Annotate", "Pin", "Share Card", "Delete"};
  // While the row is closed, none of its button labels may appear in the accessibility tree.
  QStringList closed = accessibleNames(window.get(), QAccessible::Button);
  for (const QString& label : labels)
    EXPECT_FALSE(closed.contains(label)) << "closed row announces " << label.toStdString();

  // Setting the controller's offset to 256 opens the row directly, with no drag or animation
  // involved.
  auto* swipe = card->property("controller").value<QObject*>();
  ASSERT_TRUE(swipe);
  swipe->setProperty("offset", 256);
  // A zero-length wait lets pending bindings and accessibility updates run before the tree is
  // walked again.
  QTest::qWait(0);
  const QStringList open = accessibleNames(window.get(), QAccessible::Button);
  for (const QString& label : labels) EXPECT_TRUE(open.contains(label)) << label.toStdString();

  // The point (200, 40) falls inside the card, which sits at y 10, so a colour other than the
  // backdrop means the open row has been painted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->grabWindow().pixelColor(200, 40) != kBackdrop; }));
  const QImage shot = window->grabWindow();
  const double w = card->width();
  // Outside the rounded corners the window shows through; inside, the row.
  for (const QPointF corner :
       {QPointF(1, 1), QPointF(w - 2, 1), QPointF(1, card->height() - 2), QPointF(w - 2, card->height() - 2)}) {
    SCOPED_TRACE(corner.x());
    EXPECT_EQ(pixelAt(shot, card, corner), kBackdrop);
  }
  EXPECT_NE(pixelAt(shot, card, QPointF(w - 20, card->height() / 2)), kBackdrop);
}

// ---- the carousel in QML ------------------------------------------------------------------

class CarouselView : public testing::ViewsQmlTest {
 protected:
  // Builds ten roots, provides the seed source in the scope, fills the model, and only then shows
  // the carousel on it.
  QQuickItem* loadCarousel() {
    std::vector<Memo> roots;
    for (int i = 0; i < 10; ++i)
      roots.push_back(velmor::testing::makeMemo("id" + std::to_string(i), "past thought " + std::to_string(i)));
    providers.scope().provide(&seeds);
    model.setMemos(roots);
    return showCarousel();
  }

  // The carousel on `model` as it stands.
  QQuickItem* showCarousel() {
    load(R"(
      color: DSContext.ds.background
      property var queue: null
      Loader { objectName: "holder"; y: 10; width: 390; active: queue !== null
        sourceComponent: PastIdeaCarousel { objectName: "carousel"; model: queue } })",
         390);
    if (!window) return nullptr;
    // The model is handed over as a QObject* so QML receives it as an object, not as an opaque
    // value.
    window->setProperty("queue", QVariant::fromValue(static_cast<QObject*>(&model)));
    QQuickItem* carousel = nullptr;
    (void)QTest::qWaitFor([&] { return (carousel = findItem(QStringLiteral("carousel"))) != nullptr; });
    return carousel;
  }

  // The seed source always returns 3, which makes the model's ordering repeatable between runs.
  PastIdeaQueueModel::SeedSource seeds{[] { return 3; }};
  PastIdeaQueueModel model;
};

TEST_F(CarouselView, TheCardIsClippedRoundAndAnnouncedByItsText) {
  QQuickItem* carousel = loadCarousel();
  ASSERT_TRUE(carousel);
  QQuickItem* card = findItem(QStringLiteral("carouselCurrent"));
  ASSERT_TRUE(card);
  // The current card must be announced as a button named by its memo's text, while its hidden
  // Delete action is not announced.
  const QString text = model.get(0).value(QStringLiteral("content")).toString();
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(accessibleNames(window.get(), QAccessible::Button).contains(text));
  EXPECT_FALSE(accessibleNames(window.get(), QAccessible::Button).contains(QStringLiteral("Delete")))
      << "the closed card's actions are hidden";

  // The test waits until the card's middle has been painted before checking that its corners show
  // the backdrop.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return pixelAt(window->grabWindow(), card, QPointF(card->width() / 2, 40)) != kBackdrop; }));
  const QImage shot = window->grabWindow();
  const double w = card->width(), h = card->height();
  for (const QPointF corner : {QPointF(1, 1), QPointF(w - 2, 1), QPointF(1, h - 2), QPointF(w - 2, h - 2)}) {
    SCOPED_TRACE(corner.x());
    EXPECT_EQ(pixelAt(shot, card, corner), kBackdrop);
  }
}

// Every root comes in after the first screenful's: the card after the one
// on screen, of which only an edge without text shows at rest, becomes the
// first of the shuffle of every root; while a finger holds the strip between
// two pages, the card sliding in stays, and the strip lands on it.
TEST_F(CarouselView, EveryRootComesInBehindTheCardsInView) {
  // Thirty roots are used: the first ten form the first screenful, and all thirty arrive later as
  // the whole set.
  providers.scope().provide(&seeds);
  std::vector<Memo> all;
  for (int i = 0; i < 30; ++i)
    all.push_back(velmor::testing::makeMemo("id" + std::to_string(i), "past thought " + std::to_string(i)));
  std::vector<const Memo*> head, every;
  // These are pointers into all, which was filled completely first, so no reallocation can
  // invalidate them.
  for (const Memo& m : all) every.push_back(&m);
  head.assign(every.begin(), every.begin() + 10);
  // The first screenful is the first ten roots, with id7 as the current card.
  model.setFirstScreenful(head, "id7");
  QQuickItem* carousel = showCarousel();
  ASSERT_TRUE(carousel);
  const auto cardText = [&](const char* card) {
    return findItem(QString::fromLatin1(card))
        ->property("dot")
        .toMap()
        .value(QStringLiteral("content"))
        .toString()
        .toStdString();
  };
  const QPoint from = testing::centreOf(carousel);
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held between two pages" : "at rest");
    // Each pass resets the model and reapplies the same first screenful, so the two passes start
    // from the same state.
    model.reset();
    model.setFirstScreenful(head, "id7");
    ASSERT_EQ(cardText("carouselCurrent"), "past thought 7");
    const std::string sliding = cardText("carouselNext");
    if (held) {
      QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
      // Moving 80 px right in 10 px steps holds the strip between two pages. The wait confirms
      // that dragX has passed 20 before the whole set arrives.
      for (int x = 10; x <= 80; x += 10) QTest::mouseMove(window.get(), from + QPoint(x, 0), 16);
      ASSERT_TRUE(QTest::qWaitFor([&] { return carousel->property("dragX").toDouble() > 20; }));
    }
    // Shuffling with seed 9 is repeatable. id7 is already on screen, so the first new card is the
    // first shuffled id that is not id7.
    PastIdeaQueueModel::Shuffled whole = PastIdeaQueueModel::shuffle(every, 9);
    const std::string firstOfAll = whole.order[0].id() == "id7" ? whole.order[1].id() : whole.order[0].id();
    model.takeWhole(std::move(whole));
    ASSERT_TRUE(model.whole());
    EXPECT_EQ(cardText("carouselCurrent"), "past thought 7");
    if (!held) {
      EXPECT_EQ(model.queue()[1], firstOfAll);
      // substr(2) strips the "id" prefix to rebuild the card text that makeMemo gave that root.
      EXPECT_EQ(cardText("carouselNext"), "past thought " + firstOfAll.substr(2));
      continue;
    }
    // While the strip is held, the card already sliding in must not be swapped for the shuffle's
    // first card.
    EXPECT_EQ(cardText("carouselNext"), sliding);
    // The drag continues to 260 px and is released there. The strip must then settle on page 1
    // with dragX back at 0, showing the card that was sliding.
    for (int x = 100; x <= 260; x += 20) QTest::mouseMove(window.get(), from + QPoint(x, 0), 16);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(260, 0), 16);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model.currentPage() == 1 && carousel->property("dragX").toDouble() == 0; }));
    EXPECT_EQ(cardText("carouselCurrent"), sliding);
  }
}

// The carousel's delete circle is its own fixed red, not the palette's danger
// colour that the other swipe rows use.
TEST_F(CarouselView, TheDeleteCircleIsTheCarouselsOwnRed) {
  QQuickItem* carousel = loadCarousel();
  ASSERT_TRUE(carousel);
  auto* pager = carousel->findChild<CarouselPager*>();
  ASSERT_TRUE(pager);
  // A 220 px leftward drag opens the actions. The wait requires the reveal to reach its full width
  // before the circle is sampled.
  testing::drag(window.get(), carousel, -220);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.itemOpen() && pager->reveal() == pager->revealWidth(); }));
  QQuickItem* remove = findItem(QStringLiteral("carousel_delete"));
  ASSERT_TRUE(remove);
  ASSERT_TRUE(remove->isVisible());

  // Inside the circle, left of its icon.
  const QColor seen = pixelAt(window->grabWindow(), remove, QPointF(6, remove->height() / 2));
  EXPECT_EQ(seen.name().toStdString(), "#eb5147");
}

// ---- the carousel's drag ------------------------------------------------------------------

class CarouselDrag : public ::testing::Test {
 protected:
  // These are the carousel's drag mechanics tested on CarouselPager alone, with a ten-root model
  // and a page width of 360.
  void SetUp() override {
    std::vector<Memo> roots;
    for (int i = 0; i < 10; ++i) roots.push_back(velmor::testing::makeMemo("id" + std::to_string(i), "dot"));
    providers.scope().provide(&seeds);
    model.setMemos(roots);
    pager.setModel(&model);
    pager.setPageWidth(kPage);
    // The view's animations, run to their end at once.
    QObject::connect(&pager, &CarouselPager::animatePosition, [this](double target, int, bool) {
      targets.push_back(target);
      pager.setPosition(target);
      pager.pageSettled();
    });
    QObject::connect(&pager, &CarouselPager::animateReveal, [this](double target, int) { pager.setReveal(target); });
  }

  // A drag through the given offsets (fractions of the page, from the start),
  // released with `velocity` px/s; answers the page the strip ends on.
  int drag(std::vector<double> stops, double velocity) {
    const int before = model.currentPage();
    pager.press();
    double at = 0;
    for (double stop : stops) {
      pager.dragBy((stop - at) * kPage);
      at = stop;
    }
    pager.release(velocity);
    return model.currentPage() - before;
  }

  static constexpr double kPage = 360;
  platform::RecordingHaptics haptics;
  ScopedProviderScope providers;
  PastIdeaQueueModel::SeedSource seeds{[] { return 5; }};
  PastIdeaQueueModel model;
  CarouselPager pager;
  std::vector<double> targets;
};

// Per the cases, a held release pages on past half a page and settles back below it. A 900 px/s
// flick pages on at only 12 %, while 20 px/s does not. Turning back at 70 % still pages on, but a
// drag that turned left and is then flung right does not.
TEST_F(CarouselDrag, ReleaseSettlesOnTheNearestPageUnlessFlung) {
  struct Case {
    const char* name;
    std::vector<double> stops;
    double velocity;
    int pages;
  };
  const std::vector<Case> cases = {
      {"a held 30 % drag settles back", {0.1, 0.2, 0.3}, 0, 0},
      {"a held 60 % drag pages on", {0.3, 0.6}, 0, 1},
      {"a quick 12 % flick pages on", {0.06, 0.12}, 900, 1},
      {"a slow 12 % release settles back", {0.12}, 20, 0},
      {"to 45 % and back to 30 % settles back", {0.2, 0.45, 0.3}, 0, 0},
      {"turned left at 70 % settles on the next page", {0.7, 0.65}, 0, 1},
      {"turned left, then flung right: no paging", {0.3, 0.25, 0.5}, 900, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drag(c.stops, c.velocity), c.pages);
    // After each settle the pager's position must be back at 0, and paging must never open the
    // actions.
    EXPECT_EQ(pager.position(), 0);
    EXPECT_EQ(pager.reveal(), 0) << "paging never reveals the actions";
  }
  // The view reports a cancel after the release: the settled page stays.
  EXPECT_EQ(drag({0.12}, 900), 1);
  pager.cancel();
  EXPECT_EQ(targets.back(), 1);
}

TEST_F(CarouselDrag, LeftwardDragsRevealTheActionsWhichRefusePaging) {
  // −0.3 × 360 = 108 px out of a 272 px reveal closes again, while −0.5 × 360 = 180 px opens
  // fully. The open threshold therefore lies between 108 and 180.
  EXPECT_EQ(drag({-0.3}, 0), 0);  // 108 px of 272: closes again
  EXPECT_FALSE(model.itemOpen());
  EXPECT_EQ(drag({-0.5}, 0), 0);  // 180 px: open
  EXPECT_TRUE(model.itemOpen());
  EXPECT_EQ(pager.reveal(), 272);
  EXPECT_EQ(drag({0.6}, 900), 0) << "a rightward drag over open actions closes them, it does not page";
  EXPECT_FALSE(model.itemOpen());
  EXPECT_EQ(pager.reveal(), 0);

  // Dropping Annotate narrows the reveal from 272 to 240 and leaves three actions.
  pager.setAnnotate(false);
  EXPECT_EQ(pager.revealWidth(), 240);
  EXPECT_EQ(pager.actions(false, QVariant()).size(), 3);
  pager.setAnnotate(true);
  // The four actions follow the carousel order Delete, Share, Pin, Annotate. The first argument
  // gives Pin the pinned icon, and its icon takes the divider colour of the palette passed in.
  const QVariantList four = pager.actions(true, QVariant::fromValue(DSColors::dark()));
  ASSERT_EQ(four.size(), 4);
  EXPECT_EQ(four[0].toMap()["circleColor"].value<QColor>(), QColor(0xEB, 0x51, 0x47)) << "the carousel's own red";
  EXPECT_EQ(four[2].toMap()["svg"].toString(), QStringLiteral("icon_sticked"));
  EXPECT_EQ(four[2].toMap()["iconColor"].value<QColor>(), DSColors::dark().divider);
  EXPECT_EQ(four[3].toMap()["svg"].toString(), QStringLiteral("comment"));
}

TEST_F(CarouselDrag, ActionsCloseTheCardAndDeleteMovesOnSilently) {
  // Spies count each request signal, so the test can show exactly which actions fired and how
  // often.
  QSignalSpy opened(&pager, &CarouselPager::openRequested);
  QSignalSpy shared(&pager, &CarouselPager::shareRequested);
  QSignalSpy deleted(&pager, &CarouselPager::deleteRequested);
  const QString first = model.get(0)["memoId"].toString();

  drag({-0.5}, 0);
  // The first tap on a card with open actions only closes them. Only the second tap emits
  // openRequested.
  pager.tapCard(first);  // the first tap on open actions only closes them
  EXPECT_EQ(opened.count(), 0);
  EXPECT_FALSE(model.itemOpen());
  pager.tapCard(first);
  EXPECT_EQ(opened.count(), 1);

  drag({-0.5}, 0);
  // trigger takes the action as an int, so the DotAction value is cast.
  pager.trigger(static_cast<int>(DotAction::Share), first);
  EXPECT_EQ(shared.count(), 1);
  EXPECT_FALSE(model.itemOpen());

  // Haptics are cleared first so that only the delete sequence is counted: one for the reveal and
  // one for the button, with no page haptic even though the strip moves to the next card.
  haptics.clear();
  drag({-0.5}, 0);
  pager.trigger(static_cast<int>(DotAction::Delete), first);
  ASSERT_EQ(deleted.count(), 1);
  EXPECT_EQ(deleted[0][0].toString(), first);
  EXPECT_EQ(model.currentPage(), 1) << "moved on to the next card";
  EXPECT_EQ(haptics.calls.size(), 2u) << "the reveal and the button, no page haptic";
  EXPECT_EQ(pager.reveal(), 0);
}

}  // namespace
}  // namespace velmor::app
