#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <QCoro/QCoroSignal>

#include "app_env.h"
#include "appearance/fake_appearance.h"
#include "data/app_data.h"
#include "data/first_frame.h"
#include "dot_lists.h"
#include "ds/components/ds_toast.h"
#include "ds/design_system.h"
#include "ds/ds_theme.h"
#include "fake_screen_popups.h"
#include "haptics/recording_haptics.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "main/root_controller.h"
#include "qt_wait.h"
#include "reads_off_ui_thread.h"
#include "recording_navigator.h"
#include "state/connect_provider.h"
#include "state/settings_provider.h"
#include "state/store_providers.h"
#include "test_support.h"
#include "ui/home/home_controller.h"
#include "ui/home/home_list_model.h"
#include "ui/home/past_idea_queue_model.h"
#include "ui/navigation/navigator.h"
#include "ui/onboarding/onboarding_controller.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using platform::Haptics;
using velmor::testing::DbFixture;
using velmor::testing::FakeClock;
using velmor::testing::FaultyFileOps;
using velmor::testing::waitUntil;

// Records routes instead of showing pages; each route completes on demand.
// Records the card sheets shown as well.
class SheetRecordingNavigator : public velmor::app::testing::RecordingNavigator {
 public:
  RouteHandle* showCardSheet(const PageRoute& route) override {
    sheets.push_back(route);
    return new RouteHandle(this);
  }
  std::vector<PageRoute> sheets;
};

class HomeTest : public ::testing::Test {
 protected:
  MemoStore& openStore() { return data.open(); }

  std::vector<std::string> addDots(MemoStore& store, int n, const std::string& prefix = "dot ") {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) {
      clock.advanceSeconds(60);
      ids.push_back(store.add(prefix + std::to_string(i), "app").id());
    }
    return ids;
  }

  // The controller after the store's pending change events have arrived.
  void settle(HomeController& home) {
    auto& active = providers.scope().get<ActiveMemosProvider>();
    const auto expected = AppData::store().listActive().size();
    ASSERT_TRUE(waitUntil([&] { return active.hasValue() && active.value().size() == expected; }));
    QCoreApplication::processEvents();
    home.refresh();
  }

  testing::AppDataEnv data;
  FakeClock& clock = data.clock;
  velmor::testing::TempDir& dir = data.dir;
  FaultyFileOps& files = data.files;
  ScopedProviderScope providers;
  SheetRecordingNavigator& navigator = providers.scope().put<Navigator>(std::make_unique<SheetRecordingNavigator>());
  platform::RecordingHaptics haptics;
};

std::vector<std::string> ids(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const auto& m : memos) out.push_back(m.id());
  return out;
}

TEST_F(HomeTest, SyncAnimatesSmallChangesAndRenewsLargeOnes) {
  MemoStore& store = openStore();
  const auto made = addDots(store, 5);
  HomeController home;
  settle(home);
  HomeListModel& model = *home.model();
  ASSERT_EQ(model.count(), 5);
  EXPECT_EQ(ids(model.shown()), ids(store.listActive()));

  struct Step {
    const char* what;
    std::function<void()> change;
    int removes, inserts, resets;
  };
  const std::vector<Step> steps = {
      {"one delete animates", [&] { store.moveToTrash(made[1]); }, 1, 0, 0},
      {"four new dots renew", [&] { addDots(store, 4, "new "); }, 0, 0, 1},
      {"a pin reorders in place", [&] { store.setPinned(made[0], true); }, 0, 0, 0},
      {"three new dots animate", [&] { addDots(store, 3, "more "); }, 0, 3, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    step.change();
    settle(home);
    auto rows = [](const QSignalSpy& spy) {
      int n = 0;
      for (const auto& args : spy) n += args.at(2).toInt() - args.at(1).toInt() + 1;
      return n;
    };
    EXPECT_EQ(rows(removed), step.removes);
    EXPECT_EQ(rows(inserted), step.inserts);
    EXPECT_EQ(reset.count(), step.resets);
    // The shown list always ends up as the store's display order.
    EXPECT_EQ(ids(model.shown()), ids(store.listActive()));
    if (std::string(step.what) == "a pin reorders in place") {
      EXPECT_GE(changed.count(), 1);
      EXPECT_EQ(moved.count(), 1) << "the pinned dot's row goes to the top";
      EXPECT_EQ(model.shown().front().id(), made[0]);
    }
  }
}

// Ids short enough to live inside their strings (imported dots can have
// such ids) must survive the list growing while a new dot is put in: one
// insert, no renewal.
TEST(HomeListModel, ANewDotAmongShortIdsIsOneInsert) {
  std::vector<Memo> dots;
  for (int i = 0; i < 200; ++i) dots.push_back(velmor::testing::makeMemo("m" + std::to_string(i), "dot"));
  HomeListModel model;
  model.syncList(dots);
  dots.insert(dots.begin(), velmor::testing::makeMemo("n", "new dot"));
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.syncList(dots);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(ids(model.shown()), ids(dots));
}

// The list changes of the table below, each following the one before it.
const std::vector<std::string> kListSteps = {
    "a b c d e f g h i j",
    "n a b c d e f g h i j",          // Save: a new dot on top
    "n a b c e f g h i j",            // a delete inside
    "g n a b c e f h i j",            // a pin moves a dot to the top
    "n a b c e f g h i j",            // and back
    "n a b* c e f g h i* j",          // content changes in place
    "n a b* c e f g h i* j",          // nothing
    "x n a b* c e f g h i* j y",      // new dots at both ends
    "x n b* a c e f g h i* j y",      // two swapped
    "x n b* c e f p g h i* y",        // one gone, one new, one gone at the end
    "x n b* c e f p g h i* y x",      // a duplicate id at the end
    "x n b* c x f p g h i* y x",      // and inside
    "n b* c f p g h i* y x",          // duplicates go
    "q r s t n b* c f p g h i* y x",  // four new dots: renewed
    "a b c",                          //
    "a b c d e f g",                  // four join below the rows shown
    "",                               //
    "a b c d e f g h i j",            //
};

// A view's copy of the home list ("id|content" per row), kept only from
// what the model announces, and how many rows a change removed and inserted.
struct Replay {
  std::vector<std::string> rows;
  int removed = 0, inserted = 0, resets = 0;
};

std::vector<std::string> rowsOf(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const auto& m : memos) out.push_back(m.id() + "|" + m.content());
  return out;
}

Replay replaySignals(HomeListModel& model, std::vector<std::string> rows, const std::function<void()>& change) {
  Replay r{std::move(rows)};
  auto rowAt = [&model](int row) {
    const QModelIndex at = model.index(row);
    return (model.data(at, MemoIdRole).toString() + "|" + model.data(at, MemoContentRole).toString()).toStdString();
  };
  auto readAll = [&] {
    r.rows.clear();
    for (int row = 0; row < model.count(); ++row) r.rows.push_back(rowAt(row));
  };
  QObject context;
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, [&](const QModelIndex&, int first, int last) {
    r.rows.erase(r.rows.begin() + first, r.rows.begin() + last + 1);
    r.removed += last - first + 1;
  });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, [&](const QModelIndex&, int first, int last) {
    for (int row = first; row <= last; ++row) r.rows.insert(r.rows.begin() + row, rowAt(row));
    r.inserted += last - first + 1;
  });
  QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context,
                   [&](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                     std::vector<std::string> block(r.rows.begin() + first, r.rows.begin() + last + 1);
                     r.rows.erase(r.rows.begin() + first, r.rows.begin() + last + 1);
                     const int at = to > last ? to - (last - first + 1) : to;
                     r.rows.insert(r.rows.begin() + at, block.begin(), block.end());
                   });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     for (int row = from.row(); row <= to.row(); ++row)
                       r.rows[static_cast<std::size_t>(row)] = rowAt(row);
                   });
  QObject::connect(&model, &QAbstractItemModel::layoutChanged, &context, readAll);
  QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [&] {
    readAll();
    ++r.resets;
  });
  change();
  return r;
}

// The dots that left and the dots that came, from comparing every id of
// both lists (an id that stands twice counts as a dot of its own).
std::pair<int, int> fullComparison(const std::vector<Memo>& before, const std::vector<Memo>& after) {
  std::map<std::string, int> balance;
  for (const auto& m : before) ++balance[m.id()];
  for (const auto& m : after) --balance[m.id()];
  int gone = 0, came = 0;
  for (const auto& [id, n] : balance) (n > 0 ? gone : came) += std::abs(n);
  return {gone, came};
}

// Fewer than four dots coming or going are announced row by row (the rest
// move or change in place); more renew the list, unless they all join below
// the rows shown (one insertion). A view that follows the announcements ends
// with the new list either way.
TEST(HomeListModel, EachChangeAnnouncesWhatTheFullComparisonFinds) {
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared fields" : "fresh fields");
    velmor::testing::DotLists lists(shared);
    HomeListModel model;
    model.syncList(lists.make(kListSteps.front()));
    for (const auto& step : kListSteps) {
      SCOPED_TRACE("to \"" + step + "\"");
      const std::vector<Memo> dots = lists.make(step);
      const auto [gone, came] = fullComparison(model.shown(), dots);
      const bool below =
          model.shown().size() <= dots.size() && std::equal(model.shown().begin(), model.shown().end(), dots.begin());
      const Replay r = replaySignals(model, rowsOf(model.shown()), [&] { model.syncList(dots); });
      EXPECT_EQ(r.rows, rowsOf(dots));
      if (static_cast<std::size_t>(gone + came) < HomeListModel::kAnimatedChangesBelow || below) {
        EXPECT_EQ(r.resets, 0);
        EXPECT_EQ(r.removed, gone);
        EXPECT_EQ(r.inserted, came);
      } else {
        EXPECT_EQ(r.resets, 1);
        EXPECT_EQ(r.removed + r.inserted, 0);
      }
      EXPECT_EQ(model.shown(), dots);
    }
  }
}

// Whether a card shows its whole text belongs to its dot's row, not to the
// view's item: it stays while the dot stays in the list (moved, changed,
// rows around it coming and going, whether the change is compared or told
// step by step) and goes with the row, so a dot that comes back starts
// folded; a renewed list starts with every card folded.
TEST(HomeListModel, ADotStaysExpandedWhileItStaysInTheList) {
  HomeListModel model;
  const auto expandedIds = [&] {
    std::set<std::string> ids;
    for (int row = 0; row < model.count(); ++row) {
      if (model.data(model.index(row), HomeListModel::ExpandedRole).toBool())
        ids.insert(model.shown()[static_cast<std::size_t>(row)].id());
    }
    return ids;
  };
  velmor::testing::DotLists lists(false);
  model.syncList(lists.make(kListSteps.front()));
  std::set<std::string> expanded;
  for (const auto& step : kListSteps) {
    SCOPED_TRACE("to \"" + step + "\"");
    if (model.count() > 1) {
      QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
      model.setExpanded(1, true);
      EXPECT_EQ(changed.count(), expanded.insert(model.shown()[1].id()).second ? 1 : 0);
    }
    const std::vector<Memo> dots = lists.make(step);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.syncList(dots);
    std::erase_if(expanded, [&](const std::string& id) {
      return reset.count() > 0 || std::none_of(dots.begin(), dots.end(), [&](const Memo& m) { return m.id() == id; });
    });
    EXPECT_EQ(expandedIds(), expanded);
  }

  // Delete, then Undo, compared or told step by step (a write's own rows).
  for (const bool told : {false, true}) {
    SCOPED_TRACE(told ? "told step by step" : "compared");
    std::vector<Memo> dots = lists.make("a b c d");
    model.syncList(dots);
    model.setExpanded(1, true);
    model.setExpanded(2, true);
    const Memo b = dots[1];
    std::vector<ListStep> gone{{b.id(), 1, ListStep::npos, {}}};
    dots.erase(dots.begin() + 1);
    model.syncList(dots, told ? &gone : nullptr);
    EXPECT_EQ(expandedIds(), std::set<std::string>{"c"});
    std::vector<ListStep> back{{b.id(), ListStep::npos, 1, b}};
    dots.insert(dots.begin() + 1, b);
    model.syncList(dots, told ? &back : nullptr);
    EXPECT_EQ(expandedIds(), std::set<std::string>{"c"});
    model.setExpanded(2, false);
    EXPECT_EQ(expandedIds(), std::set<std::string>{});
  }
}

// The carousel's queue repaired along the same changes: gone ids leave
// (every occurrence), new ones join at the end in list order, and each page
// shows the latest dot of its id (the last one of a duplicate id).
TEST(PastIdeaQueueModel, RepairsAlongEachChangeAsFromTheWholeList) {
  PastIdeaQueueModel::SeedSource seeds{[] { return 11; }};
  ScopedProviderScope providers;
  providers.scope().provide(&seeds);
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared fields" : "fresh fields");
    velmor::testing::DotLists lists(shared);
    PastIdeaQueueModel model;
    model.setMemos(lists.make(kListSteps.front()));
    std::vector<std::string> expected = model.queue();
    model.pageChanged(1);
    model.pageChanged(2);  // the queue now holds ids twice
    expected = model.queue();
    for (const auto& step : kListSteps) {
      SCOPED_TRACE("to \"" + step + "\"");
      const std::vector<Memo> roots = lists.make(step);
      if (expected.empty()) {
        model.setMemos(roots);  // shuffled anew
        expected = model.queue();
      } else {
        std::map<std::string, Memo> latest;
        std::vector<std::string> order;
        for (const auto& m : roots) {
          if (latest.insert_or_assign(m.id(), m).second) order.push_back(m.id());
        }
        std::erase_if(expected, [&](const std::string& id) { return !latest.count(id); });
        const std::set<std::string> queued(expected.begin(), expected.end());
        std::size_t fresh = 0;
        for (const auto& id : order) {
          if (!queued.count(id)) {
            expected.push_back(id);
            ++fresh;
          }
        }
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setMemos(roots);
        EXPECT_EQ(model.queue(), expected);
        EXPECT_EQ(inserted.count(), fresh > 0 ? 1 : 0);
        for (int row = 0; row < model.count(); ++row) {
          EXPECT_EQ(model.get(row)["content"].toString().toStdString(),
                    latest.at(model.queue()[static_cast<std::size_t>(row)]).content());
        }
      }
    }
  }
}

// With reads off the UI thread a write's rows are patched into the list at
// once and the model follows the patch's steps rather than comparing the
// lists. Along a random run of writes (single ones and two in one batch),
// the view's copy kept from the announcements, the shown list and the
// carousel always end as a full comparison with the store's lists would
// leave them, and a write of one dot never renews the list.
TEST_F(HomeTest, TheListAndTheCarouselFollowWrittenRowsAsAFullComparisonWould) {
  testing::ReadsOffUiThread offUiThread;
  MemoStore& store = openStore();
  addDots(store, 12);
  HomeController home;
  auto& active = providers.scope().get<ActiveMemosProvider>();
  const auto settled = [&] {
    QCoreApplication::processEvents();
    return waitUntil([&] { return !active.reading(); });
  };
  ASSERT_TRUE(settled());
  HomeListModel& model = *home.model();
  ASSERT_EQ(model.shown(), store.listActive());
  ASSERT_TRUE(home.showCarousel());

  std::mt19937 random(5);
  const auto pick = [&](const std::vector<Memo>& from, auto keep) -> std::optional<Memo> {
    std::vector<Memo> some;
    std::copy_if(from.begin(), from.end(), std::back_inserter(some), keep);
    if (some.empty()) return std::nullopt;
    return some[std::uniform_int_distribution<std::size_t>(0, some.size() - 1)(random)];
  };
  const auto any = [](const Memo&) { return true; };
  const auto root = [](const Memo& m) { return !m.isAnnotation(); };
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"add", [&] { store.add("new", "app"); }},
      {"pin",
       [&] {
         if (auto m = pick(store.listActive(), root)) store.setPinned(m->id(), true);
       }},
      {"unpin",
       [&] {
         if (auto m = pick(store.listActive(), [](const Memo& m) { return m.pinned(); }))
           store.setPinned(m->id(), false);
       }},
      {"edit",
       [&] {
         if (auto m = pick(store.listActive(), any)) store.updateContent(m->id(), m->content() + "!");
       }},
      {"annotate",
       [&] {
         if (auto m = pick(store.listActive(), root)) store.annotate(m->id(), "a note");
       }},
      {"trash",
       [&] {
         if (auto m = pick(store.listActive(), any)) store.moveToTrash(m->id());
       }},
      {"restore",
       [&] {
         if (auto m = pick(store.listTrash(), any)) store.restoreFromTrash(m->id());
       }},
      {"pin and trash in one batch",
       [&] {
         if (auto m = pick(store.listActive(), root)) {
           store.setPinned(m->id(), true);
           store.moveToTrash(m->id());
         }
       }},
  };
  for (int round = 0; round < 80; ++round) {
    const auto& [name, write] = writes[std::uniform_int_distribution<std::size_t>(0, writes.size() - 1)(random)];
    SCOPED_TRACE(std::to_string(round) + ": " + name);
    clock.advanceSeconds(std::uniform_int_distribution<int>(0, 2)(random));  // equal times now and then
    const std::vector<Memo> before = model.shown();
    const Replay r = replaySignals(model, rowsOf(before), [&] {
      write();
      ASSERT_TRUE(settled());
    });
    const std::vector<Memo> now = store.listActive();
    EXPECT_EQ(model.shown(), now);
    EXPECT_EQ(r.rows, rowsOf(now));
    EXPECT_EQ(r.resets, 0);
    const auto [gone, came] = fullComparison(before, now);
    EXPECT_EQ(r.removed, gone);
    EXPECT_EQ(r.inserted, came);

    std::map<std::string, std::string> roots;
    for (const Memo& m : now) {
      if (!m.isAnnotation()) roots.emplace(m.id(), m.content());
    }
    const PastIdeaQueueModel& carousel = *home.carousel();
    const std::vector<std::string> ids = carousel.queue();
    const std::set<std::string> queued(ids.begin(), ids.end());
    EXPECT_EQ(queued.size(), roots.size());
    for (int row = 0; row < carousel.count(); ++row) {
      const auto it = roots.find(ids[static_cast<std::size_t>(row)]);
      ASSERT_NE(it, roots.end()) << "a gone dot in the carousel";
      EXPECT_EQ(home.carousel()->get(row)["content"].toString().toStdString(), it->second);
    }
  }
}

TEST_F(HomeTest, PullToSearchMachine) {
  openStore();
  HomeController home;
  auto lights = [&] { return std::count(haptics.calls.begin(), haptics.calls.end(), Haptics::Kind::LightImpact); };
  // 67 px and release: nothing.
  home.scrollUpdate(67, true);
  EXPECT_FALSE(home.pullArmed());
  home.scrollUpdate(20, false);
  EXPECT_TRUE(navigator.pushed.empty());
  EXPECT_EQ(home.pullDistance(), 0);
  // Half opacity at 34 px; invisible up to 8.
  home.scrollUpdate(8, true);
  EXPECT_EQ(home.pullHintOpacity(), 0);
  home.scrollUpdate(34, true);
  EXPECT_DOUBLE_EQ(home.pullHintOpacity(), 0.5);
  // 68: one light haptic; release opens search once.
  haptics.clear();
  home.scrollUpdate(68, true);
  home.scrollUpdate(75, true);
  EXPECT_TRUE(home.pullArmed());
  EXPECT_EQ(lights(), 1);
  home.scrollUpdate(60, false);
  home.scrollEnd();
  ASSERT_EQ(navigator.pushed.size(), 1u);
  EXPECT_EQ(navigator.pushed[0], routes::search());
  EXPECT_TRUE(home.searchOpen());
  // A second pull while search is open pushes nothing.
  home.scrollUpdate(70, true);
  home.scrollEnd();
  EXPECT_EQ(navigator.pushed.size(), 1u);
  navigator.handles[0]->complete();
  ASSERT_TRUE(waitUntil([&] { return !home.searchOpen(); }));
  // 68 then back to 60 before release: disarmed, nothing opens.
  home.scrollUpdate(68, true);
  home.scrollUpdate(60, true);
  EXPECT_FALSE(home.pullArmed());
  home.scrollEnd();
  EXPECT_EQ(navigator.pushed.size(), 1u);
  // Small moves are not redrawn.
  home.scrollUpdate(30, true);
  home.scrollUpdate(31.5, true);
  EXPECT_EQ(home.pullDistance(), 30);
}

TEST_F(HomeTest, CarouselCondition) {
  MemoStore& store = openStore();
  auto roots = addDots(store, 8);
  HomeController home;
  settle(home);
  EXPECT_FALSE(home.showCarousel()) << "8 roots";
  store.annotate(roots[0], "a note");
  settle(home);
  EXPECT_FALSE(home.showCarousel()) << "8 roots plus one annotation";
  addDots(store, 1, "ninth ");
  settle(home);
  EXPECT_TRUE(home.showCarousel()) << "9 roots";
  EXPECT_EQ(home.carousel()->count(), 9);
  settingsProvider().setShowFormerMe(false);
  home.refresh();
  EXPECT_FALSE(home.showCarousel()) << "preference off";
  EXPECT_EQ(home.carousel()->count(), 0) << "its queue goes with it";
}

// The rows carry what the cards show beside the dot, and tell the view when
// it changes: a root's annotation count, an annotation's root text.
TEST_F(HomeTest, RowsCarryAnnotationCountsAndRootTextsAndReportTheirChanges) {
  MemoStore& store = openStore();
  const auto roots = addDots(store, 2, "root ");
  HomeController home;
  settle(home);
  HomeListModel& rows = *home.model();
  auto rowOf = [&](const std::string& id) {
    for (int i = 0; i < rows.count(); ++i) {
      if (rows.shown()[static_cast<std::size_t>(i)].id() == id) return rows.index(i);
    }
    return QModelIndex();
  };
  const auto names = rows.roleNames();
  const int countRole = names.key("annotationCount");
  const int parentRole = names.key("parentContent");
  ASSERT_TRUE(countRole && parentRole);
  EXPECT_EQ(rows.data(rowOf(roots[1]), countRole).toInt(), 0);

  QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
  const Memo note = store.annotate(roots[1], "a note");
  settle(home);
  auto& counts = ProviderScope::current().get<EffectiveAnnotationCountsProvider>();
  ASSERT_TRUE(waitUntil([&] { return counts.countFor(QString::fromStdString(roots[1])) == 1; }));
  EXPECT_EQ(rows.data(rowOf(roots[1]), countRole).toInt(), 1);
  EXPECT_EQ(rows.data(rowOf(roots[0]), countRole).toInt(), 0);
  EXPECT_EQ(rows.data(rowOf(note.id()), parentRole).toString(), "root 1");
  EXPECT_EQ(rows.data(rowOf(note.id()), countRole).toInt(), 0) << "an annotation has no badge";
  EXPECT_FALSE(rows.data(rowOf(roots[0]), parentRole).isValid()) << "a root has no root text";
  bool countsReported = false;
  for (const auto& args : changed) {
    if (args.at(2).value<QList<int>>().contains(countRole)) countsReported = true;
  }
  EXPECT_TRUE(countsReported);

  // The root goes to the Trash: its annotation shows no root text any more.
  store.moveToTrash(roots[1]);
  settle(home);
  ASSERT_TRUE(waitUntil([&] {
    const QModelIndex row = rowOf(note.id());
    return !row.isValid() || !rows.data(row, parentRole).isValid();
  }));
}

// At start-up the first screenful comes first and the whole list after the
// first frame. Annotations in it whose roots lie further down quote their
// roots from the start, and the carousel's first card is the root drawn from
// every root with that read; the whole list's arrival leaves that card where
// it is and draws the rest of the queue from every root.
TEST_F(HomeTest, TheFirstScreenfulQuotesItsRootsAndTheFirstCardIsDrawnFromEveryRoot) {
  testing::ReadsOffUiThread offUiThread;
  MemoStore& store = openStore();
  const auto roots = addDots(store, 90, "root ");
  std::vector<std::string> notes;
  for (int i = 0; i < 12; ++i) {
    clock.advanceSeconds(60);
    notes.push_back(store.annotate(roots[static_cast<std::size_t>(i % 3)], "note " + std::to_string(i)).id());
  }
  // A seed whose draw is a root outside the first screenful.
  std::uint64_t seed = 0;
  std::optional<Memo> drawn;
  do {
    drawn = store.randomActiveRoot(++seed);
  } while (std::find(roots.begin(), roots.end(), drawn->id()) >= roots.end() - 48);  // the first screenful's roots
  PastIdeaQueueModel::SeedSource seeds{[&seed] { return seed; }};
  providers.scope().provide(&seeds);

  firstframe::hold();
  HomeController home;
  auto& active = providers.scope().get<ActiveMemosProvider>();
  ASSERT_FALSE(active.whole());
  ASSERT_EQ(active.value().size(), ActiveMemosProvider::kFirstScreenful);
  HomeListModel& rows = *home.model();
  const int parentRole = rows.roleNames().key("parentContent");
  for (int row = 0; row < 12; ++row) {
    const Memo& note = rows.shown()[static_cast<std::size_t>(row)];
    ASSERT_TRUE(note.isAnnotation());
    EXPECT_EQ(rows.data(rows.index(row), parentRole).toString().toStdString(),
              "root " + std::to_string((11 - row) % 3));
  }
  ASSERT_TRUE(home.showCarousel());
  PastIdeaQueueModel& carousel = *home.carousel();
  EXPECT_EQ(carousel.current()["memoId"].toString().toStdString(), drawn->id());
  EXPECT_FALSE(carousel.whole());

  firstframe::shown();
  ASSERT_TRUE(waitUntil([&] { return active.whole() && !active.reading() && carousel.whole(); }));
  EXPECT_EQ(carousel.current()["memoId"].toString().toStdString(), drawn->id());
  // Behind it, from the next card on, every other root in the order of one
  // shuffle of them all.
  std::vector<const Memo*> shownRoots;
  for (const Memo& m : rows.shown()) {
    if (!m.isAnnotation()) shownRoots.push_back(&m);
  }
  ASSERT_EQ(shownRoots.size(), roots.size());
  std::vector<std::string> expected{drawn->id()};
  for (const Memo& m : PastIdeaQueueModel::shuffle(shownRoots, seed).order) {
    if (m.id() != drawn->id()) expected.push_back(m.id());
  }
  EXPECT_EQ(carousel.queue(), expected);
}

// An old backup may hold a dot whose deletion time is the empty text: merged
// in, it stands in the Trash and not on the home list, also once it is edited
// there (a written row that the lists take in without reading again).
TEST_F(HomeTest, ADotMergedWithAnEmptyDeletionTimeStandsInTheTrash) {
  MemoStore& store = openStore();
  const std::string own = addDots(store, 1).front();
  HomeController home;
  settle(home);
  auto& trash = providers.scope().get<TrashMemosProvider>();
  const std::string backup = dir.file("backup.db");
  DbFixture::create(backup, 3, 3, 0);
  DbFixture::insert(backup, velmor::testing::makeMemo("kept", "from the backup"));
  DbFixture::insert(backup, velmor::testing::makeMemo("undated", "trashed without a date").deleted(""));

  const auto shown = [&] {
    std::vector<std::string> list = ids(home.model()->shown());
    std::sort(list.begin(), list.end());
    return list;
  };
  const struct Step {
    const char* what;
    std::function<void()> write;
    const char* trashedText;
  } steps[] = {
      {"merged",
       [&] {
         EXPECT_EQ(store.restoreFromFile(backup), (MergeReport{2, 0, 0}));
       },
       "trashed without a date"},
      {"edited in the Trash", [&] { store.updateContent("undated", "edited"); }, "edited"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    settle(home);
    ASSERT_TRUE(waitUntil([&] {
      return trash.hasValue() && ids(trash.value()) == std::vector<std::string>{"undated"} &&
             trash.value().front().content() == step.trashedText;
    }));
    EXPECT_EQ(shown(), (std::vector<std::string>{own, "kept"}));
  }
}

TEST_F(HomeTest, UndoOnlyWithTheTrashColumn) {
  MemoStore& store = openStore();
  const auto made = addDots(store, 2);
  HomeController home;
  settle(home);
  auto& toast = DSToastState::instance();
  QObject toastHost;
  toast.registerHost(&toastHost);
  home.deleteMemo(QString::fromStdString(made[0]));
  EXPECT_EQ(toast.message(), "Moved to Trash");
  ASSERT_TRUE(toast.hasAction());
  EXPECT_EQ(toast.actionLabel(), "Undo");
  toast.triggerAction();
  EXPECT_EQ(store.listActive().size(), 2u);
  EXPECT_EQ(toast.message(), "Dot restored");
  toast.dismiss();
}

TEST_F(HomeTest, NoUndoWithoutTheTrashColumn) {
  // A version 1 table kept reduced because its safety copy cannot be made.
  const QString root = QString::fromStdString(dir.path());
  const std::string group = dir.path() + "/groups/" + AppData::kAppGroupId;
  QDir().mkpath(QString::fromStdString(group));
  DbFixture::create(group + "/Velmor.db", 1, 1, 3);
  files.failOn("copy", "pre_migration");
  MemoStore& store = openStore();
  files.faults.clear();
  ASSERT_FALSE(store.supportsTrash());
  HomeController home;
  settle(home);
  const std::string id = store.listActive().front().id();
  auto& toast = DSToastState::instance();
  QObject toastHost;
  toast.registerHost(&toastHost);
  home.deleteMemo(QString::fromStdString(id));
  EXPECT_EQ(toast.message(), "Moved to Trash");
  EXPECT_FALSE(toast.hasAction());
  EXPECT_EQ(store.listActive().size(), 2u);
  toast.dismiss();
}

TEST_F(HomeTest, OneCaptureSheetAtATime) {
  openStore();
  auto& popups = providers.scope().put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>());
  HomeController home;
  home.fabTapped();
  home.openCapture({}, "shared text", "share");
  ASSERT_EQ(popups.captures.size(), 1u);
  EXPECT_TRUE(home.captureOpen());
  EXPECT_FALSE(popups.captures.back().options.initialText);
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return !home.captureOpen(); }));
  home.fabLongPressed();
  ASSERT_EQ(popups.captures.size(), 2u);
  EXPECT_TRUE(popups.captures.back().options.startVoiceOnOpen);
  popups.closeCapture();
  ASSERT_TRUE(waitUntil([&] { return !home.captureOpen(); }));
  // A failing sheet still lets the next one open.
  popups.captureFails = true;
  home.fabTapped();
  ASSERT_TRUE(waitUntil([&] { return !home.captureOpen(); }));
  home.fabTapped();
  EXPECT_EQ(popups.captures.size(), 4u);
}

TEST_F(HomeTest, RecoveryBannerAndRoutes) {
  openStore();
  HomeController home;
  EXPECT_FALSE(home.showBanner()) << "a fresh store";
  home.openTag("work");
  home.openDetail("abc", true);
  home.openSettings();
  ASSERT_EQ(navigator.pushed.size(), 2u);
  EXPECT_EQ(navigator.pushed[0], routes::search("#work"));
  EXPECT_EQ(navigator.pushed[1], routes::noteDetail("abc", true));
  ASSERT_EQ(navigator.sheets.size(), 1u);
  EXPECT_EQ(navigator.sheets[0].page, "SettingsPage");
}

// The banner's texts fit its 390 px card in every language: a title wider
// than its box would run under the close button.
TEST_F(HomeTest, RecoveryBannerTextsFitInEveryLanguage) {
  platform::FakeAppearance appearance;
  startDesignSystem();
  DSTheme::instance().install(&appearance);
  static LocalizedStrings strings;
  registerQmlSingleton(&strings);
  for (const char* language :
       {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "tr", "ja", "ko", "zh", "zh_Hant", "en"}) {
    strings.load(Locale{language});
    for (const char* corrupt : {"true", "false"}) {
      QQmlApplicationEngine engine;
      prepareEngine(engine);
      registerDesignSystem(engine);
      engine.loadData(QStringLiteral(R"(
        import QtQuick
        import Velmor.Home
        Window {
          width: 390; height: 300; visible: true
          RecoveryBannerCard { width: 390; corrupt: %1 }
        })")
                          .arg(QLatin1String(corrupt))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/qt/qml/Velmor/test/BannerFit.qml")));
      ASSERT_FALSE(engine.rootObjects().isEmpty());
      auto* banner = engine.rootObjects().first()->findChild<QQuickItem*>("recoveryBanner");
      ASSERT_TRUE(banner);
      for (QQuickItem* text : banner->findChildren<QQuickItem*>()) {
        if (!text->inherits("QQuickText") || text->property("text").toString().isEmpty()) continue;
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5)
            << language << " corrupt " << corrupt << ": " << text->property("text").toString().toStdString();
      }
    }
  }
  strings.load(Locale{"en"});
  DSTheme::instance().install(nullptr);
}

std::vector<Memo> makeRoots(int n) {
  std::vector<Memo> out;
  for (int i = 0; i < n; ++i)
    out.push_back(velmor::testing::makeMemo("id" + std::to_string(i), "dot " + std::to_string(i)));
  return out;
}

TEST(PastIdeaQueue, ShufflesOnceAndRepairs) {
  const auto roots = makeRoots(20);
  ScopedProviderScope providers;
  std::uint64_t seed = 0;
  PastIdeaQueueModel::SeedSource seeds{[&seed] { return ++seed; }};  // 1, then 2
  providers.scope().provide(&seeds);
  PastIdeaQueueModel first, second;
  first.setMemos(roots);
  second.setMemos(roots);
  EXPECT_NE(first.queue(), second.queue()) << "two appearances, two orders";
  std::vector<std::string> queued = first.queue(), all = ids(roots);
  std::sort(queued.begin(), queued.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(queued, all) << "every root once";

  // Rebuilds keep the order; a new dot goes to the end, a trashed one leaves everywhere.
  const auto order = first.queue();
  first.setMemos(roots);
  EXPECT_EQ(first.queue(), order);
  auto more = roots;
  more.insert(more.begin(), velmor::testing::makeMemo("fresh", "new"));
  QSignalSpy reset(&first, &QAbstractItemModel::modelReset);
  first.setMemos(more);
  EXPECT_EQ(first.queue().back(), "fresh");
  EXPECT_EQ(reset.count(), 0) << "the model only appends";
  first.pageChanged(1);  // the gone id may stand twice
  const std::string gone = first.queue()[0];
  std::vector<Memo> without;
  for (const auto& m : more)
    if (m.id() != gone) without.push_back(m);
  first.setMemos(without);
  const std::vector<std::string> left = first.queue();
  EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0);
}

// A queue made from the first screenful takes in every root: the cards up
// to the page on screen stay in place (and the next one while the strip is
// between pages, its text then in view), the other roots follow in the
// shuffle's order, and the cards left behind come again at the end; a kept
// root gone meanwhile leaves, and the page follows its card.
TEST(PastIdeaQueue, EveryRootJoinsBehindTheCardsShown) {
  platform::RecordingHaptics haptics;
  ScopedProviderScope providers;
  PastIdeaQueueModel::SeedSource seeds{[] { return 3; }};
  providers.scope().provide(&seeds);
  const auto all = makeRoots(30);
  std::vector<const Memo*> head, every;
  for (int i = 0; i < 10; ++i) head.push_back(&all[static_cast<std::size_t>(i)]);
  for (const Memo& m : all) every.push_back(&m);
  struct Case {
    const char* name;
    int pages;         // paged on before every root is in
    bool currentGone;  // the card on screen left the store meanwhile
    bool nextInView;   // the strip stands between the page on screen and the next
  };
  for (const Case c :
       {Case{"at rest", 0, false, false}, Case{"two pages on", 2, false, false}, Case{"its card gone", 2, true, false},
        Case{"the next card sliding in", 0, false, true}, Case{"two pages on, the next sliding in", 2, false, true}}) {
    SCOPED_TRACE(c.name);
    PastIdeaQueueModel model;
    model.setFirstScreenful(head, "id7");
    ASSERT_EQ(model.queue().front(), "id7");
    for (int page = 1; page <= c.pages; ++page) model.pageChanged(page);
    model.setNextInView(c.nextInView);
    const std::vector<std::string> before = model.queue();
    std::vector<const Memo*> now = every;
    std::vector<std::string> kept(before.begin(), before.begin() + c.pages + (c.nextInView ? 2 : 1));
    int page = c.pages;
    if (c.currentGone) {
      std::erase_if(now, [&](const Memo* m) { return m->id() == before[static_cast<std::size_t>(c.pages)]; });
      kept.erase(kept.begin() + c.pages);
    }
    PastIdeaQueueModel::Shuffled whole = PastIdeaQueueModel::shuffle(now, 9);
    std::vector<std::string> expected = kept;
    for (const Memo& m : whole.order) {
      if (std::find(kept.begin(), kept.end(), m.id()) == kept.end()) expected.push_back(m.id());
    }
    expected.insert(expected.end(), before.begin(), before.begin() + c.pages);
    model.takeWhole(std::move(whole));
    EXPECT_TRUE(model.whole());
    EXPECT_EQ(model.queue(), expected);
    EXPECT_EQ(model.currentPage(), page);
    EXPECT_EQ(model.current()["memoId"].toString().toStdString(), expected[static_cast<std::size_t>(page)]);
  }
}

// Many starts on 400 roots, each with the newest 60 as its first screenful
// and a first card drawn from every root: once every root is in, the card
// after the first is any root alike, not one of the first screenful's. The
// seeds are fixed, so the counts are the same on every run; the bounds lie
// six standard deviations from what a uniform draw gives, so other seeds
// would pass them too.
TEST(PastIdeaQueue, TheCardAfterTheFirstIsAnyRootAlike) {
  ScopedProviderScope providers;
  std::uint64_t seed = 0;
  PastIdeaQueueModel::SeedSource seeds{[&seed] { return ++seed; }};
  providers.scope().provide(&seeds);
  constexpr std::size_t kRoots = 400, kHead = 60;
  constexpr int kStarts = 4000;
  const auto all = makeRoots(kRoots);  // the home list's order: the head first
  std::vector<const Memo*> every;
  for (const Memo& m : all) every.push_back(&m);
  std::mt19937_64 draws(11);
  std::uniform_int_distribution<std::size_t> anyRoot(0, kRoots - 1);
  std::map<std::string, int> second;
  int secondInHead = 0;
  for (int start = 0; start < kStarts; ++start) {
    const Memo& first = all[anyRoot(draws)];
    std::vector<const Memo*> head(every.begin(), every.begin() + kHead);
    if (std::find(head.begin(), head.end(), &first) == head.end()) head.push_back(&first);
    PastIdeaQueueModel model;
    model.setFirstScreenful(head, first.id());
    model.takeWhole(PastIdeaQueueModel::shuffle(every, nextSeed()));
    const std::vector<std::string> queue = model.queue();
    ASSERT_EQ(queue.size(), kRoots);
    ASSERT_EQ(queue[0], first.id());
    ++second[queue[1]];
    const auto at = std::find_if(all.begin(), all.end(), [&](const Memo& m) { return m.id() == queue[1]; });
    if (at - all.begin() < static_cast<std::ptrdiff_t>(kHead)) ++secondInHead;
  }
  // Each root is the second card with the chance 1/400, one of the head's
  // with 60/400: 600 of 4,000 starts, give or take 23.
  EXPECT_GT(secondInHead, 600 - 6 * 23);
  EXPECT_LT(secondInHead, 600 + 6 * 23);
  // Pearson's statistic over every root (399 degrees of freedom: 399 on
  // average, give or take 28).
  double chiSquare = 0;
  const double expected = static_cast<double>(kStarts) / kRoots;
  for (const Memo& m : all) {
    const double seen = second.count(m.id()) ? second.at(m.id()) : 0;
    chiSquare += (seen - expected) * (seen - expected) / expected;
  }
  EXPECT_LT(chiSquare, 399 + 6 * 28);
}

TEST(PastIdeaQueue, RightDragsAppendTheCardsLeftBehind) {
  platform::RecordingHaptics haptics;
  ScopedProviderScope providers;
  PastIdeaQueueModel::SeedSource seeds{[] { return 7; }};
  providers.scope().provide(&seeds);
  PastIdeaQueueModel model;
  model.setMemos(makeRoots(20));
  const auto initial = model.queue();
  for (int page = 1; page <= 5; ++page) model.pageChanged(page);
  auto expected = initial;
  expected.insert(expected.end(), initial.begin(), initial.begin() + 5);
  EXPECT_EQ(model.queue(), expected);
  EXPECT_EQ(haptics.calls.size(), 5u);
  // A delete moves on without the page haptic.
  haptics.clear();
  model.beginDelete();
  model.pageChanged(6);
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::LightImpact});
  EXPECT_FALSE(model.silentPageChange());
}

TEST(PastIdeaQueue, CreationLabelByLanguage) {
  const Memo dot = velmor::testing::makeMemo("a", "x").created("2023-03-05T14:30:00.000000");
  const Memo none = velmor::testing::makeMemo("b", "x").created(std::nullopt);
  S::load(Locale{"en"});
  EXPECT_EQ(PastIdeaQueueModel::creationLabel(dot, Locale{"en"}), QString::fromUtf8("Former Me · Mar 05, 2023 14:30"));
  EXPECT_EQ(PastIdeaQueueModel::creationLabel(dot, Locale{"zh"}).right(16), QStringLiteral("2023.03.05 14:30"));
  EXPECT_EQ(PastIdeaQueueModel::creationLabel(dot, Locale{"ja"}).right(16), QStringLiteral("2023.03.05 14:30"));
  EXPECT_EQ(PastIdeaQueueModel::creationLabel(none, Locale{"en"}), QString::fromUtf8("Former Me · "));
}

TEST(Onboarding, GuidePicturesAndFinish) {
  ScopedProviderScope providers;
  EXPECT_TRUE(OnboardingController::guideAsset(2, true, "zh").endsWith("images/guide2_dark.svg"));
  EXPECT_TRUE(OnboardingController::guideAsset(2, false, "ja").endsWith("images/guide2_en_light.svg"));
  OnboardingController guide;
  platform::RecordingHaptics haptics;
  guide.pageChanged(3);
  EXPECT_TRUE(guide.lastPage());
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::SelectionClick});
  QSignalSpy finished(&guide, &OnboardingController::finished);
  EXPECT_TRUE(guide.finish());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(settingsProvider().showOnboarding());
}

// Only root dots offer the Annotate action; annotations keep pin, share and delete.
TEST_F(HomeTest, OnlyRootCardsOfferAnnotate) {
  MemoStore& store = openStore();
  const auto roots = addDots(store, 1);
  clock.advanceSeconds(60);
  store.annotate(roots[0], "a note on it");
  providers.scope().put<Navigator>(std::make_unique<Navigator>(ProviderToken{}));  // the app's own
  startDesignSystem();
  static LocalizedStrings strings;
  registerQmlSingleton(&strings);
  QQmlApplicationEngine engine;
  prepareEngine(engine);
  registerDesignSystem(engine);
  engine.loadData(R"(
    import QtQuick
    import QtQuick.Controls.Basic
    import Velmor.Home
    ApplicationWindow {
      width: 390; height: 700; visible: true
      StackView { anchors.fill: parent; initialItem: HomePage {} }
    })",
                  QUrl(QStringLiteral("qrc:/qt/qml/Velmor/test/HomeAnnotate.qml")));
  ASSERT_FALSE(engine.rootObjects().isEmpty());
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  ASSERT_TRUE(window);
  auto* list = window->findChild<QQuickItem*>("homeList");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 2; }));
  QCoreApplication::processEvents();
  std::map<bool, qsizetype> actions;  // isAnnotation -> number of swipe actions, the row slid open
  const auto collect = [&](auto&& self, QQuickItem* item) -> void {
    if (item->property("isAnnotation").isValid() && item->property("memoId").isValid()) {
      testing::drag(window, item, -200);
      QList<QQuickItem*> buttons;
      EXPECT_TRUE(waitUntil([&] {
        buttons = testing::findAll(item, QStringLiteral("swipeAction"));
        return !buttons.isEmpty() && buttons.last()->isVisible();
      }));
      actions[item->property("isAnnotation").toBool()] = buttons.size();
      return;
    }
    for (QQuickItem* child : item->childItems()) self(self, child);
  };
  collect(collect, list);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[false], 4);
  EXPECT_EQ(actions[true], 3);
}

// The home screen with dots, drawn offscreen in both palettes.
TEST_F(HomeTest, ScreenshotLightAndDark) {
  MemoStore& store = openStore();
  addDots(store, 2);
  store.setPinned(store.listActive().back().id(), true);
  clock.advanceSeconds(60);
  std::string longText;
  for (int i = 1; i <= 20; ++i) longText += "line " + std::to_string(i) + " of a long thought\n";
  store.add(longText, "app");
  clock.advanceSeconds(60);
  store.add("Read https://example.org/a#b later #reading #ideas/inbox <b>not bold</b>", "app");
  providers.scope().put<Navigator>(std::make_unique<Navigator>(ProviderToken{}));  // the app's own
  platform::FakeAppearance appearance;
  startDesignSystem();
  DSTheme::instance().install(&appearance);
  static LocalizedStrings strings;
  registerQmlSingleton(&strings);
  appearance.setScheme(platform::Appearance::Scheme::Light);
  QQmlApplicationEngine engine;
  prepareEngine(engine);
  registerDesignSystem(engine);
  engine.loadData(R"(
    import QtQuick
    import QtQuick.Controls.Basic
    import Velmor.Home
    ApplicationWindow {
      width: 390; height: 700; visible: true
      StackView { anchors.fill: parent; initialItem: HomePage {} }
    })",
                  QUrl(QStringLiteral("qrc:/qt/qml/Velmor/test/HomeShot.qml")));
  ASSERT_FALSE(engine.rootObjects().isEmpty());
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  ASSERT_TRUE(window);
  auto* list = window->findChild<QQuickItem*>("homeList");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 4; }));
  for (const auto scheme : {platform::Appearance::Scheme::Light, platform::Appearance::Scheme::Dark}) {
    const bool dark = scheme == platform::Appearance::Scheme::Dark;
    appearance.setScheme(scheme);
    // The palette's cross-fade has ended; the grab draws a frame of its own.
    const DSTheme& theme = DSTheme::instance();
    ASSERT_TRUE(waitUntil([&] { return !theme.animating() && theme.dark() == dark; }));
    const QImage shot = window->grabWindow();
    const QString name = dark ? QStringLiteral("home_dark.png") : QStringLiteral("home_light.png");
    // For a look by eye, where the developer asks for it.
    if (qEnvironmentVariableIsSet("VELMOR_SCREENSHOT_DIR")) {
      EXPECT_TRUE(shot.save(QDir(qEnvironmentVariable("VELMOR_SCREENSHOT_DIR")).filePath(name)));
    }
    const QColor side = shot.pixelColor(3, shot.height() / 2);
    EXPECT_EQ(side.lightness() < 128, dark) << name.toStdString() << ": " << side.name().toStdString();
  }
  DSTheme::instance().install(nullptr);
}

}  // namespace
}  // namespace velmor::app
