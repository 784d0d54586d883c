// The running app, offscreen, on more dots than its first screenful: the
// carousel's first card is the root drawn from every root with the first
// read, and the whole list's arrival (its shuffle made on the UI thread for a
// short list, on a worker for a long one) leaves that card on screen while
// every card after it comes from the shuffle of every root: a drag to the
// right brings the first of them, on a narrow window and on a wide one.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "reads_off_ui_thread.h"
#include "state/random_seed.h"
#include "state/store_providers.h"
#include "ui/home/home_controller.h"
#include "ui/home/past_idea_queue_model.h"

namespace velmor::app {
namespace {

using testing::findItem;
using testing::sceneRect;
using velmor::testing::waitUntil;

// The number of dots, the window's width.
class CarouselStartTest : public testing::AppStartTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  testing::ReadsOffUiThread offUiThread;
};

// The texts of `card` that show inside the strip `carousel`.
std::vector<std::string> textsInView(QQuickItem* carousel, QQuickItem* card) {
  std::vector<std::string> shown;
  const QRectF strip = sceneRect(carousel);
  const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    const QString text = item->property("text").toString();
    if (item->isVisible() && !text.isEmpty() && item->inherits("QQuickText") && sceneRect(item).intersects(strip))
      shown.push_back(text.toStdString());
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(card);
  return shown;
}

TEST_P(CarouselStartTest, TheFirstCardIsDrawnFromEveryRootAndTheRestFromAShuffleOfThemAll) {
  const auto [dots, width] = GetParam();
  createReturningUser(dots);  // dot i is "memo i", the newest last
  SeedSource seeds{[] { return std::uint64_t{1}; }};
  providers.scope().provide(&seeds);
  ASSERT_EQ(appMain(host), 0);
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(showAt(window, width, 900));
  QQuickItem* carousel = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (carousel = findItem(window->contentItem(), "pastIdeaCarousel")) != nullptr; }));
  const auto shown = [&](const char* card) {
    return findItem(carousel, card)->property("dot").toMap().value("content").toString().toStdString();
  };
  // The root the first read drew with the same seed: an old one, far below
  // the first screenful.
  const std::optional<Memo> drawn = AppData::store().randomActiveRoot(1);
  ASSERT_TRUE(drawn);
  EXPECT_LT(std::stoi(drawn->content().substr(5)), dots - 60) << drawn->content();
  EXPECT_EQ(shown("carouselCurrent"), drawn->content());

  auto* model = carousel->property("model").value<QObject*>();
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_TRUE(
      waitUntil([&] { return list->property("count").toInt() == dots && model->property("count").toInt() == dots; }));
  animations.wait(300);
  EXPECT_EQ(shown("carouselCurrent"), drawn->content());
  // Every root, in the home list's order, shuffled with the same seed: the
  // queue behind the first card, which stands there once.
  const std::vector<Memo> roots = AppData::store().listActive();
  std::vector<const Memo*> every;
  for (const Memo& m : roots) every.push_back(&m);
  std::vector<std::string> expected{drawn->content()};
  for (const Memo& m : PastIdeaQueueModel::shuffle(every, 1).order) {
    if (!sameId(m, *drawn)) expected.push_back(m.content());
  }
  std::vector<std::string> queued;
  for (int page = 0; page < dots; ++page) {
    QVariantMap dot;
    QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariantMap, dot), Q_ARG(int, page));
    queued.push_back(dot.value("content").toString().toStdString());
  }
  EXPECT_EQ(queued, expected);
  // At rest only the next card's edge shows, none of its text: so it could
  // be drawn anew.
  QQuickItem* next = findItem(carousel, "carouselNext");
  EXPECT_EQ(shown("carouselNext"), expected[1]);
  EXPECT_TRUE(textsInView(carousel, next).empty()) << textsInView(carousel, next).front();
  EXPECT_FALSE(textsInView(carousel, findItem(carousel, "carouselCurrent")).empty());

  // A drag to the right past half a page brings it on.
  const QPoint from = sceneRect(carousel).topLeft().toPoint() + QPoint(30, carousel->height() / 2);
  const int dx = static_cast<int>(carousel->property("pageWidth").toDouble() * 0.7);
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 12; ++step) QTest::mouseMove(window, from + QPoint(dx * step / 12, 0), 10);
  QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), 200);
  ASSERT_TRUE(waitUntil([&] { return model->property("currentPage").toInt() == 1; }));
  animations.wait(400);
  EXPECT_EQ(shown("carouselCurrent"), expected[1]);
  EXPECT_EQ(shown("carouselNext"), expected[2]);
  window->close();
}

// 400 dots shuffle on the UI thread, 5,000 on the worker.
INSTANTIATE_TEST_SUITE_P(Dots, CarouselStartTest,
                         ::testing::Values(std::make_tuple(400, 390), std::make_tuple(400, 1200),
                                           std::make_tuple(5000, 390)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::to_string(std::get<0>(info.param)) + "_dots_" +
                                  std::to_string(std::get<1>(info.param)) + "_px";
                         });
static_assert(400 < HomeController::kCarouselShuffleOnWorkerFrom &&
              5000 >= HomeController::kCarouselShuffleOnWorkerFrom);

}  // namespace
}  // namespace velmor::app
