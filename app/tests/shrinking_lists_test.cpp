// A list view makes the rows below its screen ahead of time, a piece per
// frame. Told of a shorter list by a reset, it cancels the row it is still
// making by that row's number, which the shorter list no longer has
// ("DelegateModel::cancel: index out range 4 4"). Every list model that the
// app's list views show tells a shorter list as the rows that go: here each
// one shrinks and grows again and again under a view making heavy rows ahead,
// and the view is never told of a row that is not there.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "fixed_tag_index.h"
#include "make_memo.h"
#include "ui/home/home_list_model.h"
#include "ui/insights/insights_models.h"
#include "ui/settings/trash_controller.h"
#include "ui/views/tag_suggestion_model.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using velmor::testing::makeMemo;

int cancelsSeen = 0;
QtMessageHandler previousHandler = nullptr;

void countCancels(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("DelegateModel::cancel"))) ++cancelsSeen;
  previousHandler(type, context, text);
}

std::vector<Memo> dots(int count) {
  std::vector<Memo> made;
  for (int i = 0; i < count; ++i) made.push_back(makeMemo("dot" + std::to_string(i), "a dot"));
  return made;
}

connect::TagIndex tagsStartingWithT(int count) {
  std::vector<connect::TagIndex::IndexedTag> tags;
  for (int i = 0; i < count; ++i) {
    const std::u16string tag = u"t" + std::u16string(static_cast<std::size_t>(i) + 1, u'a');
    tags.push_back({tag, tag, {}, {}, 1, {}});
  }
  return connect::TagIndex(std::move(tags));
}

class ShrinkingLists : public testing::ViewsQmlTest {
 protected:
  void SetUp() override {
    tagIndex = &testing::FixedTagIndex::install(providers.scope());
    load(R"(
      id: root
      property var listModel: null
      TextEdit { id: edit; objectName: "edit"; width: 100; height: 20; textFormat: TextEdit.PlainText }
      TagHighlightingController { id: tags; editor: edit }
      TagSuggestionModel { objectName: "suggestions"; controller: tags }
      // Rows of 300 items: each takes more than a frame's share to make.
      ListView {
        anchors.fill: parent
        cacheBuffer: 2000
        model: root.listModel
        delegate: Column { width: 10; Repeater { model: 300; Rectangle { width: 10; height: 1 } } }
      })");
    ASSERT_TRUE(window);
    // As the app's engine does: rows ahead of the screen are made a piece
    // per frame, while the window is idle.
    engine.setIncubationController(window->incubationController());
    // A tag word at the caret: the suggestions are the tags it begins.
    QQuickItem* edit = find("edit");
    ASSERT_TRUE(edit);
    edit->setProperty("text", "#t");
    edit->setProperty("cursorPosition", 2);
    previousHandler = qInstallMessageHandler(countCancels);
  }
  void TearDown() override {
    qInstallMessageHandler(previousHandler);
    ViewsQmlTest::TearDown();
  }

  testing::FixedTagIndex* tagIndex = nullptr;
};

TEST_F(ShrinkingLists, AViewMakingRowsAheadIsNeverToldOfARowThatIsGone) {
  HomeListModel home;
  TrashListModel trash;
  InsightsRowModel dayDots("memoId", {"memoId", "content"});
  auto* suggestions = find<TagSuggestionModel>("suggestions");
  ASSERT_TRUE(suggestions);
  const struct {
    const char* label;
    QAbstractItemModel* model;
    std::function<void(bool)> fill;  // a long list, or one of a row or two
  } cases[] = {
      {"the home list", &home, [&](bool long_) { home.syncList(dots(long_ ? 20 : 1)); }},
      {"the Trash", &trash, [&](bool long_) { trash.setMemos(dots(long_ ? 20 : 1), Locale{"en"}); }},
      {"a day's dots", &dayDots,
       [&](bool long_) {
         QList<QVariantMap> rows;
         for (const Memo& m : dots(long_ ? 20 : 1)) {
           rows.append({{"memoId", QString::fromStdString(m.id())}, {"content", QString::fromStdString(m.content())}});
         }
         dayDots.setRows(rows);
       }},
      {"tag suggestions", suggestions, [&](bool long_) { tagIndex->set(tagsStartingWithT(long_ ? 12 : 1)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    cancelsSeen = 0;
    c.fill(true);
    window->setProperty("listModel", QVariant::fromValue<QObject*>(c.model));
    ASSERT_GT(c.model->rowCount(), 10);
    for (int round = 0; round < 60; ++round) {
      QTest::qWait(5);
      c.fill(round % 2 == 1);
    }
    QTest::qWait(50);
    EXPECT_EQ(cancelsSeen, 0);
    window->setProperty("listModel", QVariant());
  }
}

}  // namespace
}  // namespace velmor::app
