// A draft and a shared text kept as the draft, by keys and clicks in the
// running app's window: neither is lost, and the next new dot's sheet shows
// both, at a phone's width and a desktop's, in English and in German.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>

#include "app_start_fixture.h"
#include "capture/native_capture_action.h"
#include "item_search.h"
#include "link_source/hand_over_queue.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "question_dismissals.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

// The app's start with a hand-over queue, as the host gives it: a shared
// text is kept there until its sheet is done.
class SharedTextDraftTest : public testing::AppStartTest {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    queue = std::make_unique<platform::HandOverQueue>(dir.path() + "/handover");
    queued = std::make_unique<platform::LinkSource>(std::nullopt, queue.get(), [](const QString& request) {
      const auto action = NativeCaptureAction::fromUri(request);
      return action && action->kind() == NativeCaptureKind::shareText;
    });
    host.linkSource = queued.get();
  }

  QQuickItem* find(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }
  static QPoint centre(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
  // What the window shows, when VELMOR_SCREENSHOT_DIR is set (for a look by eye).
  void saveShot(const QString& name) const {
    const QString into = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
    if (!into.isEmpty()) window->grabWindow().save(into + "/" + name + ".png");
  }
  QString draft() const { return prefs.getString(QStringLiteral("draft")).value_or(QString()); }

  static bool showsText(QQuickItem* from, const QString& text) {
    if (from->isVisible() && from->property("text").toString() == text) return true;
    for (QQuickItem* child : from->childItems())
      if (showsText(child, text)) return true;
    return false;
  }

  // The sheet has risen and its editor, holding `text`, has the keys.
  bool sheetWith(const QString& text) {
    const bool shown = waitUntil([&] {
      QQuickItem* editor = find("editor");
      return editor && editor->hasActiveFocus() && editor->property("text").toString() == text;
    });
    animations.wait(400);
    return shown;
  }

  void typeKeys(const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
  }

  // Escape asks whether to keep the draft; a click on "Keep Draft" answers.
  void escapeAndKeepDraft(const QString& keepLabel, const QString& shot) {
    QTest::keyClick(window, Qt::Key_Escape);
    QQuickItem* keep = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      keep = find("confirmDialogConfirm");
      return keep && keep->isVisible();
    }));
    animations.wait(400);  // the dialog has come in
    saveShot(shot);
    EXPECT_TRUE(showsText(keep, keepLabel));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(keep));
    ASSERT_TRUE(waitUntil([&] { return find("editor") == nullptr; }));
    animations.wait(400);
  }

  // The app started for a user with 12 dots, its home list shown.
  void startHome() {
    createReturningUser(12);
    ASSERT_EQ(appMain(host), 0);
    window = qobject_cast<QQuickWindow*>(currentWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return find("homeList") != nullptr; }));
  }

  // The window at `width`, then a new dot's sheet opened by Ctrl+N.
  void newDotSheetAt(int width) {
    showAt(window, width, 844);
    animations.wait(400);
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(sheetWith(QString()));
  }

  // A later start hands a shared text over.
  void share(const QString& request) {
    const QString name = queue->put(request);
    ASSERT_TRUE(queue->take(name));
    queued->taken(name);
  }

  // A draft kept, then a shared text with a comment kept as the draft: the
  // next new dot's sheet shows both, the draft first, and saves them as one
  // dot. At 390 px, then at 1200 px, with the labels of the app's language.
  void keepBoth(const QString& keepLabel, const QString& restoredLabel) {
    ASSERT_NO_FATAL_FAILURE(startHome());
    const std::size_t dots = AppData::store().listActive().size();
    const QString language = host.systemLanguage;
    for (const int width : {390, 1200}) {
      SCOPED_TRACE(width);
      ASSERT_NO_FATAL_FAILURE(newDotSheetAt(width));
      typeKeys(QStringLiteral("my own draft words"));
      escapeAndKeepDraft(keepLabel, QStringLiteral("keep_draft_%1_%2").arg(language).arg(width));
      EXPECT_EQ(draft(), QStringLiteral("my own draft words"));

      share(QStringLiteral("velmor://share?text=shared%20text"));
      ASSERT_TRUE(sheetWith(QStringLiteral("shared text")));
      typeKeys(QStringLiteral(" with my comment"));
      escapeAndKeepDraft(keepLabel, QStringLiteral("keep_shared_%1_%2").arg(language).arg(width));
      const QString both = QStringLiteral("my own draft words\n\nshared text with my comment");
      EXPECT_EQ(draft(), both);
      EXPECT_TRUE(waitUntil([&] { return queue->taken().empty(); })) << "the request is done with";

      QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
      ASSERT_TRUE(sheetWith(both));
      QQuickItem* banner = find("draftBanner");
      ASSERT_NE(banner, nullptr);
      EXPECT_TRUE(banner->isVisible());
      EXPECT_TRUE(showsText(banner, restoredLabel));
      saveShot(QStringLiteral("both_restored_%1_%2").arg(language).arg(width));
      QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
      ASSERT_TRUE(waitUntil([&] { return find("editor") == nullptr; }));
      animations.wait(400);
      EXPECT_EQ(AppData::store().listActive().front().content(), both.toStdString());
      EXPECT_EQ(draft(), QString());
    }
    EXPECT_EQ(AppData::store().listActive().size(), dots + 2);
    window->close();
  }

  std::unique_ptr<platform::HandOverQueue> queue;
  std::unique_ptr<platform::LinkSource> queued;
  QQuickWindow* window = nullptr;
};

// The "Keep Draft" question is answered only by its buttons: Escape on it, a
// click beside it, on the sheet or on the sheet's Save under the dimming
// close the question alone. The sheet stays with its text and the keys, no
// dot is written, the draft holds what the question kept as it opened and a
// shared text's request stays kept; Discard then closes the sheet, drops the
// draft and settles the request. At a phone's width and a desktop's.
TEST_F(SharedTextDraftTest, TheQuestionClosedWithoutAnAnswerLeavesTheSheetAsItWas) {
  ASSERT_NO_FATAL_FAILURE(startHome());
  const std::size_t dots = AppData::store().listActive().size();
  // Escape asks; the question has come in.
  const auto ask = [&] {
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* keep = find("confirmDialogConfirm");
      return keep && keep->isVisible();
    }));
    animations.wait(400);
  };
  // Each way beside the buttons closes the question and leaves `text`.
  const auto dismissEachWay = [&](const QString& text) {
    for (const char* how : testing::kQuestionDismissals) {
      SCOPED_TRACE(how);
      ASSERT_NO_FATAL_FAILURE(ask());
      testing::dismissQuestion(window, how);
      ASSERT_TRUE(waitUntil([&] { return find("confirmDialogConfirm") == nullptr; }));
      animations.wait(400);
      QQuickItem* editor = find("editor");
      ASSERT_NE(editor, nullptr) << "the sheet is open";
      EXPECT_EQ(editor->property("text").toString(), text);
      EXPECT_TRUE(editor->hasActiveFocus());
      EXPECT_EQ(AppData::store().listActive().size(), dots);
    }
  };
  const auto discard = [&] {
    ASSERT_NO_FATAL_FAILURE(ask());
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(find("confirmDialogCancel")));
    ASSERT_TRUE(waitUntil([&] { return find("editor") == nullptr; }));
    animations.wait(400);
  };
  for (const int width : {390, 1200}) {
    SCOPED_TRACE(width);
    ASSERT_NO_FATAL_FAILURE(newDotSheetAt(width));
    typeKeys(QStringLiteral("words of my own"));
    ASSERT_NO_FATAL_FAILURE(dismissEachWay(QStringLiteral("words of my own")));
    EXPECT_EQ(draft(), QStringLiteral("words of my own"));
    typeKeys(QStringLiteral(" and more"));
    ASSERT_NO_FATAL_FAILURE(discard());
    EXPECT_EQ(draft(), QString());

    share(QStringLiteral("velmor://share?text=shared%20text"));
    ASSERT_TRUE(sheetWith(QStringLiteral("shared text")));
    typeKeys(QStringLiteral(" with my comment"));
    ASSERT_NO_FATAL_FAILURE(dismissEachWay(QStringLiteral("shared text with my comment")));
    EXPECT_EQ(queue->taken().size(), 1u) << "the request stays kept";
    EXPECT_EQ(draft(), QString());
    ASSERT_NO_FATAL_FAILURE(discard());
    EXPECT_TRUE(waitUntil([&] { return queue->taken().empty(); })) << "the request is done with";
  }
  EXPECT_EQ(AppData::store().listActive().size(), dots);
  window->close();
}

TEST_F(SharedTextDraftTest, KeepDraftOfASharedTextKeepsTheDraftBeforeIt) {
  keepBoth(QStringLiteral("Keep Draft"), QStringLiteral("Draft restored"));
}

TEST_F(SharedTextDraftTest, KeepDraftOfASharedTextKeepsTheDraftBeforeItInGerman) {
  host.systemLanguage = QStringLiteral("de");
  host.preferredLocales = {QStringLiteral("de-DE")};
  keepBoth(QStringLiteral("Entwurf behalten"), QStringLiteral("Entwurf wiederhergestellt"));
}

}  // namespace
}  // namespace velmor::app
