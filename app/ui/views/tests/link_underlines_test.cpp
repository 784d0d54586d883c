// Links in a dot's text as the renderer draws them: with the software
// renderer the tests run with, and with GL on a display (link_underlines_gl,
// app/tests/gl_pixels_test.sh). Each link is underlined in the accent at 55 %
// under its own glyphs, and no line in the accent runs across the text: the
// software renderer draws all the glyphs of one colour as one run, with the
// underline of that run from the first link to the last, between their lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <ostream>

#include "ds/tokens.h"
#include "text_spots.h"
#include "url_opener/url_opener.h"
#include "views_test_support.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace velmor::app {
namespace {

// How far apart two colours are, channel by channel.
int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The first horizontal run of at least `length` pixels near `colour` in
// each row of `image` that holds one: its row and its middle.
std::vector<QPoint> runs(const QImage& image, QRgb colour, int length) {
  std::vector<QPoint> found;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    int x = 0;
    for (; x < image.width() && run < length; ++x) {
      run = distance(image.pixel(x, y), colour) < 60 ? run + 1 : 0;
    }
    if (run >= length) found.emplace_back(x - length / 2, y);
  }
  return found;
}
std::vector<int> rowsWithRun(const QImage& image, QRgb colour, int length) {
  std::vector<int> rows;
  for (const QPoint& at : runs(image, colour, length)) rows.push_back(at.y());
  return rows;
}

// The underline colour: the accent at 55 % over white.
QRgb underlineColour(QRgb accent) {
  const auto blend = [](int c) { return (c * 55 + 255 * 45) / 100; };
  return qRgb(blend(qRed(accent)), blend(qGreen(accent)), blend(qBlue(accent)));
}

// A short text in one Text and a long one in pieces, at the same place.
constexpr const char* kTexts = R"(
    color: "white"
    property string content: ""
    MemoRichText { id: whole; objectName: "whole"; x: 20; y: 20; width: parent.width - 40
      visible: content.length <= 4096; memoText: visible ? content : "" }
    PiecewiseMemoText { objectName: "pieces"; x: 20; y: 20; width: parent.width - 40
      active: !whole.visible; visible: active; memoText: active ? content : "" })";

QString repeated(const QString& unit, int length) {
  QString out;
  while (out.size() < length) out += unit;
  return out.left(length);
}

class LinkUnderlinesTest : public testing::ViewsQmlTest {};

TEST_F(LinkUnderlinesTest, EachLinkIsUnderlinedUnderItsOwnGlyphsOnly) {
  const QString prose =
      QStringLiteral("A long text of forty thousand characters, with www.links.org and #tags in it. ");
  struct Case {
    const char* name;
    QString text;
    int width;
  };
  const Case cases[] = {
      {"links on every line", repeated(prose, 900), 350},
      {"links on every line, wide", repeated(prose, 1800), 640},
      {"a link wrapped over three lines",
       QStringLiteral("See https://example.com/a/very/long/path/that/does/not/fit/on/one/line/at/all/and/wraps/"
                      "twice/over/the/lines and www.after.org here"),
       350},
      {"links in short paragraphs", repeated(QStringLiteral("Line one www.a.org\nwww.b.org line two\n\n"), 300), 350},
      {"a long text in pieces", repeated(prose, 20000), 350},
  };
  const QRgb accent = DSColors::light().accent.rgb();
  const QRgb underline = underlineColour(accent);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickWindow* shown = load(kTexts, c.width + 40, 500);
    ASSERT_NE(shown, nullptr);
    const char* api = std::getenv("VELMOR_TEST_GRAPHICS_API");
    ASSERT_EQ(shown->rendererInterface()->graphicsApi(),
              api && std::string(api) == "opengl" ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
    shown->setProperty("content", c.text);
    QImage picture;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      picture = shown->grabWindow().convertToFormat(QImage::Format_RGB32);
      return rowsWithRun(picture, underline, 24).size() >= 3;
    })) << "too few links are underlined";
    // An underline is a line or two of pixels under a link's glyphs.
    EXPECT_EQ(rowsWithRun(picture, accent, 24), std::vector<int>{}) << "a line in the links' own colour";
  }
}

// The underlines stand where Qt Quick draws a Text's own underline: the
// same text in a Text with its links underlined by the rich text (on the
// left; the software renderer draws some lines more there, in the links'
// own colour) has its underlines' pixels where MemoRichText (on the right)
// has them, in prose, a link wrapped over lines, a paragraph right to left,
// a line of larger emoji, Chinese, bold tags and marks before a link.
TEST_F(LinkUnderlinesTest, UnderlinesStandWhereTheTextWouldDrawThem) {
  struct Case {
    const char* name;
    QString text;
    QString query;
  };
  const Case cases[] = {
      {"prose", repeated(QStringLiteral("A long text with www.links.org and #tags in it, on and on. "), 600), {}},
      {"a wrapped link",
       QStringLiteral("See https://example.com/a/very/long/path/that/does/not/fit/on/one/line/at/all/and/wraps "
                      "then more"),
       {}},
      {"right to left", QString::fromUtf8("שלום עולם www.example.org/page עוד מילים בעברית כאן ושם"), {}},
      {"emoji", QString::fromUtf8("🙂🙂 www.emoji.org 🙂 and #tag www.more.org\nnext line www.x.org"), {}},
      {"Chinese",
       QString::fromUtf8("这是一段很长的中文文字 www.example.cn 没有空格也没有换行一直写下去 www.second.cn"),
       {}},
      {"marks and tags first", QStringLiteral("#first marked words then www.link.org and www.next.org end"),
       QStringLiteral("marked")},
  };
  const QColor accent = DSColors::light().accent;
  const QRgb underline = underlineColour(accent.rgb());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickWindow* shown = load(R"(
        color: "white"
        property string content: ""
        property string query: ""
        property string underlined: ""
        readonly property var bodyStyle: DSFont.body(DSContext.ds.ink, 16)
        Text { x: 20; y: 20; width: 340; text: underlined; textFormat: Text.RichText; wrapMode: Text.Wrap
          font: bodyStyle.font; color: bodyStyle.color
          lineHeightMode: Text.FixedHeight; lineHeight: bodyStyle.lineHeightPx }
        MemoRichText { objectName: "ours"; x: 400; y: 20; width: 340; memoText: content; highlightQuery: query })",
                               760, 400);
    ASSERT_NE(shown, nullptr);
    shown->setProperty("query", c.query);
    shown->setProperty("content", c.text);
    // The same rich text with the links underlined by it, as it was.
    QString html = findItem(QStringLiteral("ours"))->property("text").toString();
    html.replace(QRegularExpression(QStringLiteral("(<a href=\"link:[^\"]*\" style=\"[^\"]*);text-decoration:none\">")),
                 QStringLiteral("\\1;text-decoration:underline;text-decoration-color:rgba(%1,%2,%3,0.55)\">")
                     .arg(accent.red())
                     .arg(accent.green())
                     .arg(accent.blue()));
    shown->setProperty("underlined", html);
    QImage picture;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      picture = shown->grabWindow().convertToFormat(QImage::Format_RGB32);
      return !runs(picture.copy(0, 0, 380, 400), underline, 8).empty();
    }));
    // Row by row, where the underline colour runs on each side: the same
    // rows, from the same place to the same place (the renderers blend the
    // pixels where a glyph's descender crosses an underline in either order).
    int compared = 0;
    for (int y = 0; y < 400; ++y) {
      int left[2] = {-1, -1}, right[2] = {-1, -1};
      int count[2] = {0, 0};
      for (int x = 0; x < 380; ++x) {
        for (int side = 0; side < 2; ++side) {
          if (distance(picture.pixel(x + 380 * side, y), underline) >= 24) continue;
          int* ends = side == 0 ? left : right;
          if (ends[0] < 0) ends[0] = x;
          ends[1] = x;
          ++count[side];
        }
      }
      if (count[0] < 8 && count[1] < 8) continue;
      compared += count[0];
      EXPECT_NEAR(left[0], right[0], 1) << "row " << y;
      EXPECT_NEAR(left[1], right[1], 1) << "row " << y;
      EXPECT_NEAR(count[0], count[1], 6 + count[0] / 10) << "row " << y;
    }
    EXPECT_GT(compared, 40);
  }
}

// The underlines lie over the text and take no click: a click on a link's
// glyphs opens it, in a text of one Text and in a piece.
TEST_F(LinkUnderlinesTest, AClickOnALinkOpensIt) {
  platform::FakeUrlOpener opener;
  providers.scope().provide<platform::UrlOpener>(&opener);
  const QString prose = QStringLiteral("Some words before www.links.org and after it. ");
  for (const QString& text : {prose, repeated(prose, 9000)}) {
    SCOPED_TRACE(text.size());
    opener.opened.clear();
    QQuickWindow* shown = load(kTexts, 390, 400);
    ASSERT_NE(shown, nullptr);
    shown->setProperty("content", text);
    std::vector<QPoint> underlines;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      underlines = runs(shown->grabWindow().convertToFormat(QImage::Format_RGB32),
                        underlineColour(DSColors::light().accent.rgb()), 24);
      return !underlines.empty();
    }));
    // Half a line above the underline: the link's glyphs.
    QTest::mouseClick(shown, Qt::LeftButton, {}, underlines.front() - QPoint(0, 8));
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("https://www.links.org")});
  }
}

// A right-click on a dot's text, on a tag, a link or plain words, belongs to
// what holds the text (a card opens its menu there); a left click on a tag
// or a link keeps its meaning and never reaches the holder. In a text of one
// Text and in a piece of a long one.
TEST_F(LinkUnderlinesTest, ARightClickOnATagOrALinkGoesToWhatHoldsTheText) {
  platform::FakeUrlOpener opener;
  providers.scope().provide<platform::UrlOpener>(&opener);
  const QString prose = QStringLiteral("#idea see www.links.org and plain words after them. ");
  for (const QString& text : {prose, repeated(prose, 9000)}) {
    SCOPED_TRACE(text.size());
    QQuickWindow* shown = load(R"(
        color: "white"
        property string content: ""
        property string clicks: ""
        function heard(what) { clicks += (clicks === "" ? "" : "|") + what }
        MouseArea {
          anchors.fill: parent
          acceptedButtons: Qt.LeftButton | Qt.RightButton
          onClicked: mouse => heard(mouse.button === Qt.RightButton ? "holder right" : "holder left")
          MemoRichText { id: whole; objectName: "whole"; x: 20; y: 20; width: parent.width - 40
            visible: content.length <= 4096; memoText: visible ? content : ""
            tagTapAction: function(key) { heard("tag " + key) } }
          PiecewiseMemoText { objectName: "pieces"; x: 20; y: 20; width: parent.width - 40
            active: !whole.visible; visible: active; memoText: active ? content : ""
            tagTapAction: function(key) { heard("tag " + key) } } })",
                               390, 400);
    ASSERT_NE(shown, nullptr);
    shown->setProperty("content", text);
    // The Text that shows the start of the dot's text: the whole text's, or
    // the first piece's.
    const std::function<QQuickItem*(QQuickItem*)> firstText = [&](QQuickItem* from) -> QQuickItem* {
      if (from->isVisible() && from->inherits("QQuickText") && from->height() > 0 &&
          from->property("text").toString().contains(QLatin1String("tag:0")))
        return from;
      for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = firstText(child)) return found;
      return nullptr;
    };
    QQuickItem* shownText = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shownText = firstText(shown->contentItem())) != nullptr; }));
    const std::optional<testing::TextSpots> spots = testing::spotsOn(shownText);
    ASSERT_TRUE(spots);
    const struct {
      const char* where;
      QPoint at;
      Qt::MouseButton button;
      QStringList clicks;
      QStringList opened;
    } cases[] = {
        {"tag", spots->tag, Qt::RightButton, {"holder right"}, {}},
        {"link", spots->link, Qt::RightButton, {"holder right"}, {}},
        {"plain words", spots->plain, Qt::RightButton, {"holder right"}, {}},
        {"tag", spots->tag, Qt::LeftButton, {"tag idea"}, {}},
        {"link", spots->link, Qt::LeftButton, {}, {"https://www.links.org"}},
        {"plain words", spots->plain, Qt::LeftButton, {"holder left"}, {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.where) + (c.button == Qt::RightButton ? " right" : " left"));
      shown->setProperty("clicks", QString());
      opener.opened.clear();
      QTest::mouseClick(shown, c.button, {}, c.at);
      EXPECT_EQ(shown->property("clicks").toString().split(QLatin1Char('|'), Qt::SkipEmptyParts), c.clicks);
      EXPECT_EQ(opener.opened, c.opened);
    }
  }
}

}  // namespace
}  // namespace velmor::app
