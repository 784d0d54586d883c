/*
 * Runs SearchController against a real memo store opened through AppDataEnv. Tests add memos a
 * minute apart so later ones sort first, create a controller, wait for the active-memos provider
 * to catch up, then set queries. They check the results model, the screen flags and the routes
 * recorded by a RecordingNavigator put into the provider scope. A second fixture loads SearchPage
 * in QML to check the count, the focus, the clear tap with its haptic and the field's caret. Each
 * controller is created and settled before its first query, so its results start from the
 * provider's current list.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "app_env.h"
#include "data/app_data.h"
#include "ds/components/ds_toast.h"
#include "ds/tokens.h"
#include "haptics/recording_haptics.h"
#include "kit/provider_scope.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/store_providers.h"
#include "test_support.h"
#include "ui/navigation/navigator.h"
#include "ui/search/search_controller.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using velmor::testing::DbFixture;
using velmor::testing::waitUntil;

using velmor::app::testing::RecordingNavigator;

class SearchTest : public ::testing::Test {
 protected:
  // Advancing the fake clock by 60 seconds before each add gives every memo a later timestamp than
  // the one before, which is why expected result lists run from the last added to the first. The
  // store id is returned for later trash, annotate or delete calls.
  std::string add(MemoStore& store, const std::string& text) {
    data.clock.advanceSeconds(60);
    return store.add(text, "app").id();
  }
  // The controller after the store's pending change events have arrived.
  void settle() {
    auto& active = providers.scope().get<ActiveMemosProvider>();
    // The target size is read from the store itself, so the wait ends only once the provider holds
    // a list of that length. processEvents then lets the controller handle the provider's change
    // signal before the test reads its results.
    const auto expected = AppData::store().listActive().size();
    ASSERT_TRUE(waitUntil([&] { return active.hasValue() && active.value().size() == expected; }));
    QCoreApplication::processEvents();
  }
  // Walks the model rows in order and collects each memo's content, giving the displayed list in
  // the form the expected vectors use.
  std::vector<std::string> shown(SearchController& search) {
    std::vector<std::string> out;
    for (int i = 0; i < search.results()->count(); ++i)
      out.push_back(search.results()->at(static_cast<std::size_t>(i)).content());
    return out;
  }

  testing::AppDataEnv data;
  ScopedProviderScope providers;
  // Put into the same scope the controller reads, so routes pushed by card actions are recorded in
  // navigator.pushed.
  RecordingNavigator& navigator = providers.scope().put<Navigator>(std::make_unique<RecordingNavigator>());
};

TEST_F(SearchTest, QueriesFilterTheActiveDotsAndDriveTheScreen) {
  MemoStore& store = data.open();
  add(store, "coffee at the corner shop #idea");
  add(store, "#Work: quarterly notes");
  add(store, "plain coffee");
  // The trashed memo also contains "coffee", so its absence from the "coffee" case shows that only
  // active memos are searched.
  const std::string trashed = add(store, "coffee in the trash");
  store.moveToTrash(trashed);
  SearchController search;
  settle();

  struct Case {
    QString text;
    std::vector<std::string> results;  // newest first
    bool browse, empty;
    QString highlight;
  };
  // Blank text counts as no query: browse hint, no clear button, no results. "#" matches both
  // tagged memos. "#work" matches "#Work" regardless of case, and tag terms drop out of the
  // highlight, leaving "NOTES". Dropping "#idea" from "coffee #idea shop" leaves the gap seen in
  // "coffee   shop". "tea" matches nothing, so only the empty state shows.
  const std::vector<Case> cases = {
      {"   ", {}, true, false, ""},
      {"#", {"#Work: quarterly notes", "coffee at the corner shop #idea"}, false, false, "#"},
      {"#work NOTES", {"#Work: quarterly notes"}, false, false, "NOTES"},
      {"coffee #idea shop", {"coffee at the corner shop #idea"}, false, false, "coffee   shop"},
      {"coffee", {"plain coffee", "coffee at the corner shop #idea"}, false, false, "coffee"},
      {"tea", {}, false, true, "tea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    search.setText(c.text);
    EXPECT_EQ(shown(search), c.results);
    EXPECT_EQ(search.showBrowseHint(), c.browse);
    // The clear button is shown exactly when the browse hint is not.
    EXPECT_EQ(search.showClear(), !c.browse);
    EXPECT_EQ(search.showEmpty(), c.empty);
    EXPECT_EQ(search.highlight(), c.highlight);
  }
  search.setText("coffee");
  EXPECT_EQ(search.countText(), "2 matches");
  // Spaces around the same query (or a caret move, which never arrives) do not filter again.
  const int runs = search.filterRuns();
  search.setText("  coffee ");
  EXPECT_EQ(search.filterRuns(), runs);
  // Results follow the store live.
  add(store, "more coffee");
  settle();
  EXPECT_EQ(search.resultCount(), 3);
}

// A new query keeps the cards of the dots both result lists have (their
// rows live on); the others are removed or added around them; never a reset.
TEST_F(SearchTest, ANewQueryKeepsTheRowsOfTheDotsThatStay) {
  MemoStore& store = data.open();
  // Memos 1 and 3 get " shop". Newest first, the "coffee" list is 4, 3 shop, 2, 1 shop, 0, which
  // is why row 1 is "coffee 3 shop" and row 2 is "coffee 2".
  for (int i = 0; i < 5; ++i) add(store, "coffee " + std::to_string(i) + (i % 2 ? " shop" : ""));
  SearchController search;
  settle();
  SearchResultsModel& model = *search.results();
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // From the blank query all five rows arrive in a single rowsInserted signal.
  search.setText("coffee");
  EXPECT_EQ(inserted.count(), 1);
  ASSERT_EQ(shown(search)[1], "coffee 3 shop");
  const QPersistentModelIndex shop3 = model.index(1), coffee2 = model.index(2);
  // "shop" keeps rows 1 and 3. The dropped rows 0, 2 and 4 are not next to each other, so there
  // are three separate removals, and the kept rows get no dataChanged. The persistent index of
  // "coffee 3 shop" moves to row 0; that of "coffee 2" becomes invalid.
  search.setText("shop");
  EXPECT_EQ(removed.count(), 3) << "coffee 4, 2 and 0, each alone";
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(shown(search), (std::vector<std::string>{"coffee 3 shop", "coffee 1 shop"}));
  EXPECT_EQ(shop3.row(), 0) << "the same row, now the first";
  EXPECT_FALSE(coffee2.isValid());
  // Back to "coffee", three inserts follow: 4 before "coffee 3 shop", 2 between the kept rows, 0
  // at the end. The total therefore reaches 4 and "coffee 3 shop" returns to row 1.
  search.setText("coffee");
  EXPECT_EQ(inserted.count(), 4);
  EXPECT_EQ(shop3.row(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(model.count(), 5);
}

TEST_F(SearchTest, ChipsAndTagsSetTheQuery) {
  MemoStore& store = data.open();
  add(store, "one #Idea");
  add(store, "two #work");
  SearchController search;
  // The initial query is set before settling, so the first results already use the tag. "#idea"
  // matches "#Idea", and chip "Idea" counts as selected.
  search.setInitialQuery("#idea");
  settle();
  EXPECT_FALSE(search.focusOnOpen()) << "opened with a tag: no keyboard";
  EXPECT_EQ(search.resultCount(), 1);
  EXPECT_TRUE(search.showTagStrip());
  EXPECT_TRUE(search.chipSelected("Idea"));
  EXPECT_FALSE(search.chipSelected("work"));
  // Tapping an unselected chip replaces the query with "#" and the chip name; tapping the same
  // chip again empties it.
  search.tapChip("work");
  EXPECT_EQ(search.text(), "#work");
  search.tapChip("work");  // the selected chip clears the query
  EXPECT_EQ(search.text(), "");
  EXPECT_TRUE(search.showBrowseHint());
  EXPECT_FALSE(search.showTagStrip());
  search.tapTag("idea");
  EXPECT_EQ(search.query(), "#idea");
  // Without an initial query the page takes the keyboard on open.
  SearchController fresh;
  EXPECT_TRUE(fresh.focusOnOpen());
}

TEST_F(SearchTest, CardActions) {
  MemoStore& store = data.open();
  const std::string root = add(store, "root #idea");
  // Both the root and its annotation contain "idea", giving the two results below.
  const std::string note = store.annotate(root, "a note on the idea").id();
  SearchController search;
  settle();
  search.setText("idea");
  ASSERT_EQ(search.resultCount(), 2);
  // Annotate on the annotation and on the root both push the root's detail route; togglePin pushes
  // nothing, so two routes are recorded.
  search.annotate(QString::fromStdString(note));
  search.annotate(QString::fromStdString(root));
  search.togglePin(QString::fromStdString(root));
  ASSERT_EQ(navigator.pushed.size(), 2u);
  EXPECT_EQ(navigator.pushed[0], routes::noteDetail(QString::fromStdString(root), true))
      << "an annotation opens its root";
  EXPECT_EQ(navigator.pushed[1], routes::noteDetail(QString::fromStdString(root), true));
  EXPECT_TRUE(store.byId(root)->pinned());
  // An annotation whose root is in the Trash is still found, and offers no Annotate.
  store.moveToTrash(root);
  settle();
  EXPECT_EQ(search.resultCount(), 1);
  search.annotate(QString::fromStdString(note));
  EXPECT_EQ(navigator.pushed.size(), 2u);
}

TEST_F(SearchTest, DeleteWithUndo) {
  MemoStore& store = data.open();
  const std::string id = add(store, "coffee");
  SearchController search;
  settle();
  search.setText("coffee");
  auto& toast = DSToastState::instance();
  QObject toastHost;
  // The shared toast state gets a host so its message and action can be read. The host is
  // unregistered at the end because DSToastState is a single instance that later tests reuse.
  toast.registerHost(&toastHost);
  search.deleteMemo(QString::fromStdString(id));
  settle();
  EXPECT_EQ(search.resultCount(), 0);
  EXPECT_EQ(toast.message(), "Moved to Trash");
  ASSERT_EQ(toast.actionLabel(), "Undo");
  // The toast's Undo action brings the memo back, and after settling it is a result again.
  toast.triggerAction();
  settle();
  EXPECT_EQ(search.resultCount(), 1);
  toast.dismiss();
  toast.unregisterHost(&toastHost);
}

TEST_F(SearchTest, DeleteOnALegacyStoreHasNoUndo) {
  // Creates an older database in the app group folder and makes the pre-migration copy fail. The
  // store then opens without Trash support, which the assert confirms. The faults are cleared
  // after opening so later file work runs normally.
  const std::string group = data.dir.path() + "/groups/" + AppData::kAppGroupId;
  QDir().mkpath(QString::fromStdString(group));
  DbFixture::create(group + "/Velmor.db", 1, 1, 3);
  data.files.failOn("copy", "pre_migration");
  MemoStore& store = data.open();
  data.files.faults.clear();
  ASSERT_FALSE(store.supportsTrash());
  SearchController search;
  settle();
  const auto active = store.listActive();
  // Searching for the first active memo's exact content guarantees at least one result to delete.
  search.setText(QString::fromStdString(active.front().content()));
  ASSERT_GE(search.resultCount(), 1);
  auto& toast = DSToastState::instance();
  QObject toastHost;
  toast.registerHost(&toastHost);
  // On a store without Trash the toast keeps the same message but offers no action.
  search.deleteMemo(QString::fromStdString(active.front().id()));
  EXPECT_EQ(toast.message(), "Moved to Trash");
  EXPECT_FALSE(toast.hasAction());
  toast.dismiss();
  toast.unregisterHost(&toastHost);
}

// The page opened with a tag shows its results and their count at once,
// without taking the keyboard focus; clearing shows the browse hint.
class SearchPageView : public testing::ViewsQmlTest {
 protected:
  testing::AppDataEnv data;
};

TEST_F(SearchPageView, OpenedWithATagShowsResultsAndCount) {
  MemoStore& store = data.open();
  data.clock.advanceSeconds(60);
  store.add("one #idea", "app");
  data.clock.advanceSeconds(60);
  store.add("two", "app");
  // The page gets its query through initialQuery, so the count must appear without any typing.
  ASSERT_TRUE(load("SearchPage { anchors.fill: parent; initialQuery: \"#idea\" }", 390, 700));
  QQuickItem* count = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    count = findItem("searchCount");
    return count && count->property("text").toString() == "1 matches";
  }));
  auto* field = findItem("searchField");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->property("text").toString(), "#idea");
  // The short spin gives any focus change time to happen before the test checks that the field has
  // none. The screenshot is saved only when the environment variable names a folder.
  velmor::testing::spin(50);
  if (qEnvironmentVariableIsSet("VELMOR_SCREENSHOT_DIR"))
    window->grabWindow().save(qEnvironmentVariable("VELMOR_SCREENSHOT_DIR") + "/search_tag.png");
  EXPECT_FALSE(field->hasActiveFocus());
  auto* clear = findItem("searchClear");
  ASSERT_TRUE(clear && clear->isVisible());
  // Haptics are recorded from here on, so only the clear tap is counted.
  platform::RecordingHaptics haptics;
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(clear));
  ASSERT_TRUE(waitUntil([&] { return findItem("searchBrowseHint")->isVisible(); }));
  EXPECT_EQ(field->property("text").toString(), "");
  EXPECT_EQ(haptics.calls.size(), 1u) << "one haptic per tap";
}

// The field's line is 1.3 × its 16 px high; a tap into it shows a caret 1 px
// wide in the accent colour.
TEST_F(SearchPageView, TheFieldHasItsLineHeightAndAThinAccentCaret) {
  data.open();
  ASSERT_TRUE(load("SearchPage { anchors.fill: parent }", 390, 700));
  auto* field = findItem("searchField");
  ASSERT_TRUE(field);
  // 16 × 1.3 = 20.8 px.
  EXPECT_NEAR(field->height(), 16 * 1.3, 0.01);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(field));
  ASSERT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
  QQuickItem* caret = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (caret = findItem(field, "searchCaret")) && caret->isVisible(); }));
  EXPECT_EQ(caret->width(), 1.0);
  EXPECT_EQ(caret->property("color").value<QColor>(), DSContext::current().accent);
  // The caret runs taller than the 16 px type, as it spans the whole line.
  EXPECT_GT(caret->height(), 16.0);
}

}  // namespace
}  // namespace velmor::app
