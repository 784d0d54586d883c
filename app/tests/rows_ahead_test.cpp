// The running app, offscreen, where a list view's list gets shorter while the
// view may be making the rows below its screen: a long dot read to its end
// and deleted, its on-this-day tiles going with it; the heatmap card's years
// in the share composer; a search's results and the Trash shortened by a
// store change while rows are made ahead. No view is ever told of a row its
// list does not have: Qt's "DelegateModel::" lines fail the test
// (qml_message_check).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QJSValue>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app_start_fixture.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "test_support.h"
#include "velmor_data/memo_store.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using testing::findAll;
using testing::findItem;
using velmor::testing::waitUntil;

// A dot of many words, shown in pieces.
std::string longText(const std::string& head) {
  std::string text = head;
  for (int i = 0; i < 900; ++i) text += " word" + std::to_string(i);
  return text;
}

// A local time stamp of the store on `day`.
std::string stampOn(const QDate& day, int hour) {
  return QStringLiteral("%1T%2:00:00.000000").arg(day.toString(Qt::ISODate)).arg(hour, 2, 10, QChar('0')).toStdString();
}

class RowsAhead : public testing::AppStartTest {
 protected:
  // Dots of today's date in earlier years (the detail screen's on-this-day
  // tiles, below a dot of today), and a Trash of long dots.
  void createUser() {
    createReturningUser(40);
    const std::string db = (dir.path() + "/groups/group.brisvander.velmor.past/Velmor.db").toStdString();
    const QDate today = QDate::currentDate();
    int n = 0;
    const auto id = [&] { return "00000000-0000-4000-8000-" + std::to_string(100000000000 + ++n); };
    for (int i = 0; i < 30; ++i) {
      const std::string at = stampOn(today.addYears(-1 - i % 6), 1 + i % 20);
      velmor::testing::DbFixture::insert(db, Memo(id(), "same day " + std::to_string(i) + " #idea of a past year", at,
                                                  at, std::nullopt, false, 0, std::nullopt, "app", std::nullopt));
    }
    for (int i = 0; i < 8; ++i) {
      const std::string at = stampOn(today.addDays(-2), 10 + i);
      velmor::testing::DbFixture::insert(db, Memo(id(), longText("trashed " + std::to_string(i)), at, at, std::nullopt,
                                                  false, 0, at, "app", std::nullopt));
    }
  }

  void start() {
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    window->resize(390, 844);
    ASSERT_TRUE(waitUntil([&] { return find("insightsButton") != nullptr; }));
    settle();
  }

  QQuickItem* find(const QString& name) const { return findItem(window->contentItem(), name); }

  // The shown item named `name` whose `property` begins with `text`.
  QQuickItem* findShown(const QString& name, const char* property = nullptr, const QString& text = {}) const {
    for (QQuickItem* item : findAll(window->contentItem(), name)) {
      if (!item->isVisible()) continue;
      if (!property) return item;
      QVariant value = item->property(property);
      if (value.canConvert<QJSValue>()) value = value.value<QJSValue>().toVariant();
      if (value.typeId() == QMetaType::QVariantMap) value = value.toMap().value(QStringLiteral("content"));
      if (value.toString().startsWith(text)) return item;
    }
    return nullptr;
  }

  void settle() {
    auto* stack = find(QStringLiteral("navigator"));
    ASSERT_TRUE(stack && waitUntil([&] { return !stack->property("busy").toBool(); }));
    animations.wait(400);
  }

  void tapShown(const QString& name, const char* property = nullptr, const QString& text = {}) {
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (item = findShown(name, property, text)) != nullptr; }))
        << name.toStdString() << " " << text.toStdString();
    testing::tap(window, item);
  }

  void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
  }

  QQuickWindow* window = nullptr;
};

// A long dot of today read on its detail screen, down to its on-this-day
// tiles at the end (or a few steps above them, or not at all), then deleted
// from its More sheet: its tiles go, and so does the screen.
TEST_F(RowsAhead, ALongDotReadToItsEndAndDeleted) {
  createUser();
  start();
  for (int stepsUp : {0, 4, -1}) {
    SCOPED_TRACE("wheel steps up from the end: " + std::to_string(stepsUp));
    const QString head = QStringLiteral("a long dot %1").arg(stepsUp);
    AppData::store().add(longText(head.toStdString()), "app");
    QTest::keyClick(window, Qt::Key_Home);
    animations.wait(400);
    tapShown(QStringLiteral("memoCard"), "memo", head);
    ASSERT_TRUE(waitUntil([&] { return findShown(QStringLiteral("detailMore")) != nullptr; }));
    settle();
    if (stepsUp >= 0) {
      QTest::keyClick(window, Qt::Key_End);
      animations.wait(400);
      for (int i = 0; i < stepsUp; ++i) {
        testing::wheelUp(window, animations);
        animations.wait(16);
      }
    }
    tapShown(QStringLiteral("detailMore"));
    settle();
    tapShown(QStringLiteral("moreRow"), "semanticLabel", QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([&] { return findShown(QStringLiteral("noteDetailPage")) == nullptr; }));
    // The toast that tells of it goes before the next one is deleted.
    ASSERT_TRUE(waitUntil([&] { return findShown(QStringLiteral("dsToastContent")) == nullptr; }));
  }
}

// The heatmap card in the share composer, its year chips tapped one after
// the other, and back to the home screen.
TEST_F(RowsAhead, TheHeatmapCardsYears) {
  createUser();
  start();
  tapShown(QStringLiteral("insightsButton"));
  settle();
  tapShown(QStringLiteral("heatmapShareButton"));
  settle();
  const int year = QDate::currentDate().year();
  for (int y : {year - 1, year - 4, year, year - 6, year - 2}) {
    tapShown(QStringLiteral("shareYear_%1").arg(y));
    animations.wait(100);
  }
  for (int back = 0; back < 2; ++back) {
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
  }
  EXPECT_NE(findShown(QStringLiteral("homePage")), nullptr);
}

// A store change that takes rows from a list while its view is making the
// rows below its screen: the change lands before the window's next slice of
// work, as a dot deleted elsewhere does, then the screen goes. A search's
// results lose theirs as removed rows, the Trash's as a new list.
TEST_F(RowsAhead, AListShortenedWhileItsViewMakesRowsAhead) {
  createUser();
  start();
  MemoStore& store = AppData::store();
  const auto idsOf = [](const std::vector<Memo>& dots, std::size_t from) {
    std::vector<std::string> ids;
    for (std::size_t i = from; i < dots.size(); ++i) ids.push_back(dots[i].id());
    return ids;
  };
  const struct {
    const char* label;
    std::function<void()> open;
    std::function<void()> shorten;
    int backs;
  } cases[] = {
      {"search results",
       [&] {
         QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
         settle();
         type(QStringLiteral("memo"));
       },
       [&] {
         for (const std::string& id : idsOf(store.listActive(), 3)) store.moveToTrash(id);
       },
       1},
      {"the Trash",
       [&] {
         tapShown(QStringLiteral("settingsButton"));
         settle();
         tapShown(QStringLiteral("settingsTrash"));
       },
       [&] { store.purge(idsOf(store.listTrash(), 1)); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.open();
    settle();
    QTest::keyClick(window, Qt::Key_PageDown);
    // Where the engine makes rows in pieces, until one is half made.
    if (QQmlIncubationController* pieces = qmlEngine(find(QStringLiteral("navigator")))->incubationController()) {
      QDeadlineTimer deadline(3000);
      while (pieces->incubatingObjectCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    c.shorten();
    QCoreApplication::sendPostedEvents();
    for (int back = 0; back < c.backs; ++back) {
      QTest::keyClick(window, Qt::Key_Escape);
      settle();
    }
    animations.wait(400);
  }
}

}  // namespace
}  // namespace velmor::app
