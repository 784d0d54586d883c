// The running app, offscreen, on more dots than its first screenful: the
// carousel's first card is the root drawn from every root with the first
// read, and the whole list's arrival (its shuffle made on a worker) leaves
// that card on screen while the queue takes in every root.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <set>
#include <string>

#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "reads_off_ui_thread.h"
#include "state/random_seed.h"
#include "state/store_providers.h"
#include "ui/home/home_controller.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

class CarouselStartTest : public testing::AppStartTest {
 protected:
  testing::ReadsOffUiThread offUiThread;
};

TEST_F(CarouselStartTest, TheFirstCardIsDrawnFromEveryRootAndStaysWhenTheWholeListArrives) {
  constexpr int kDots = 5000;  // the whole list's shuffle runs on the worker
  static_assert(kDots >= HomeController::kCarouselShuffleOnWorkerFrom);
  createReturningUser(kDots);  // dot i is "memo i", the newest last
  SeedSource seeds{[] { return std::uint64_t{1}; }};
  providers.scope().provide(&seeds);
  ASSERT_EQ(appMain(host), 0);
  auto* window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  QQuickItem* carousel = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (carousel = findItem(window->contentItem(), "pastIdeaCarousel")) != nullptr; }));
  const auto front = [&] {
    return findItem(carousel, "carouselCurrent")->property("dot").toMap().value("content").toString().toStdString();
  };
  // The root the first read drew with the same seed: an old one, far below
  // the first screenful.
  const std::optional<Memo> drawn = AppData::store().randomActiveRoot(1);
  ASSERT_TRUE(drawn);
  EXPECT_LT(std::stoi(drawn->content().substr(5)), kDots - 60) << drawn->content();
  EXPECT_EQ(front(), drawn->content());

  auto* model = carousel->property("model").value<QObject*>();
  auto* list = findItem(window->contentItem(), "homeList");
  ASSERT_TRUE(waitUntil([&] {
    return list->property("count").toInt() == kDots && model->property("count").toInt() == kDots;
  }));
  animations.wait(300);
  EXPECT_EQ(front(), drawn->content());
  std::set<QString> queued;
  for (int page = 0; page < kDots; ++page) {
    QVariantMap dot;
    QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariantMap, dot), Q_ARG(int, page));
    queued.insert(dot.value("memoId").toString());
  }
  EXPECT_EQ(queued.size(), static_cast<std::size_t>(kDots)) << "every root once";
  window->close();
}

}  // namespace
}  // namespace velmor::app
