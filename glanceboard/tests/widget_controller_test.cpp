#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "coloured_pixels.h"
#include "glanceboard/core/widget_data.h"
#include "glanceboard/ui/dot_intent_bridge.h"
#include "glanceboard/ui/widget_controller.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "quick_window/emoji_font.h"
#include "test_support.h"
#include "text_fit.h"
#include "widget_center/widget_center.h"

namespace velmor::glanceboard {
namespace {

using velmor::testing::localMicros;

// A container with a database of `dots` active dots and a settable clock.
class WidgetControllerTest : public ::testing::Test {
 protected:
  void addDots(int dots, const std::string& content = "a past dot") {
    sqlite3* db = nullptr;
    sqlite3_open((container + "/Velmor.db").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS MemoTable (id TEXT PRIMARY KEY, content TEXT, createTime TEXT, "
                 "deleteTime TEXT, parentId TEXT);",
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < dots; ++i) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(db, "INSERT INTO MemoTable (id, content, createTime) VALUES (?, ?, ?);", -1, &stmt, nullptr);
      const std::string id = "dot-" + std::to_string(nextId++);
      sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(stmt, 2, content.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(stmt, 3, "2024-05-01T08:30:00.000000", -1, SQLITE_TRANSIENT);
      sqlite3_step(stmt);
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
  }

  // A widget whose first read has landed.
  std::unique_ptr<WidgetController> make(const QString& family, bool watch = false, bool dark = false,
                                         std::chrono::milliseconds budget = kReadBudget,
                                         const std::string& locale = "en_US") {
    WidgetController::Services services{
        Provider(storeFile(container), locale, widgetText("thoughts_none", locale), budget), [this] { return now; },
        [this](const QStringList& arguments) {
          launches.push_back(arguments);
          return launchStarts;
        },
        watch ? std::optional<QString>(QString::fromStdString(container) + "/.widgetcenter") : std::nullopt, locale};
    auto widget = std::make_unique<WidgetController>(family, std::move(services), dark);
    EXPECT_TRUE(landed(*widget));
    return widget;
  }

  static bool landed(const WidgetController& widget) {
    return velmor::testing::waitUntil([&] { return !widget.reading(); });
  }

  // The widget's window as the program makes it, shown offscreen.
  static bool show(QQuickView& view, WidgetController* widget) {
    view.engine()->addImportPath("qrc:/qt/qml");
    view.setInitialProperties({{"controller", QVariant::fromValue(widget)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(WidgetController::sizeOf(widget->family()));
    view.setSource(QUrl("qrc:/qt/qml/Velmor/Glanceboard/PastWidgetView.qml"));
    if (view.status() != QQuickView::Ready) return false;
    view.show();
    return velmor::testing::waitUntil([&] { return view.isExposed(); });
  }

  testing::TempDir dir;
  std::string container = [this] {
    QDir().mkpath(QString::fromStdString(dir.file("group")));
    return dir.file("group");
  }();
  std::int64_t now = localMicros(2024, 10, 27, 10, 0);
  std::vector<QStringList> launches;
  bool launchStarts = true;
  int nextId = 0;
};

TEST_F(WidgetControllerTest, TapsOpenTheEntrysLinkAndThePlusStartsANewDot) {
  addDots(9);
  auto medium = make("medium");
  EXPECT_TRUE(medium->entryId().startsWith("dot-"));
  EXPECT_EQ(medium->dateLabel(), "May 01, 2024 08:30");
  medium->tap();
  medium->plus();
  auto circular = make("circular");
  circular->tap();
  EXPECT_EQ(launches,
            (std::vector<QStringList>{{"dovirizidi://id=" + medium->entryId()}, {"velmor://new"}, {"velmor://new"}}));

  // The small card's plus runs "New Dot": the request waits in the bridge
  // and the notification follows on the event loop.
  auto small = make("small");
  QSignalSpy notified(&DotIntentBridge::shared(), &DotIntentBridge::openNewDot);
  small->plus();
  small->plus();
  EXPECT_EQ(notified.count(), 0) << "posted, not sent inside the call";
  ASSERT_TRUE(velmor::testing::waitUntil([&] { return notified.count() == 2; }));
  EXPECT_EQ(DotIntentBridge::shared().pendingAction(), (QVariantMap{{"type", "new"}}));
  EXPECT_EQ(launches.size(), 3u);
}

TEST_F(WidgetControllerTest, DefaultEntryTapsOpenANewDot) {
  addDots(8);
  for (const char* family : {"small", "medium", "large", "rectangular"}) {
    launches.clear();
    auto widget = make(family);
    EXPECT_EQ(widget->entryId(), "");
    EXPECT_EQ(widget->content().toStdString(), widgetText("thoughts_none", "en"));
    widget->tap();
    EXPECT_EQ(launches, (std::vector<QStringList>{{"velmor://new"}})) << family;
  }
}

TEST_F(WidgetControllerTest, APressWithoutADragIsATap) {
  auto widget = make("medium");
  widget->press({10, 10});
  widget->move({11, 11});
  EXPECT_TRUE(widget->release({11, 11}));
  widget->press({10, 10});
  widget->move({60, 10});
  EXPECT_FALSE(widget->release({60, 10}));
  EXPECT_EQ(launches.size(), 1u);
}

TEST_F(WidgetControllerTest, RenewsAtTheRenewalInstantByTheWallClock) {
  addDots(9);
  now = localMicros(2024, 10, 27, 22, 0);  // the 25-hour day
  auto widget = make("medium");
  EXPECT_EQ(widget->renewAt(), localMicros(2024, 10, 27, 23, 0));
  QSignalSpy renewed(widget.get(), &WidgetController::entryChanged);
  now = localMicros(2024, 10, 27, 22, 59);
  widget->checkRenewal();
  EXPECT_EQ(renewed.count(), 0);
  now = localMicros(2024, 10, 27, 23, 0);
  widget->checkRenewal();
  ASSERT_TRUE(landed(*widget));
  EXPECT_EQ(renewed.count(), 1);
  EXPECT_EQ(widget->renewAt(), localMicros(2024, 10, 28, 0, 0)) << "not a loop until midnight";
  widget->checkRenewal();
  EXPECT_EQ(renewed.count(), 1);
}

TEST_F(WidgetControllerTest, AReloadOfAllTimelinesDrawsANewDot) {
  addDots(9);
  auto widget = make("large", true);
  QSignalSpy renewed(widget.get(), &WidgetController::entryChanged);
  platform::FileWidgetCenter(QString::fromStdString(container)).reloadAllTimelines();
  EXPECT_TRUE(velmor::testing::waitUntil([&] { return renewed.count() >= 1; }));
}

// A database locked by a writer: the card keeps what it shows (no text
// before the first dot, then the last dot) and asks again a few seconds later;
// the default text is never shown for it.
TEST_F(WidgetControllerTest, ABusyDatabaseKeepsTheCardAndIsAskedAgain) {
  addDots(9);
  sqlite3* writer = nullptr;
  sqlite3_open((container + "/Velmor.db").c_str(), &writer);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

  auto widget = make("medium", false, false, std::chrono::milliseconds(200));
  EXPECT_EQ(widget->content(), "");
  EXPECT_EQ(widget->renewAt(), now + WidgetController::kBusyRetryMillis * 1000LL);

  sqlite3_exec(writer, "COMMIT;", nullptr, nullptr, nullptr);
  now += WidgetController::kBusyRetryMillis * 1000LL;
  widget->checkRenewal();
  ASSERT_TRUE(landed(*widget));
  const QString shown = widget->entryId();
  EXPECT_TRUE(shown.startsWith("dot-"));

  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  QSignalSpy changed(widget.get(), &WidgetController::entryChanged);
  widget->reload();
  ASSERT_TRUE(landed(*widget));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(widget->entryId(), shown);
  EXPECT_EQ(widget->content(), "a past dot");
  sqlite3_exec(writer, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
}

// MemoTable as a view over an endless recursive query: the window answers a
// tap while the read runs, and the read ends with the default entry.
TEST_F(WidgetControllerTest, AnEndlessDatabaseReadLeavesTheWindowAnswering) {
  sqlite3* db = nullptr;
  sqlite3_open((container + "/Velmor.db").c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE VIEW MemoTable(rowid, id, content, createTime) AS "
                         "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) "
                         "SELECT x, 'id' || x, 'text', '2024-05-01T08:30:00.000000' FROM r;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  WidgetController widget(
      "medium",
      {Provider(storeFile(container), "en_US", "p", std::chrono::seconds(5)), [this] { return now; },
       [this](const QStringList& arguments) {
         launches.push_back(arguments);
         return true;
       },
       std::nullopt, "en_US"},
      false);
  QQuickView view;
  ASSERT_TRUE(show(view, &widget));
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 2));
  EXPECT_EQ(launches, (std::vector<QStringList>{{"velmor://new"}}));
  EXPECT_TRUE(widget.reading()) << "answered while the read runs";
  ASSERT_TRUE(landed(widget));
  EXPECT_EQ(widget.content().toStdString(), widgetText("thoughts_none", "en"));
}

// A tap when no velmor starts: the card says so in a line for a few seconds.
TEST_F(WidgetControllerTest, ATapThatOpensNothingShowsALineOnTheCard) {
  QDir().mkpath(GLANCEBOARD_SHOTS);
  addDots(9);
  for (const QString family : {"medium", "circular"}) {
    SCOPED_TRACE(family.toStdString());
    auto widget = make(family);
    QQuickView view;
    ASSERT_TRUE(show(view, widget.get()));
    auto* notice = view.rootObject()->findChild<QQuickItem*>("launchNotice");
    ASSERT_TRUE(notice);
    const QPoint centre(view.width() / 2, view.height() / 2);

    // A velmor that starts: no line.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FALSE(notice->isVisible());

    launchStarts = false;
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre);
    ASSERT_EQ(launches.size(), 2u);
    ASSERT_TRUE(velmor::testing::waitUntil([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->property("text").toString(), "velmor could not be opened.");
    const QRectF box = notice->mapRectToScene(QRectF(0, 0, notice->width(), notice->height()));
    EXPECT_TRUE(QRectF(0, 0, view.width(), view.height()).contains(box)) << "on the card";
    view.grabWindow().save(QStringLiteral(GLANCEBOARD_SHOTS "/%1-not-opened.png").arg(family));
    // Gone after a few seconds.
    EXPECT_TRUE(
        velmor::testing::waitUntil([&] { return !notice->isVisible(); }, WidgetController::kNoticeMillis + 2000));
    launches.clear();
    launchStarts = true;
  }
}

// Renders every family with a long dot and with the default entry, light and
// dark, and saves the pictures for a look by eye.
TEST_F(WidgetControllerTest, RendersEveryFamilyAsPlainText) {
  QDir().mkpath(GLANCEBOARD_SHOTS);
  const std::string longDot =
      "<b>Not bold</b> & a long thought that runs on and on, well past the line limit of every card, "
      "so that it is cut off where the card ends. A second sentence, a third one, and more words to fill "
      "ten lines of the large card: the quick brown fox jumps over the lazy dog, again and again and again, "
      "until even the largest card has to give up and end the text with an ellipsis.";
  for (const bool withDots : {false, true}) {
    if (withDots) addDots(9, longDot);
    for (const bool dark : {false, true}) {
      for (const QString& family : WidgetController::families()) {
        auto widget = make(family, false, dark);
        QQuickView view;
        ASSERT_TRUE(show(view, widget.get())) << family.toStdString();
        auto* loader = view.rootObject()->findChild<QQuickItem*>("view");
        ASSERT_TRUE(loader);
        ASSERT_TRUE(loader->property("item").value<QQuickItem*>()) << widget->view().toStdString();
        if (family != "circular") {
          auto* text = view.rootObject()->findChild<QQuickItem*>("dotText");
          ASSERT_TRUE(text) << family.toStdString();
          EXPECT_EQ(text->property("text").toString(), widget->content());
          EXPECT_EQ(text->property("textFormat").toInt(), 0) << "Text.PlainText";
        }
        const QImage shot = view.grabWindow();
        EXPECT_EQ(shot.size(), WidgetController::sizeOf(family) * view.devicePixelRatio());
        shot.save(QStringLiteral(GLANCEBOARD_SHOTS "/%1-%2-%3.png")
                      .arg(family, withDots ? "long" : "placeholder", dark ? "dark" : "light"));
      }
    }
  }
}

// A dot's emoji on the cards in colour, as the program sets its fonts up:
// one no face of the system has (🙂), one a CJK face draws in black (🆘), a
// flag of two characters. (A system face with emoji of its own, such as
// DejaVu Sans's smileys, draws those itself: Qt 6.4 takes a character from
// the first face that has it.)
TEST_F(WidgetControllerTest, ACardDrawsADotsEmojiInColour) {
  ASSERT_FALSE(platform::colourEmojiFamily().isEmpty()) << "no colour emoji font: run scripts/setup-deps";
  platform::preferColourEmoji();
  int round = 0;
  for (const char* emoji : {"\U0001F642", "\U0001F198", "\U0001F1E9\U0001F1EA"}) {
    SCOPED_TRACE(emoji);
    container = dir.file("group-" + std::to_string(++round));
    QDir().mkpath(QString::fromStdString(container));
    addDots(9, std::string(emoji) + " a past dot");  // the widget shows a dot from nine on
    for (const QString& family : {QStringLiteral("small"), QStringLiteral("large")}) {
      auto widget = make(family);
      QQuickView view;
      ASSERT_TRUE(show(view, widget.get()));
      auto* text = view.rootObject()->findChild<QQuickItem*>("dotText");
      ASSERT_TRUE(text);
      ASSERT_EQ(text->property("text").toString(), QString::fromUtf8(emoji) + " a past dot");
      const QRect box = text->mapRectToScene(text->boundingRect()).toAlignedRect();
      EXPECT_GE(velmor::testing::colouredPixels(view.grabWindow(), box), 30) << family.toStdString();
    }
  }
}

// Every family keeps its texts inside the card in every language: the
// placeholder, and a dot of long words whose text ends in "…" where it must.
TEST_F(WidgetControllerTest, TextsFitEveryFamilyInEveryLanguage) {
  const std::string longDot =
      "Internationalisierungsprojekt: Verantwortlichkeitsbereiche abstimmen, Übersetzungen prüfen und die "
      "Rückmeldungen einarbeiten #internationalisierungsprojekt #verantwortlichkeitsbereich";
  for (const bool withDots : {false, true}) {
    if (withDots) addDots(9, longDot);
    for (const char* locale :
         {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "tr", "ja", "ko", "zh", "zh_Hant", "en"}) {
      for (const QString& family : WidgetController::families()) {
        SCOPED_TRACE(::testing::Message() << locale << " " << family.toStdString() << " dots " << withDots);
        auto widget = make(family, false, false, kReadBudget, locale);
        QQuickView view;
        ASSERT_TRUE(show(view, widget.get()));
        velmor::testing::TextFitRules rules;
        rules.edgeMargin = family == "circular" ? 0 : 4;
        // The entry's text (a dot, or the placeholder in its place) has a line limit.
        rules.mayElide = {widget->content()};
        rules.screen = "widget-" + family;
        rules.locale = locale;
        const auto fit = velmor::testing::checkTextsFit(&view, rules);
        EXPECT_THAT(fit.faults, ::testing::IsEmpty());
        velmor::testing::saveScreenshot(
            &view, QStringLiteral("widget_%1_%2_%3").arg(family, locale, withDots ? "dot" : "placeholder"));
      }
    }
  }
}

}  // namespace
}  // namespace velmor::glanceboard
