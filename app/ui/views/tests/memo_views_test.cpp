#include <gtest/gtest.h>

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include <QAccessible>

#include <QQuickWindow>
#include <QtTest/QTest>

#include "ds/design_system.h"
#include "ds/tokens.h"
#include "ds/typography.h"
#include "item_search.h"
#include "l10n/localized_strings.h"
#include "qt_wait.h"
#include "ui/views/memo_card.h"
#include "ui/views/memo_rich_text.h"
#include "ui/views/memo_text_measure.h"
#include "ui/views/memo_text_pieces.h"
#include "ui/views/swipe_action_controller.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using Kind = RichToken::Kind;
using velmor::testing::waitUntil;

struct Tok {
  QString text;
  Kind kind;
  QString value;
};

std::vector<Tok> shown(const QString& text) {
  const auto tokens = MemoRichTextBuilder::tokens(text);
  std::vector<Tok> out;
  for (const RichRun& run : MemoRichTextBuilder::runs(text, tokens, QString())) {
    if (run.kind == RichRun::Kind::Link || run.kind == RichRun::Kind::Tag) {
      const auto& t = tokens[static_cast<std::size_t>(run.token)];
      out.push_back({text.mid(run.start, run.end - run.start), t.kind, t.value});
    }
  }
  return out;
}

TEST(MemoRichText, LinksAndTagsAreFoundMergedAndOverlapsDropped) {
  struct Case {
    QString text;
    std::vector<Tok> expected;
  };
  const std::vector<Case> cases = {
      {"see https://x.com/a#frag now", {{"https://x.com/a#frag", Kind::Link, "https://x.com/a#frag"}}},
      {"#Idea at www.x.org", {{"#Idea", Kind::Tag, "idea"}, {"www.x.org", Kind::Link, "www.x.org"}}},
      {"<http://a.b/c>", {{"http://a.b/c", Kind::Link, "http://a.b/c"}}},
      {"\"https://a.b/q\"x", {{"https://a.b/q", Kind::Link, "https://a.b/q"}}},
      {QStringLiteral("https://a.b/x\u3000tail"), {{"https://a.b/x", Kind::Link, "https://a.b/x"}}},
      {"https://a.b/x\ttab", {{"https://a.b/x", Kind::Link, "https://a.b/x"}}},
      {QStringLiteral("https://例え.jp/パス end"),
       {{QStringLiteral("https://例え.jp/パス"), Kind::Link, QStringLiteral("https://例え.jp/パス")}}},
      {"HTTPS://X.COM #a", {{"HTTPS://X.COM", Kind::Link, "HTTPS://X.COM"}, {"#a", Kind::Tag, "a"}}},
      {"plain text", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const auto got = shown(c.text);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.expected[i].text);
      EXPECT_EQ(got[i].kind, c.expected[i].kind);
      EXPECT_EQ(got[i].value, c.expected[i].value);
    }
  }
}

TEST(MemoRichText, OverlappingTokenIsDroppedAndRunsCoverTheWholeText) {
  // A tag scanner match inside a link (as a hand-made token) overlaps it.
  const QString text = QStringLiteral("go www.a.b/#x then");
  std::vector<RichToken> tokens = MemoRichTextBuilder::links(text);
  tokens.push_back({11, 13, Kind::Tag, "x"});
  const auto runs = MemoRichTextBuilder::runs(text, tokens, QString());
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].kind, RichRun::Kind::Plain);
  EXPECT_EQ(runs[1].kind, RichRun::Kind::Link);
  EXPECT_EQ(runs[2].kind, RichRun::Kind::Plain);
  EXPECT_EQ(runs[2].start, runs[1].end);
  EXPECT_EQ(runs[2].end, text.size());
}

TEST(MemoRichText, LinkTargets) {
  struct Case {
    QString value;
    std::optional<QString> url;
  };
  const std::vector<Case> cases = {
      {"www.x.org/a", QStringLiteral("https://www.x.org/a")},
      {"HTTPS://X.COM/A",
       QStringLiteral("https://x.com/A")},  // used unchanged (QUrl normalises the case of scheme and host)
      {"http://a.b", QStringLiteral("http://a.b")},
      {"http://[::1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    const auto url = MemoRichTextBuilder::linkTarget(c.value);
    ASSERT_EQ(url.has_value(), c.url.has_value());
    if (url) {
      EXPECT_EQ(url->toString(), *c.url);
    }
  }
}

TEST(MemoRichText, HighlightMarksCaseInsensitivelyOutsideTagsAndLinks) {
  auto marked = [](const QString& text, const QString& query) {
    QStringList out;
    const auto tokens = MemoRichTextBuilder::tokens(text);
    for (const RichRun& run : MemoRichTextBuilder::runs(text, tokens, query)) {
      if (run.kind == RichRun::Kind::Highlight) out << text.mid(run.start, run.end - run.start);
    }
    return out;
  };
  EXPECT_EQ(marked("Ab ab aB", "ab"), (QStringList{"Ab", "ab", "aB"}));
  EXPECT_EQ(marked("ab ab", "   "), QStringList{});
  EXPECT_EQ(marked("ab #ab www.ab.c ab", " ab "), (QStringList{"ab", "ab"}));
  EXPECT_EQ(marked("aaa", "aa"), QStringList{"aa"});  // from the left, no overlap
  // "İ" lowers to two code units; matches cover whole characters of the text.
  EXPECT_EQ(marked(QStringLiteral("xİy"), QStringLiteral("i̇")), QStringList{QStringLiteral("İ")});
  EXPECT_EQ(marked(QStringLiteral("xİy"), QStringLiteral("i")), QStringList{});
  EXPECT_EQ(marked(QStringLiteral("😀 ab"), QStringLiteral("AB")), QStringList{"ab"});
}

TEST(MemoRichText, MarkupInADotShowsLiterally) {
  MemoRichTextModel model;
  model.setAccentColor(Qt::blue);
  model.setInkColor(Qt::black);
  const QString text = QStringLiteral("<b>x</b> <img src=\"http://e.vil/p.png\"> &amp; #tag  two  spaces\nline");
  model.setText(text);
  EXPECT_FALSE(model.richText().contains(QStringLiteral("<b>")));
  EXPECT_FALSE(model.richText().contains(QStringLiteral("<img")));
  QTextDocument doc;
  doc.setHtml(model.richText());
  EXPECT_EQ(doc.toPlainText(), text);
  // Links and tags carry only their index.
  EXPECT_TRUE(model.richText().contains(QStringLiteral("href=\"tag:")));
  EXPECT_FALSE(model.richText().contains(QStringLiteral("href=\"http")));
}

TEST(MemoRichText, TagTapDeliversTheLowerCaseKey) {
  MemoRichTextModel model;
  model.setText(QStringLiteral("a #Idea b https://x.y"));
  QSignalSpy tags(&model, &MemoRichTextModel::tagTapped);
  model.activate(QStringLiteral("tag:0"));
  ASSERT_EQ(tags.count(), 1);
  EXPECT_EQ(tags[0][0].toString(), QStringLiteral("idea"));
  model.activate(QStringLiteral("tag:1"));   // index of the link: wrong kind, ignored
  model.activate(QStringLiteral("tag:99"));  // out of range
  EXPECT_EQ(tags.count(), 1);
}

// ---- overflow ------------------------------------------------------------------------------

QFont bodyFont() {
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(16);
  return font;
}

QString lines(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QStringLiteral("line %1").arg(i);
  return out.join(QLatin1Char('\n'));
}

TEST(ExpandableMemoText, OverflowAtExactly15And16Lines) {
  const QFont font = bodyFont();
  EXPECT_FALSE(MemoTextLayout::overflows(lines(15), {font, 300, {}}, 15));
  EXPECT_TRUE(MemoTextLayout::overflows(lines(16), {font, 300, {}}, 15));
  EXPECT_FALSE(MemoTextLayout::overflows(lines(40), {font, 300, {}}, 0));  // no limit
  EXPECT_EQ(MemoTextLayout::lineCount(QStringLiteral("a\n"), {font, 300, {}}), 2);
}

// A clamped text ends where its last allowed line does, leaving room for the
// ellipsis, so the text and "…" take exactly the allowed lines.
TEST(ExpandableMemoText, ClampEndKeepsTheTextAndEllipsisInTheAllowedLines) {
  const QFont font = bodyFont();
  const QString ellipsis(QChar(0x2026));
  EXPECT_EQ(MemoTextLayout::clampEnd(lines(15), {font, 300, {}}, 15), std::nullopt);
  EXPECT_EQ(MemoTextLayout::clampEnd(lines(40), {font, 300, {}}, 0), std::nullopt);  // no limit

  // short lines: the cut is the end of line 15, its line break dropped
  const QString twenty = lines(20);
  const auto end = MemoTextLayout::clampEnd(twenty, {font, 300, {}}, 15);
  ASSERT_TRUE(end);
  EXPECT_EQ(twenty.left(*end), lines(15));

  // one long paragraph: the last line is shortened for the ellipsis
  QString prose;
  for (int i = 0; i < 80; ++i) prose += QStringLiteral("words that wrap ");
  const auto cut = MemoTextLayout::clampEnd(prose, {font, 180, {}}, 3);
  ASSERT_TRUE(cut);
  EXPECT_EQ(MemoTextLayout::lineCount(prose.left(*cut) + ellipsis, {font, 180, {}}), 3);
  EXPECT_GT(MemoTextLayout::lineCount(prose.left(*cut + 6) + ellipsis, {font, 180, {}}), 2);
  EXPECT_FALSE(prose.left(*cut).endsWith(QLatin1Char(' ')));
}

// The rich text of a clamped dot stops at the cut with an ellipsis; a link
// cut in half still opens its whole address.
TEST(MemoRichText, ClampedTextEndsInAnEllipsisAndCutLinksKeepTheirTarget) {
  MemoRichTextModel model;
  model.setText(QStringLiteral("see https://example.org/long/path/that/wraps/over/lines #tag after"));
  model.setFont(bodyFont());
  model.setWidth(120);
  model.setMaxLines(2);  // the link breaks anywhere over the lines: the cut is inside it
  ASSERT_GT(model.clampEnd(), 4);
  ASSERT_LT(model.clampEnd(), 40);
  EXPECT_TRUE(model.richText().contains(QStringLiteral("</a>") + QChar(0x2026))) << model.richText().toStdString();
  EXPECT_FALSE(model.richText().contains(QStringLiteral("tag:")));
  EXPECT_FALSE(model.richText().contains(QStringLiteral("after")));
  QSignalSpy opened(&model, &MemoRichTextModel::linkOpened);
  model.activate(QStringLiteral("link:0"));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.first().first().toUrl(),
            QUrl(QStringLiteral("https://example.org/long/path/that/wraps/over/lines")));
  model.setMaxLines(0);
  EXPECT_EQ(model.clampEnd(), -1);
  EXPECT_TRUE(model.richText().contains(QStringLiteral("after")));
}

// A long text is measured on its start only: the result is the one its
// first lines give, whatever follows them.
TEST(ExpandableMemoText, ALongTextMeasuresAsItsStartDoes) {
  const QFont font = bodyFont();
  const auto repeated = [](const QString& piece, qsizetype size) {
    QString out;
    while (out.size() < size) out += piece;
    return out;
  };
  constexpr qsizetype kLong = 1024 * 1024;
  struct Case {
    const char* name;
    QString text;
  };
  const std::vector<Case> cases = {
      {"short lines", repeated(QStringLiteral("a short line\n"), kLong)},
      {"one paragraph", repeated(QStringLiteral("words that wrap "), kLong)},
      {"a word without spaces", repeated(QStringLiteral("x"), kLong)},
      {"wide characters", repeated(QStringLiteral("漢字かな交じり文"), kLong)},
      {"characters outside the BMP", repeated(QStringLiteral("😀 "), kLong)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString start = c.text.left(1000);  // at least 17 lines at 180 px
    ASSERT_GT(MemoTextLayout::lineCount(start, {font, 180, {}}), 16);
    EXPECT_TRUE(MemoTextLayout::overflows(c.text, {font, 180, {}}, 15));
    EXPECT_EQ(MemoTextLayout::clampEnd(c.text, {font, 180, {}}, 15),
              MemoTextLayout::clampEnd(start, {font, 180, {}}, 15));
    EXPECT_EQ(MemoTextLayout::lineCount(c.text, {font, 180, {}}, 15), 15);
  }
}

// No card lays out more than the longest measured start: a text whose
// lines fill only far on (zero-width characters) counts as overflowing and
// is clamped within that start; at no width nothing is shown.
TEST(ExpandableMemoText, TheMeasureStopsAtItsLongestStart) {
  const QFont font = bodyFont();
  const QString text = QStringLiteral("three\nshort\nlines ") + QString(1024 * 1024, QChar(0x200B)) + "end";
  EXPECT_TRUE(MemoTextLayout::overflows(text, {font, 300, {}}, 15));
  const auto end = MemoTextLayout::clampEnd(text, {font, 300, {}}, 15);
  ASSERT_TRUE(end);
  EXPECT_LE(*end, MemoTextLayout::kMaxMeasuredLength);
  EXPECT_GT(*end, 10);
  EXPECT_EQ(MemoTextLayout::clampEnd(text, {font, 0, {}}, 15), 0);
  EXPECT_EQ(MemoTextLayout::clampEnd(QString(), {font, 0, {}}, 15), std::nullopt);
}

// ---- swipe ---------------------------------------------------------------------------------

TEST(SwipeActionCard, RevealWidthsAndReleaseRules) {
  EXPECT_EQ(SwipeMath::maxExtent(4), 256);
  EXPECT_EQ(SwipeMath::maxExtent(3), 196);
  EXPECT_EQ(SwipeMath::maxExtent(2), 136);

  struct Case {
    const char* name;
    double offset;
    double velocity;
    bool opens;
  };
  const double max = SwipeMath::maxExtent(4);
  const std::vector<Case> cases = {
      {"exactly 45 % closes", 0.45 * max, 0, false},
      {"just past 45 % opens", 0.45 * max + 0.01, 0, true},
      {"left flick after 1 px opens", 1, -301, true},
      {"exactly -300 px/s is no flick", 1, -300, false},
      {"right fling from far closes only by offset", 0.9 * max, 800, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SwipeMath::opensOnRelease(c.offset, c.velocity, max), c.opens);
  }
}

TEST(SwipeActionCard, DragClampsAndAnOpenRowClosesOnTheFirstTap) {
  SwipeActionController swipe;
  swipe.setActionCount(3);
  QSignalSpy animate(&swipe, &SwipeActionController::animateTo);

  swipe.dragBy(40);  // to the right on a closed row
  EXPECT_EQ(swipe.offset(), 0);
  swipe.dragBy(-500);
  EXPECT_EQ(swipe.offset(), 196);
  swipe.dragBy(100);
  EXPECT_EQ(swipe.offset(), 96);
  EXPECT_DOUBLE_EQ(swipe.revealOpacity(), 96.0 / 196);

  swipe.release(0);  // 96 > 88.2: opens over the rest of the way
  ASSERT_EQ(animate.count(), 1);
  EXPECT_EQ(animate[0][0].toDouble(), 196);
  EXPECT_EQ(animate[0][1].toInt(), 112);  // 220 ms × 100 / 196
  swipe.setOffset(196);

  EXPECT_TRUE(swipe.cardBlocked());
  EXPECT_TRUE(swipe.tapCard());  // closes, the card's own tap does not run
  EXPECT_EQ(animate.last()[0].toDouble(), 0);
  swipe.setOffset(0);
  EXPECT_FALSE(swipe.tapCard());
  EXPECT_FALSE(swipe.revealShown());
}

// ---- the card in QML ------------------------------------------------------------------------

// A window of the shared views made from `qml` (named `name` under the
// test's resources) and shown.
class ViewsWindow {
 public:
  ViewsWindow(const char* qml, const char* name) {
    static LocalizedStrings strings;
    registerQmlSingleton(&strings);
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    registerDesignSystem(engine_);
    QQmlComponent component(&engine_);
    component.setData(qml, QUrl(QStringLiteral("qrc:/memo_views_test/") + QLatin1String(name)));
    window_.reset(component.create());
    error_ = component.errorString();
    if (window_) exposed_ = QTest::qWaitForWindowExposed(quick());
  }
  // Whether the window is made and shown; else why not.
  ::testing::AssertionResult shown() const {
    if (window_ && exposed_) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error_.toStdString();
  }
  QObject* operator->() const { return window_.get(); }
  QQuickWindow* quick() const { return qobject_cast<QQuickWindow*>(window_.get()); }
  // From now on the engine makes every object whole when asked, as the
  // app's does: no incubation controller.
  void makeObjectsAtOnce() {
    if (QQmlIncubationController* pieces = engine_.incubationController()) pieces->incubateFor(INT_MAX);
    engine_.setIncubationController(nullptr);
  }

 private:
  QQmlEngine engine_;
  std::unique_ptr<QObject> window_;
  QString error_;
  bool exposed_ = false;
};

// The lines a Text of rich text shows (its lineCount counts none of them):
// all as high as its fixed line height but the last, a little less.
int shownLines(QQuickItem* text) {
  return static_cast<int>(std::ceil(text->height() / text->property("lineHeight").toReal()));
}

TEST(MemoCardQml, ShowsMarkupLiterallyAndTheToggleOnlyWhenTheTextOverflows) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 400; height: 900; visible: true
      property alias first: a
      property alias second: b
      Column { width: parent.width
        MemoCard { id: a; width: 400; memo: ({id: "1", content: "<b>x</b> <img src='p.png'>", pinned: true}) }
        MemoCard { id: b; width: 400; memo: ({id: "2", content: "x\n".repeat(15) + "y"}) }
      } })",
                     "Test.qml");
  ASSERT_TRUE(window.shown());
  auto* first = window->property("first").value<QQuickItem*>();
  auto* second = window->property("second").value<QQuickItem*>();
  ASSERT_TRUE(first && second);
  auto* text = first->findChild<QQuickItem*>(QStringLiteral("memoText"));
  ASSERT_TRUE(text);
  QTextDocument doc;
  doc.setHtml(text->property("text").toString());
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("<b>x</b> <img src='p.png'>"));
  EXPECT_FALSE(first->property("overflows").toBool());
  EXPECT_TRUE(second->property("overflows").toBool());  // 16 lines
  auto* toggle = second->findChild<QQuickItem*>(QStringLiteral("expandToggle"));
  ASSERT_TRUE(toggle);
  EXPECT_TRUE(toggle->isVisible());
  EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Expand"));
}

// A card makes what few dots show only for those dots, each in its place:
// the pin at the end of the date line, an annotation's quote under that
// line and the text under the quote, the annotation count at the end of the
// footer, or at its start where "Expand" takes the end.
TEST(MemoCardQml, ThePinTheQuoteAndTheCountStandOnlyOnTheCardsThatShowThem) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 400; height: 1600; visible: true
      property bool made: false
      property bool later: false
      Loader { active: made; width: parent.width; sourceComponent: Column { width: parent.width; spacing: 10
        MemoCard { objectName: "plain"; width: 400; memo: ({memoId: "1", content: "a thought"}) }
        MemoCard { objectName: "turnedNote"; width: 400; parentMemo: later ? {content: "the thought above"} : null
                   memo: later ? {memoId: "6", content: "a thought", parentId: "1"} : {memoId: "6", content: "a thought"} }
        MemoCard { objectName: "turnedPinned"; width: 400; annotationCount: later ? 3 : 0
                   memo: ({memoId: "7", content: "a thought", pinned: later}) }
        MemoCard { objectName: "pinned"; width: 400; memo: ({memoId: "2", content: "a thought", pinned: true}) }
        MemoCard { objectName: "annotation"; width: 400; parentMemo: ({content: "the thought above"})
                   memo: ({memoId: "3", content: "a thought", parentId: "1"}) }
        MemoCard { objectName: "counted"; width: 400; annotationCount: 3; memo: ({memoId: "4", content: "a thought"}) }
        MemoCard { objectName: "long"; width: 400; annotationCount: 3; memo: ({memoId: "5", content: "x\n".repeat(15) + "y"}) }
      } } })",
                     "Parts.qml");
  ASSERT_TRUE(window.shown());
  // The cards made and changed as the app makes them, at once.
  window.makeObjectsAtOnce();
  window->setProperty("made", true);
  enum class Count { None, AtEnd, AtStart };
  struct Case {
    const char* card;
    bool pin;
    bool quote;
    Count count;
  };
  const Case cases[] = {
      {"plain", false, false, Count::None},
      {"pinned", true, false, Count::None},
      {"annotation", false, true, Count::None},
      {"counted", false, false, Count::AtEnd},
      {"long", false, false, Count::AtStart},
      // Cards made for one dot and handed another (as a list reuses its rows).
      {"turnedNote", false, true, Count::None},
      {"turnedPinned", true, false, Count::AtEnd},
  };
  window->setProperty("later", true);
  const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
  const auto bottom = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->height())).y(); };
  const auto left = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).x(); };
  const auto right = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width(), 0)).x(); };
  auto* plain = window->findChild<QQuickItem*>(QStringLiteral("plain"));
  ASSERT_TRUE(plain);
  const auto textTopIn = [&](QQuickItem* card) {
    return top(card->findChild<QQuickItem*>(QStringLiteral("memoText"))) - top(card);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    auto* card = window->findChild<QQuickItem*>(QLatin1String(c.card));
    ASSERT_TRUE(card);
    auto* text = card->findChild<QQuickItem*>(QStringLiteral("memoText"));
    ASSERT_TRUE(text);
    const QList<QQuickItem*> pins = testing::findAll(card, QStringLiteral("memoPin"));
    const QList<QQuickItem*> quotes = testing::findAll(card, QStringLiteral("quoteStrip"));
    const QList<QQuickItem*> counts = testing::findAll(card, QStringLiteral("annotationBadge"));
    ASSERT_EQ(pins.size(), c.pin ? 1 : 0);
    ASSERT_EQ(quotes.size(), c.quote ? 1 : 0);
    ASSERT_EQ(counts.size(), c.count == Count::None ? 0 : 1);
    if (c.pin) {
      EXPECT_EQ(right(pins[0]), right(card) - 20);
    }
    if (c.quote) {
      EXPECT_GT(quotes[0]->height(), 0);
      EXPECT_EQ(top(text), bottom(quotes[0]) + 12);
    } else {
      EXPECT_EQ(textTopIn(card), textTopIn(plain));
    }
    QQuickItem* lowest = text;
    if (c.count != Count::None) {
      EXPECT_GE(top(counts[0]), bottom(text) + 12);
      if (c.count == Count::AtEnd) {
        EXPECT_EQ(right(counts[0]), right(card) - 20);
      } else {
        EXPECT_EQ(left(counts[0]), left(card) + 20);
      }
      lowest = counts[0];
    }
    // The card ends its inset below its last line.
    EXPECT_GE(bottom(card), bottom(lowest) + 20);
    EXPECT_LE(bottom(card), bottom(lowest) + 20 + 12);
  }
}

// "Expand" flips the card in place and leaves the card's own tap alone; the
// card, its badge and its links speak and look as they should.
TEST(MemoCardQml, ExpandFlipsInPlaceAndTheCardSpeaks) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 400; height: 900; visible: true
      property alias card: a
      property int taps: 0
      MemoCard { id: a; width: 400; annotationCount: 3
        memo: ({id: "1", content: "see https://x.org\n" + "x\n".repeat(15) + "y"})
        tapAction: function() { taps++ } } })",
                     "Expand.qml");
  ASSERT_TRUE(window.shown());
  auto* quick = window.quick();
  auto* card = window->property("card").value<QQuickItem*>();
  auto* toggle = card->findChild<QQuickItem*>(QStringLiteral("expandToggle"));
  ASSERT_TRUE(toggle && toggle->isVisible());
  const qreal collapsed = card->height();
  QTest::mouseClick(quick, Qt::LeftButton, {},
                    toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
  EXPECT_TRUE(card->property("expanded").toBool());
  EXPECT_EQ(window->property("taps").toInt(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return card->height() > collapsed; })) << card->height();
  EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Collapse"));

  // the card is announced by its text, the badge by its count
  const auto names = [](QQuickItem* root) {
    QStringList out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item))
        if (!a->text(QAccessible::Name).isEmpty()) out << a->text(QAccessible::Name);
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(root);
    return out;
  };
  const QStringList spoken = names(card);
  EXPECT_TRUE(std::any_of(spoken.begin(), spoken.end(), [](const QString& n) {
    return n.startsWith("see https://x.org");
  })) << spoken.join(" | ").toStdString();
  EXPECT_TRUE(spoken.contains(QStringLiteral("3 annotations"))) << spoken.join(" | ").toStdString();

  // links: the accent, not underlined by the Text; their underline, in the
  // accent at 55 %, lies over the Text under the link's glyphs
  auto* text = card->findChild<QQuickItem*>(QStringLiteral("memoText"));
  ASSERT_TRUE(text);
  QTextDocument doc;
  doc.setHtml(text->property("text").toString());
  QTextCursor at(&doc);
  at.setPosition(6);  // inside the link
  at.setPosition(7, QTextCursor::KeepAnchor);
  const QTextCharFormat link = at.charFormat();
  EXPECT_TRUE(link.isAnchor());
  EXPECT_FALSE(link.fontUnderline());
  const QColor accent = DSColors::light().accent;
  EXPECT_EQ(link.foreground().color().rgb(), accent.rgb());
  const QList<QQuickItem*> underlines = testing::findAll(text, QStringLiteral("linkUnderline"));
  ASSERT_EQ(underlines.size(), 1);
  const QColor colour = underlines.front()->property("color").value<QColor>();
  EXPECT_EQ(colour.rgb(), accent.rgb());
  EXPECT_NEAR(colour.alphaF(), 0.55, 0.01);
  const QRectF line = underlines.front()->mapRectToItem(text, QRectF(0, 0, underlines.front()->width(), 1));
  EXPECT_GT(line.left(), 20);                                         // after "see "
  EXPECT_LT(line.bottom(), text->property("lineHeight").toDouble());  // on the first line
}

// ---- a long dot ------------------------------------------------------------------------------

// A dot of 4 MiB in paragraphs, as a pasted book would be.
QString longDot() {
  const QString paragraph =
      QStringLiteral("A long pasted text goes on, with #words and www.links.org in it. ").repeated(6);
  QString out;
  while (out.size() < 4 * 1024 * 1024) out += paragraph + QLatin1Char('\n');
  return out;
}

// What the text items under `root` hold: how many and how long in all.
std::pair<int, qsizetype> laidOut(QQuickItem* root) {
  int items = 0;
  qsizetype length = 0;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (item->inherits("QQuickText") && item->isVisible()) {
      ++items;
      length += item->property("text").toString().size();
    }
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(root);
  return {items, length};
}

// A card lays out its 15 lines and a little more, whatever the length of its
// dot and whether or not it knows its width yet; expanded, it shows the text
// piece by piece as the list scrolls to it.
TEST(MemoCardQml, ALongDotLaysOutOnlyWhatTheCardShows) {
  // The wheel's notches and the list's flick on animation time: each notch
  // goes as far however busy the machine is.
  velmor::testing::SteppedAnimations animations;
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 400; height: 600; visible: true
      property alias card: a
      property alias list: f
      property string content: "short"
      property real cardWidth: 0
      Flickable { id: f; anchors.fill: parent; contentHeight: a.height
        MemoCard { id: a; width: cardWidth; memo: ({id: "1", content: content}) } } })",
                     "Long.qml");
  ASSERT_TRUE(window.shown());
  auto* quick = window.quick();
  auto* card = window->property("card").value<QQuickItem*>();
  auto* text = card->findChild<QQuickItem*>(QStringLiteral("memoText"));
  auto* pieces = card->findChild<QQuickItem*>(QStringLiteral("memoPieces"));
  auto* toggle = card->findChild<QQuickItem*>(QStringLiteral("expandToggle"));
  ASSERT_TRUE(text && pieces && toggle);
  constexpr qsizetype kBound = 4 * MemoTextLayout::kMaxMeasuredLength;

  window->setProperty("content", longDot());  // a new text at no width yet
  EXPECT_LT(text->property("text").toString().size(), kBound);
  window->setProperty("cardWidth", 400);
  EXPECT_LT(text->property("text").toString().size(), kBound);
  EXPECT_EQ(shownLines(text), 15);
  EXPECT_TRUE(toggle->isVisible());

  QTest::mouseClick(quick, Qt::LeftButton, {},
                    toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
  ASSERT_TRUE(waitUntil([&] { return pieces->isVisible() && laidOut(pieces).first > 0; }));
  const auto [first, firstLength] = laidOut(card);
  EXPECT_LT(firstLength, kBound);
  // The card is as high as its whole text from the start: thousands of
  // screens.
  EXPECT_GT(card->height(), 1000 * 600);
  // The wheel takes the list down, a notch a frame: the pieces made are
  // those near the window, one of them under its middle.
  auto* list = window->property("list").value<QQuickItem*>();
  for (int notch = 0; notch < 1000 && list->property("contentY").toDouble() <= 8000; ++notch) {
    testing::wheelDown(quick, animations);
    ASSERT_TRUE(animations.wait(velmor::testing::SteppedAnimations::kFrameMs));
  }
  EXPECT_GT(list->property("contentY").toDouble(), 8000);
  // Once the list has come to rest and drawn a frame there.
  ASSERT_TRUE(waitUntil([&] {
    animations.wait(velmor::testing::SteppedAnimations::kFrameMs);
    return !list->property("moving").toBool();
  }));
  const auto underMiddle = [&] {
    for (QQuickItem* piece : pieces->childItems()) {
      const QRectF shown = piece->mapRectToScene(QRectF(0, 0, piece->width(), piece->height()));
      if (piece->inherits("QQuickText") && shown.top() <= 300 && shown.bottom() >= 300) return true;
    }
    quick->update();
    return false;
  };
  EXPECT_TRUE(waitUntil(underMiddle));
  for (QQuickItem* piece : pieces->childItems()) {
    if (!piece->inherits("QQuickText")) continue;
    const QRectF shown = piece->mapRectToScene(QRectF(0, 0, piece->width(), piece->height()));
    EXPECT_LT(shown.top(), 600 + 2 * 600) << "a piece far below the window";
    EXPECT_GT(shown.bottom(), -2 * 600) << "a piece far above the window";
  }
  EXPECT_LT(laidOut(card).second, kBound);

  // Out of sight and back (a page above the list): the pieces made stay.
  const int made = laidOut(pieces).first;
  list->setVisible(false);
  QCoreApplication::processEvents();
  list->setVisible(true);
  EXPECT_EQ(laidOut(pieces).first, made);
}

// A text no one has given a width yet (one its layout has not placed)
// follows its own implicit width: a new text or query then changes the width
// the text was measured at while the text is being written. That must not
// loop back into the text, and once placed the text is measured at its place.
TEST(MemoRichText, AnInputChangedBeforeTheTextIsPlacedLoopsNoBinding) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 400; height: 900; visible: true
      property alias shown: t
      MemoRichText { id: t; maxLines: 3; memoText: "a few words" } })",
                     "Unplaced.qml");
  ASSERT_TRUE(window.shown());
  auto* text = window->property("shown").value<QQuickItem*>();
  ASSERT_TRUE(text);
  const QString content =
      QStringLiteral("memo ") + QStringLiteral("word ").repeated(60) + QStringLiteral("\nx").repeated(5);
  text->setProperty("memoText", content);
  text->setProperty("highlightQuery", QStringLiteral("memo"));
  QCoreApplication::processEvents();

  text->setWidth(300);
  QCoreApplication::processEvents();
  QTextDocument shown;
  shown.setHtml(text->property("text").toString());
  QFont font = text->property("font").value<QFont>();
  const int end = MemoTextLayout::clampEnd(content, {font, 300, QStringLiteral("memo")}, 3).value_or(-1);
  ASSERT_GT(end, 0);
  EXPECT_EQ(shown.toPlainText(), content.left(end) + QChar(0x2026));
}

// Texts whose runs are laid out wider than plain text (tags and marks in
// bold), or break their lines where a run ends, or mix scripts and emoji.
struct RunsCase {
  const char* name;
  QString text;
  QString query;
};
std::vector<RunsCase> textsOfManyRuns() {
  const auto repeated = [](const QString& unit, int length) {
    QString out;
    while (out.size() < length) out += unit;
    return out.left(length);
  };
  return {
      {"many tags", repeated(QStringLiteral("#meeting notes #todo #reading-list word #idea #wochenende "), 3000), {}},
      {"tags and links",
       repeated(QStringLiteral("#tag www.example.org/path/to/page #another https://links.example.com/a?b=c word "),
                3000),
       {}},
      {"search marks", repeated(QStringLiteral("Notes on the thing that the meeting brought, then more. "), 3000),
       QStringLiteral("the")},
      {"marks in tags' words", repeated(QStringLiteral("#idea idea ideas #ideas idealism "), 3000),
       QStringLiteral("idea")},
      {"tags at line breaks",
       repeated(QStringLiteral("#tag\n#another longer line with #tags and #more #tags\n"), 3000),
       {}},
      {"a long tag cut by the ellipsis",
       repeated(QStringLiteral("#averyveryverylongtagwithoutanyspacesinitatall "), 3000),
       {}},
      {"mixed scripts and emoji",
       repeated(
           QString::fromUtf8("#标签 中文的文字 עברית #תגית Русский #тег 🙂🎉 emoji #tag "
                             "العربية "),
           3000),
       QStringLiteral("emoji")},
      {"joined emoji and combining marks",
       repeated(QString::fromUtf8("👩‍👩‍👧‍👦👍🏽 #cafe\u0301 cafe\u0301s #🙂 "), 3000),
       {}},
      {"CRLF line breaks", repeated(QStringLiteral("#tag a line\r\nwww.example.org #more tags on it\r\n"), 3000), {}},
  };
}

// The measure lays a text out as the Text that shows it does, whatever its
// runs: it counts the Text's lines, and says it overflows the lines it
// takes less one.
TEST(MemoRichText, TheMeasureLaysOutAsTheShownTextDoes) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 800; height: 900; visible: true
      property alias shown: t
      MemoRichText { id: t } })",
                     "Whole.qml");
  ASSERT_TRUE(window.shown());
  auto* text = window->property("shown").value<QQuickItem*>();
  ASSERT_TRUE(text);
  std::vector<RunsCase> cases = textsOfManyRuns();
  cases.push_back({"prose",
                   QStringLiteral("The quick brown fox jumps over the lazy dog again and again, until the "
                                  "words wrap onto several lines of the card."),
                   {}});
  cases.push_back({"a word longer than a line",
                   QStringLiteral("averyveryverylongwordwithoutanyspacesthatmustbreakanywhereinsideit ok"),
                   {}});
  cases.push_back({"short lines", lines(5) + QStringLiteral(" and a longer last line that wraps once more"), {}});
  cases.push_back({"empty lines at the start and end", QStringLiteral("\n\n#tag\n\n"), {}});
  for (const double width : {180.0, 318.0, 640.0}) {
    text->setWidth(width);
    for (const RunsCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
      // Some 40 lines at the narrow width, no half of a character beyond the
      // BMP at the end.
      const QString whole = c.text.left(c.text.at(1199).isHighSurrogate() ? 1199 : 1200);
      text->setProperty("highlightQuery", c.query);
      text->setProperty("memoText", whole);
      QCoreApplication::processEvents();
      const int lines = shownLines(text);
      const MemoTextLayout::Style style{text->property("font").value<QFont>(), width, c.query};
      EXPECT_EQ(MemoTextLayout::lineCount(whole, style), lines);
      EXPECT_FALSE(MemoTextLayout::overflows(whole, style, lines));
      if (lines > 1) {
        EXPECT_TRUE(MemoTextLayout::overflows(whole, style, lines - 1));
      }
    }
  }
}

// A collapsed text of any runs takes its lines and no more, as the Text
// that shows it lays it out: its clamp is measured with the Text's own runs,
// the ellipsis after them.
TEST(MemoRichText, AClampedTextOfAnyRunsTakesItsLinesAndNoMore) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 800; height: 900; visible: true
      property alias shown: t
      MemoRichText { id: t; maxLines: 15 } })",
                     "Clamped.qml");
  ASSERT_TRUE(window.shown());
  auto* text = window->property("shown").value<QQuickItem*>();
  ASSERT_TRUE(text);
  // The card's text at a narrow window and at a wide one, and widths between.
  for (const double width : {318.0, 640.0, 251.5, 433.0}) {
    text->setWidth(width);
    for (const RunsCase& c : textsOfManyRuns()) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
      text->setProperty("highlightQuery", c.query);
      text->setProperty("memoText", c.text);
      QCoreApplication::processEvents();
      const int end = text->property("clampEnd").toInt();
      ASSERT_GE(end, 0);
      // The cut lies between two characters, or after a line break (a
      // carriage return before a line feed ends a line of its own).
      QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, c.text);
      characters.setPosition(end);
      EXPECT_TRUE(characters.isAtBoundary() || MemoTextPieces::breaksParagraph(c.text.at(end - 1))) << "cut at " << end;
      EXPECT_EQ(shownLines(text), 15) << "clamped at " << end << " of " << c.text.size();
    }
  }
}

// What a text clamped to a few lines is given of a dot: all of a short one,
// the start of a long one, never half of a character beyond the BMP.
TEST(MemoCardTexts, AClampedTextIsGivenTheStartOfALongDot) {
  constexpr qsizetype kBound = MemoTextLayout::kMaxMeasuredLength;
  const QString emoji = QString::fromUtf8("\xF0\x9F\x91\x8B");  // two code units
  struct Case {
    const char* name;
    QString content;
    QString expected;
  };
  const QString atBound = QString(kBound, QLatin1Char('a'));
  const QString pairAcross = QString(kBound - 1, QLatin1Char('a')) + emoji + QStringLiteral("tail");
  const Case cases[] = {
      {"short", QStringLiteral("a thought"), QStringLiteral("a thought")},
      {"at the bound", atBound, atBound},
      {"beyond the bound", atBound + QStringLiteral("more"), atBound},
      {"a pair across the bound", pairAcross, QString(kBound - 1, QLatin1Char('a'))},
      {"a long dot", longDot(), longDot().first(kBound)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MemoCardTexts::shownStart(c.content), c.expected);
  }
}

// The detail screen's unlimited text of a long dot comes piece by piece too.
TEST(ExpandableMemoText, ALongTextWithoutLimitStartsWithItsFirstPieces) {
  ViewsWindow window(R"(import QtQuick
    import Velmor.Views
    Window { width: 400; height: 600; visible: true
      property alias block: a
      property string content: ""
      ExpandableMemoText { id: a; width: 400; text: content } })",
                     "Detail.qml");
  ASSERT_TRUE(window.shown());
  window->setProperty("content", longDot());
  auto* block = window->property("block").value<QQuickItem*>();
  auto* pieces = block->findChild<QQuickItem*>(QStringLiteral("memoPieces"));
  ASSERT_TRUE(pieces);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pieces->isVisible() && laidOut(pieces).first > 0; }));
  EXPECT_LE(laidOut(pieces).first, 2);  // a piece is taller than the window
  EXPECT_FALSE(block->findChild<QQuickItem*>(QStringLiteral("expandToggle"))->isVisible());
}

// ---- a long text in pieces looks as the whole text ---------------------------------------------

// Side by side in one window, each in a Flickable scrolled alike: on the
// left the whole text in a single Text (its rich text made at once), on the
// right the same text in pieces. At every cut the window shows the same
// picture on both sides: no short line where a piece ends, an empty line at
// a cut kept, a search mark across a cut marked whole.
TEST(PiecewiseMemoText, ShowsEveryCutAsTheWholeTextLaidOut) {
  const QString prose = QStringLiteral(
      "A long pasted text goes on, with #words and www.links.org in it; AVAVA office Wolf, “quoted” — and then "
      "some more words that wrap. ");
  const auto repeated = [](const QString& unit, int length) {
    QString out;
    while (out.size() < length) out += unit;
    return out.left(length);
  };
  QString paragraphs;
  while (paragraphs.size() < 14000) paragraphs += repeated(prose, 1300) + QStringLiteral("\n\n\n");
  struct Case {
    const char* name;
    QString text;
    QString query;
  };
  const Case cases[] = {
      {"prose without a line break", repeated(prose, 14000), {}},
      {"Chinese without a space",
       repeated(QString::fromUtf8("这是一段很长的中文文字，没有空格也没有换行。「引号」日本語の文章、句読点。"), 14000),
       {}},
      {"empty lines at the cuts", paragraphs, {}},
      {"short lines, a piece's paragraphs each",
       repeated(QStringLiteral("a short line with www.links.org\n\n#words\n"), 9000),
       {}},
      {"marks across the cuts", repeated(prose, 14000),
       QStringLiteral(
           "; AVAVA office Wolf, “quoted” — and then some more words that wrap. A long pasted text goes on, with")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewsWindow window(R"(import QtQuick
      import Velmor.DesignSystem
      import Velmor.Views
      Window { width: 1000; height: 700; visible: true; color: "white"
        property alias left: whole
        property alias right: pieced
        property string html: ""
        property var underlines: []
        property color underlineColor: "transparent"
        property string content: ""
        property string query: ""
        readonly property var bodyStyle: DSFont.body(DSContext.ds.ink, 16)
        Flickable { id: whole; width: 480; height: 700; clip: true; contentHeight: 1e9
          Text { x: 20; width: 440; text: html; textFormat: Text.RichText; wrapMode: Text.Wrap
            font: bodyStyle.font; color: bodyStyle.color
            lineHeightMode: Text.FixedHeight; lineHeight: bodyStyle.lineHeightPx
            LinkUnderlines { model: underlines; color: underlineColor } } }
        Flickable { id: pieced; x: 500; width: 480; height: 700; clip: true; contentHeight: text.height
          PiecewiseMemoText { id: text; objectName: "memoPieces"; x: 20; width: 440
            memoText: content; highlightQuery: query } } })",
                       "SideBySide.qml");
    ASSERT_TRUE(window.shown());
    const auto colors = MemoRichTextBuilder::Colors::of(DSColors::light().accent, DSColors::light().ink);
    window->setProperty("query", c.query);
    const MemoTextPieces::Rich whole = MemoTextPieces::richText(
        c.text, 0, static_cast<int>(c.text.size()), {DSFont::bodyStyle(Qt::black, 16).font(), 440, c.query},
        DSFont::bodyStyle(Qt::black, 16).lineHeightPx(), colors);
    window->setProperty("html", whole.html);
    QVariantList underlines;
    for (const QRectF& line : whole.underlines) underlines.append(line);
    window->setProperty("underlines", underlines);
    window->setProperty("underlineColor", colors.linkUnderline);
    window->setProperty("content", c.text);
    auto* left = window->property("left").value<QQuickItem*>();
    auto* right = window->property("right").value<QQuickItem*>();
    auto* pieces = right->findChild<QQuickItem*>(QStringLiteral("memoPieces"));
    ASSERT_TRUE(left && right && pieces);
    // The tops of the pieces after the first, in the pieced text: its cuts.
    const auto cutsAfter = [&](double y) {
      std::vector<double> out;
      for (QQuickItem* piece : pieces->childItems()) {
        if (piece->inherits("QQuickText") && piece->y() > y) out.push_back(piece->y());
      }
      std::sort(out.begin(), out.end());
      return out;
    };
    int compared = 0;
    double seen = 0;
    for (int step = 0; step < 40 && compared < 3; ++step) {
      const std::vector<double> cuts = cutsAfter(seen);
      // No cut made yet below: scroll on until the next piece comes.
      const double y = cuts.empty() ? seen + 600 : cuts.front() - 330;
      left->setProperty("contentY", y);
      right->setProperty("contentY", y);
      // A frame has laid out and made the pieces the window shows now.
      const auto covered = [&] {
        std::vector<std::pair<double, double>> spans;
        for (QQuickItem* piece : pieces->childItems()) {
          if (piece->inherits("QQuickText")) spans.emplace_back(piece->y(), piece->y() + piece->height());
        }
        std::sort(spans.begin(), spans.end());
        double reached = y;
        for (const auto& [top, bottom] : spans) {
          if (top <= reached) reached = std::max(reached, bottom);
        }
        window.quick()->update();
        return reached >= std::min(y + 700, pieces->height());
      };
      ASSERT_TRUE(QTest::qWaitFor(covered));
      if (cuts.empty()) {
        seen = y;
        continue;
      }
      seen = cuts.front();
      const QImage shot = window.quick()->grabWindow();
      const QImage a = shot.copy(0, 0, 480, 700);
      const QImage b = shot.copy(500, 0, 480, 700);
      int firstRow = -1;
      for (int row = 0; row < 700 && firstRow < 0; ++row) {
        for (int x = 0; x < 480; ++x) {
          if (a.pixel(x, row) != b.pixel(x, row)) {
            firstRow = row;
            break;
          }
        }
      }
      EXPECT_EQ(firstRow, -1) << "the pictures differ from row " << firstRow << " around the cut at " << seen;
      ++compared;
    }
    EXPECT_EQ(compared, 3) << "too few cuts came";
  }
}

}  // namespace
}  // namespace velmor::app
