/*
 * Checks that the providers taken from a scoped provider scope follow the active dots of a store
 * opened through the test data environment, and recompute when that store is written. The fake
 * clock is advanced between writes so the dots carry different days. Keyed providers made by
 * effectiveAnnotationsOfProvider are checked for being shared per id and dropped once nothing
 * holds them. Without an opened store each provider is checked to hold an empty value, and a long
 * imported list is checked to be indexed on a worker while still taking in a write made meanwhile.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app_env.h"
#include "config/app_global.h"
#include "data/app_data.h"
#include "qt_wait.h"
#include "state/connect_provider.h"
#include "state/store_providers.h"
#include "test_support.h"

namespace velmor::app {
namespace {

using velmor::testing::FakeClock;
using velmor::testing::waitUntil;

// Members are built in declaration order and destroyed in reverse, so the provider scope goes away
// before the data environment and its clock.
class ConnectProviders : public ::testing::Test {
 protected:
  // Tests that never call this run with no store open, as the last test of the first block does.
  MemoStore& openStore() { return data.open(); }

  // Looks the provider up in the scope this fixture holds, not in whatever scope is current
  // elsewhere.
  template <class P>
  P& get() {
    return providers.scope().get<P>();
  }

  testing::AppDataEnv data;
  // A reference into data, so it has to be declared after data to bind to an already built member.
  FakeClock& clock = data.clock;
  ScopedProviderScope providers;
};

TEST_F(ConnectProviders, FollowTheActiveDotsOfTheStore) {
  MemoStore& store = openStore();
  const Memo root = store.add("trip #Paris", "app");
  clock.advanceDays(1);
  // "#paris" differs only in case from the first dot's "#Paris", and the assertions below expect
  // one tag for both.
  store.add("more #paris and #学习", "app");

  auto& top = get<TopTagsProvider>();
  // The clock is set before the first read of tags so the ranking is computed against the fake
  // days.
  top.setClock(clock.clock());
  auto& index = get<TagIndexProvider>();
  auto& byId = get<MemoByIdProvider>();
  auto& counts = get<EffectiveAnnotationCountsProvider>();
  // "paris" ranks first: two dots use it, against one for 学习.
  EXPECT_EQ(top.tags(), (QStringList{"paris", QString::fromUtf8("学习")}));
  ASSERT_EQ(index.count(), 2);
  // "xx" matches neither tag, yet two entries come back: an existing tag first, then one flagged
  // isNew.
  const QVariantList found = index.suggest("xx", false);
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].toMap()["tag"].toString(), QString::fromUtf8("学习"));
  EXPECT_TRUE(found[1].toMap()["isNew"].toBool());
  EXPECT_TRUE(byId.contains(QString::fromStdString(root.id())));
  // The snippet keeps the text as written, with the capital P that the tag list folds away.
  EXPECT_EQ(byId.snippetOf(QString::fromStdString(root.id())), "trip #Paris");
  EXPECT_TRUE(get<SupportsAnnotationsProvider>().value());

  auto thread = effectiveAnnotationsOfProvider(root.id());
  EXPECT_EQ(thread->count(), 0);
  // Attached before the annotate so the changed signal of the re-ranking is counted.
  QSignalSpy topChanged(&top, &Provider::changed);
  clock.advanceDays(1);
  const Memo note = store.annotate(root.id(), "#work note");
  // Change events arrive through the event loop, after the write; the top
  // tags are ranked again on a worker.
  ASSERT_TRUE(waitUntil([&] {
    return thread->count() == 1 && counts.countFor(QString::fromStdString(root.id())) == 1 &&
           top.tags().contains("work");
  }));
  EXPECT_EQ(thread->value().front().id(), note.id());
  EXPECT_GE(topChanged.count(), 1);
  // "work" joins the list but "paris" keeps the lead with its two uses.
  EXPECT_EQ(top.tags().front(), "paris");
  EXPECT_TRUE(top.tags().contains("work"));
  // Three: the two dots and the note just written on the root.
  EXPECT_EQ(byId.count(), 3);
}

TEST_F(ConnectProviders, KeyedMembersAreSharedAndReleasedWhenUnwatched) {
  MemoStore& store = openStore();
  const Memo root = store.add("root", "app");
  auto& family = get<EffectiveAnnotationsOfFamily>();

  auto first = effectiveAnnotationsOfProvider(root.id());
  auto second = effectiveAnnotationsOfProvider(root.id());
  // A different key gives a separate member, so the family counts two live members.
  auto other = effectiveAnnotationsOfProvider("elsewhere");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(family.liveMembers(), 2);

  // The live count drops as soon as both holders reset, but the object itself is only awaited
  // through the QPointer, not expected gone at once.
  QPointer<EffectiveAnnotationsOfProvider> watched = first.get();
  first.reset();
  second.reset();
  EXPECT_EQ(family.liveMembers(), 1);
  ASSERT_TRUE(waitUntil([&] { return watched.isNull(); }));

  // A member made again starts from the current list.
  store.annotate(root.id(), "late");
  // No member for the root is alive here, so the one made next must read the list as it is now.
  ASSERT_TRUE(waitUntil([&] { return annotationsOfProvider(root.id())->count() == 1; }));
  EXPECT_EQ(effectiveAnnotationsOfProvider(root.id())->count(), 1);
}

// No openStore call: every provider must still report a value, an empty one, and annotations count
// as supported.
TEST_F(ConnectProviders, WithoutAStoreEverythingIsEmptyAndAnnotationsAreSupported) {
  EXPECT_TRUE(get<SupportsAnnotationsProvider>().value());
  auto& top = get<TopTagsProvider>();
  EXPECT_TRUE(top.hasValue());
  EXPECT_TRUE(top.tags().isEmpty());
  EXPECT_TRUE(get<TagIndexProvider>().hasValue());
  EXPECT_EQ(get<TagIndexProvider>().count(), 0);
  EXPECT_EQ(get<MemoByIdProvider>().count(), 0);
  EXPECT_TRUE(get<EffectiveAnnotationCountsProvider>().hasValue());
  EXPECT_EQ(get<EffectiveAnnotationCountsProvider>().count(), 0);
  auto thread = effectiveAnnotationsOfProvider("r");
  EXPECT_TRUE(thread->hasValue());
  EXPECT_EQ(thread->count(), 0);
}

}  // namespace
}  // namespace velmor::app

namespace velmor::app {
namespace {

// A long list read anew is indexed on the worker; the index that lands
// takes in what was written while it was made.
TEST_F(ConnectProviders, ALongListIsIndexedOnTheWorkerAndCatchesUp) {
  MemoStore& store = openStore();
  // Ten past the size from which the index is built on the worker.
  const int dots = static_cast<int>(MemoByIdProvider::kIndexOnWorkerFrom) + 10;
  std::vector<ImportItem> items(static_cast<std::size_t>(dots));
  for (int i = 0; i < dots; ++i) items[static_cast<std::size_t>(i)].content = "dot " + std::to_string(i);
  store.importItems(items);
  auto& active = get<ActiveMemosProvider>();
  auto& byId = get<MemoByIdProvider>();
  ASSERT_EQ(active.count(), dots);
  // Taken from the back of the active list, the last entry the worker has to reach.
  const std::string oldest = active.value().back().id();
  // Written while the worker indexes the list read before.
  const Memo fresh = store.add("written meanwhile", "app");
  // Both the last entry of the list read before and the write made during indexing must end up in
  // the index.
  ASSERT_TRUE(waitUntil([&] {
    return byId.contains(QString::fromStdString(oldest)) && byId.contains(QString::fromStdString(fresh.id()));
  }));
  // The imported dots plus the one written meanwhile.
  EXPECT_EQ(byId.count(), dots + 1);
}

}  // namespace
}  // namespace velmor::app
