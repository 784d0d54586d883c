// Emoji in the running app, offscreen: a dot's card draws each in colour,
// whether no text face has it (🙂), the fallbacks' monochrome faces have one
// (😀 in DejaVu Sans, 🆘 in the CJK faces), or it is made of several
// characters (a flag, a skin tone); a card of words draws no colour at all.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app_start_fixture.h"
#include "coloured_pixels.h"
#include "data/app_data.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "quick_window/emoji_font.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {
namespace {

using testing::findAll;
using testing::findItem;
using testing::sceneRect;
using velmor::testing::colouredPixels;
using velmor::testing::waitUntil;

class EmojiTest : public testing::AppStartTest {
 protected:
  // The text of the card showing `content`, once it is on screen.
  QQuickItem* shownText(const QString& content) {
    QQuickItem* found = nullptr;
    waitUntil([&] {
      for (QQuickItem* card : findAll(window->contentItem(), QStringLiteral("memoCard"))) {
        QQuickItem* text = findItem(card, QStringLiteral("memoText"));
        if (text && text->isVisible() && text->property("memoText").toString() == content &&
            window->contentItem()->boundingRect().contains(sceneRect(text))) {
          found = text;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  QQuickWindow* window = nullptr;
};

TEST_F(EmojiTest, ACardDrawsEachEmojiInColour) {
  ASSERT_FALSE(platform::colourEmojiFamily().isEmpty()) << "no colour emoji font: run scripts/setup-deps";
  createReturningUser(0);
  ASSERT_EQ(appMain(host), 0);
  window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_TRUE(window);
  window->resize(390, 1400);

  const struct {
    const char* content;
    int colouredAtLeast;
  } cases[] = {
      {"plain words only", 0},
      {"\U0001F642 a smile no text face has", 30},
      {"\U0001F600 a grin DejaVu Sans draws in black", 30},
      {"\U0001F198 an SOS the CJK faces draw in black", 30},
      {"\U0001F1E9\U0001F1EA a flag of two letters", 30},
      {"\U0001F44D\U0001F3FD a thumb with a skin tone", 30},
  };
  for (const auto& c : cases) AppData::store().add(c.content, "app");
  animations.wait(600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    QQuickItem* text = shownText(QString::fromUtf8(c.content));
    ASSERT_NE(text, nullptr);
    const int coloured = colouredPixels(window->grabWindow(), sceneRect(text).toAlignedRect());
    if (c.colouredAtLeast == 0) {
      EXPECT_EQ(coloured, 0);
    } else {
      EXPECT_GE(coloured, c.colouredAtLeast);
    }
  }
  window->close();
}

}  // namespace
}  // namespace velmor::app
