// The controller kit: the guard, the one-shot request, keyed provider
// families and the timers.
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include <QCoro/QCoroTask>

#include "fake_timers.h"
#include "kit/back_navigation.h"
#include "kit/guard.h"
#include "kit/one_shot_request.h"
#include "kit/provider_family.h"
#include "kit/qt_text.h"
#include "kit/room_to_grow.h"
#include "printed_lines.h"
#include "qt_wait.h"

namespace velmor::app {
namespace {

TEST(KitGuard, SwallowsWhatTheBodyThrowsAndPrintsOneLine) {
  testing::PrintedLines printed;
  EXPECT_TRUE(kit::guarded("Home", "refresh", [] {}));
  EXPECT_FALSE(kit::guarded("Home", "setPinned", [] { throw std::runtime_error("disk full"); }));
  EXPECT_FALSE(kit::guarded("Home", "onResume", [] { throw 42; }));
  EXPECT_EQ(kit::guardedOr<int>("DateFormat", "count", -1, [] { return 7; }), 7);
  EXPECT_EQ(kit::guardedOr<int>("DateFormat", "count", -1, []() -> int { throw std::logic_error("bad"); }), -1);
  ASSERT_EQ(printed.lines.size(), 3u);
  EXPECT_EQ(printed.lines[0], "velmor.home: setPinned failed: disk full");
  EXPECT_EQ(printed.lines[1], "velmor.home: onResume failed");
  EXPECT_EQ(printed.lines[2], "velmor.dateformat: count failed: bad");
}

TEST(KitQtText, RoundTripsOutsideTheBasicPlane) {
  const std::string text = "caf\xC3\xA9 \xF0\x9F\x98\x80 #tag";
  const QString q = kit::qstr(text);
  EXPECT_EQ(q.size(), 12);  // the emoji is two UTF-16 units
  EXPECT_EQ(kit::utf8(q), text);
  EXPECT_EQ(kit::qstr(kit::utf16(q)), q);
  EXPECT_EQ(kit::view16(q).size(), 12u);
  EXPECT_EQ(kit::qstr(std::string_view("a\0b", 3)).size(), 3);
}

// A request with an int result, as the sheet and dialog requests have theirs.
class IntRequest : public OneShotRequest {
 public:
  bool finish(int value) {
    return finishOnce([&] {
      result = value;
      ++emitted;
    });
  }
  int value() const { return result; }
  int result = 0;
  int emitted = 0;
};

// A list taken whole keeps room for rows joining one at a time; a list kept
// growing that way still moves to a new block only now and then.
TEST(KitRoomToGrow, RowsJoiningAfterABulkChangeMoveNothingAndGrowthStaysRare) {
  std::vector<int> list;
  kit::makeRoomToGrow(list, 100000);
  list.resize(100000);
  const int* block = list.data();
  for (int i = 0; i < 5000; ++i) list.push_back(i);
  EXPECT_EQ(list.data(), block);

  int moves = 0;
  for (int i = 0; i < 200000; ++i) {
    kit::makeRoomToGrow(list, 1);
    if (list.data() != block) {
      ++moves;
      block = list.data();
    }
    list.push_back(i);
  }
  EXPECT_LE(moves, 4);
}

TEST(KitOneShotRequest, FinishesOnceAndResumesEveryWaiter) {
  IntRequest r;
  int resumed = 0;
  std::vector<int> seen;
  auto waiter = [&]() -> QCoro::Task<> {
    co_await OneShotRequest::wait(&r);
    seen.push_back(r.result);
    ++resumed;
  };
  auto first = waiter();
  auto second = waiter();
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(r.finish(5));
  EXPECT_FALSE(r.finish(6));  // the second answer is ignored
  ASSERT_TRUE(testing::waitUntil([&] { return resumed == 2; }, 1000));
  EXPECT_EQ(seen, (std::vector<int>{5, 5}));  // the result is in before waiters resume
  EXPECT_EQ(r.emitted, 1);
  EXPECT_TRUE(r.isFinished());

  // Finished already, or gone: resumes without a signal.
  auto late = waiter();
  ASSERT_TRUE(testing::waitUntil([&] { return resumed == 3; }, 1000));
  bool goneResumed = false;
  auto gone = [&]() -> QCoro::Task<> {
    co_await OneShotRequest::wait(nullptr);
    goneResumed = true;
  };
  auto g = gone();
  ASSERT_TRUE(testing::waitUntil([&] { return goneResumed; }, 1000));
}

// A popup finishes its request as it closes and goes at once, taking the
// request with it; whatever else flushes deferred deletes before the waiters
// resume (a test's qWait does), they still resume, with the result. A
// request that goes unfinished ends the wait too.
TEST(KitOneShotRequest, WaitersResumeWithTheResultWhenTheRequestGoesRightAfter) {
  const struct {
    const char* label;
    std::optional<int> answer;
  } cases[] = {{"finished, then gone", 7}, {"gone unfinished", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto* popup = new QObject;
    auto* r = new IntRequest;
    r->setParent(popup);
    bool plainResumed = false;
    std::optional<int> typed;
    auto plain = [&]() -> QCoro::Task<> {
      co_await OneShotRequest::wait(r);
      plainResumed = true;
    };
    auto read = [&]() -> QCoro::Task<> {
      auto result = OneShotRequest::waitFor(QPointer<IntRequest>(r), &IntRequest::value, -1);
      typed = co_await std::move(result);
    };
    auto first = plain();
    auto second = read();
    if (c.answer) r->finish(*c.answer);
    popup->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(testing::waitUntil([&] { return plainResumed && typed.has_value(); }));
    EXPECT_EQ(*typed, c.answer.value_or(-1));
  }
}

class KeyedThing : public QObject {
 public:
  explicit KeyedThing(std::string key) : key(std::move(key)) { ++made; }
  std::string key;
  static inline int made = 0;
};

TEST(KitProviderFamily, SharesAMemberAndReleasesItWhenTheLastWatcherGoes) {
  ProviderFamily<std::string, KeyedThing> family{ProviderToken{}};
  KeyedThing::made = 0;
  auto a1 = family.watch("a");
  auto a2 = family.watch("a");
  auto b = family.watch("b");
  EXPECT_EQ(a1.get(), a2.get());
  EXPECT_EQ(a1->key, "a");
  EXPECT_EQ(KeyedThing::made, 2);
  EXPECT_EQ(family.liveMembers(), 2);

  QPointer<KeyedThing> watched = a1.get();
  a1.reset();
  EXPECT_EQ(family.liveMembers(), 2) << "one watcher is left";
  a2.reset();
  EXPECT_EQ(family.liveMembers(), 1);
  ASSERT_TRUE(testing::waitUntil([&] { return watched.isNull(); }));

  // Watched again: a new member.
  auto again = family.watch("a");
  EXPECT_EQ(KeyedThing::made, 3);
  EXPECT_EQ(family.liveMembers(), 2);
}

TEST(KitTimers, FakeTimersFireInTimeOrderAsTheClockMoves) {
  FakeTimers timers;
  std::vector<std::pair<char, long long>> fired;
  timers.start(300, [&] { fired.push_back({'c', timers.now()}); });
  timers.start(100, [&] {
    fired.push_back({'a', timers.now()});
    timers.start(50, [&] { fired.push_back({'b', timers.now()}); });  // started by a timer
  });
  const int cancelled = timers.start(200, [&] { fired.push_back({'x', timers.now()}); });
  timers.cancel(cancelled);
  timers.advance(149);
  EXPECT_EQ(fired, (std::vector<std::pair<char, long long>>{{'a', 100}}));
  timers.advance(1000);
  EXPECT_EQ(fired, (std::vector<std::pair<char, long long>>{{'a', 100}, {'b', 150}, {'c', 300}}));
  EXPECT_EQ(timers.now(), 1149);
  EXPECT_EQ(timers.pending(), 0);
}

TEST(KitTimers, AOneShotSlotReplacesItsPendingRunAndCancelsWhenItGoes) {
  FakeTimers timers;
  int runs = 0;
  {
    OneShotTimer slot(timers);
    slot.start(100, [&] { ++runs; });
    timers.advance(50);
    slot.start(100, [&] { ++runs; });  // restarts: due at 150 now
    timers.advance(99);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(slot.isActive());
    timers.advance(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(slot.isActive());
    // A run may start its own slot again.
    slot.start(10, [&] {
      ++runs;
      slot.start(10, [&] { ++runs; });
    });
    timers.advance(20);
    EXPECT_EQ(runs, 3);
    slot.start(10, [&] { ++runs; });
  }
  EXPECT_EQ(timers.pending(), 0);
  timers.advance(100);
  EXPECT_EQ(runs, 3);
}

TEST(KitTimers, TheQtServiceFiresOnceAndPrintsAFailingRun) {
  TimerService service{ProviderToken{}};
  testing::PrintedLines printed;
  int runs = 0;
  service.start(1, [&] { ++runs; });
  const int cancelled = service.start(1, [&] { runs += 100; });
  service.cancel(cancelled);
  service.start(1, [&] {
    ++runs;
    throw std::runtime_error("boom");
  });
  ASSERT_TRUE(testing::waitUntil([&] { return runs == 2; }));
  testing::spin(20);
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(printed.lines.size(), 1u);
  EXPECT_EQ(printed.lines[0], "velmor.timers: timer failed: boom");
}

// The design system's back button reaches whoever handles the back, and
// does nothing once that handler has gone.
TEST(KitBackNavigation, GoesBackThroughTheHandlerWhileItLives) {
  ScopedProviderScope providers;
  auto& back = providers.scope().get<BackNavigation>();
  EXPECT_FALSE(back.goBack());
  int backs = 0;
  {
    QObject owner;
    back.setHandler(&owner, [&] { return ++backs == 1; });
    EXPECT_TRUE(back.goBack());
    EXPECT_FALSE(back.goBack());
  }
  EXPECT_FALSE(back.goBack());
  EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace velmor::app
