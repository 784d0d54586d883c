#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "app_env.h"
#include "ds/tokens.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "share/share_options.h"
#include "state/store_providers.h"
#include "task_wait.h"
#include "ui/share/share_composer_controller.h"
#include "ui/share/share_exporter.h"
#include "util/date_format_qml.h"
#include "views_test_support.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using velmor::testing::await;
using velmor::testing::waitUntil;

// The texts a card must hold inside its text box, whatever their length,
// shape or script.
struct CardText {
  const char* name;
  QString text;
  std::optional<bool> cut;  // cut with an ellipsis on every card, on none, or on some
};

std::vector<CardText> cardTexts() {
  QString lines;
  for (int i = 1; i <= 30; ++i) lines += QStringLiteral("Item %1\n").arg(i);
  QString prose;
  while (prose.size() < 2000) prose += QStringLiteral("Most ideas arrive half-formed and wait for the rest. ");
  QString word;
  while (word.size() < 400) word += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
  const QString chinese =
      QStringLiteral("大多数想法出现时只有一半，先把它们写下来，另一半会在一个月后重读时出现。").repeated(5);
  const QString japanese =
      QStringLiteral("ほとんどのアイデアは半分の形でやって来る。書き留めておけば、読み返したときに残りが現れる。")
          .repeated(4);
  return {{"one word", QStringLiteral("Serendipity"), false},
          {"30 short lines", lines.trimmed(), true},
          {"2,000 characters", prose.left(2000).trimmed(), true},
          {"one 400-character word", word.left(400), std::nullopt},
          {"Chinese", chinese, std::nullopt},
          {"Japanese", japanese, std::nullopt}};
}

struct Variant {
  const char* name;
  bool date, tags, annotations, watermark;
};
constexpr Variant kFull{"date, tags, annotations, watermark", true, true, true, true};
constexpr Variant kNoWatermark{"date, tags, annotations", true, true, true, false};
constexpr Variant kBare{"text alone", false, false, false, false};

QColor over(QColor top, QColor below) {
  const double a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                          float(top.greenF() * a + below.greenF() * (1 - a)),
                          float(top.blueF() * a + below.blueF() * (1 - a)));
}

// A card of the composer, exported as the user's image.
class ExportedShareCard : public testing::ViewsQmlTest {
 protected:
  // The card as the exporter's PNG.
  QImage exported() {
    const QByteArray png =
        await(ShareExporter::instance().capturePng(card, QSizeF(composer->cardWidth(), composer->cardHeight())));
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
  }

  // The card rendered at the same size, without the PNG's round trip.
  QImage grabbed() {
    const QSharedPointer<QQuickItemGrabResult> grab = card->grabToImage(QSize(1080, int(composer->cardHeight() * 3)));
    if (!grab) return {};
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(10000)) return {};
    return grab->image().convertToFormat(QImage::Format_ARGB32);
  }

  // An item's rectangle in the exported image's pixels.
  QRectF pixels(QQuickItem* item) const { return pixels(item, QRectF(0, 0, item->width(), item->height())); }
  QRectF pixels(QQuickItem* item, const QRectF& local) const {
    const QRectF r = item->mapRectToItem(card, local);
    const double k = ShareExporter::kPixelRatio;
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
  }

  void touch(const QString& name) {
    QQuickItem* control = findItem(name);
    ASSERT_TRUE(control) << name.toStdString();
    QTest::mouseMove(window.get(), testing::centreOf(control));
    testing::tap(window.get(), control);
  }

  ShareComposerController* composer = nullptr;
  QQuickItem* card = nullptr;
};

class ShareCardTextRenderTest : public ExportedShareCard {
 protected:
  // Taps the composer's chips and swatch until the card has these options.
  void choose(int ratio, share::ShareTemplate templ, const Variant& v) {
    if (composer->ratioIndex() != ratio) touch(QStringLiteral("shareRatio_%1").arg(ratio));
    if (composer->templateIndex() != int(templ)) {
      touch(QStringLiteral("shareSwatch_") + QString::fromLatin1(share::nameOf(templ)));
    }
    if (composer->showDate() != v.date) touch(QStringLiteral("shareOptionDate"));
    if (composer->showTags() != v.tags) touch(QStringLiteral("shareOptionTags"));
    if (composer->showAnnotations() != v.annotations) touch(QStringLiteral("shareOptionAnnotations"));
    if (composer->showWatermark() != v.watermark) touch(QStringLiteral("shareOptionWatermark"));
    EXPECT_EQ(composer->ratioIndex(), ratio);
    EXPECT_EQ(composer->templateIndex(), int(templ));
    EXPECT_EQ(composer->showDate(), v.date);
    EXPECT_EQ(composer->showTags(), v.tags);
    EXPECT_EQ(composer->showAnnotations(), v.annotations);
    EXPECT_EQ(composer->showWatermark(), v.watermark);
  }
};

TEST_F(ShareCardTextRenderTest, TextStaysInItsBoxAndTheDividerHasItsColour) {
  testing::AppDataEnv data;
  ScopedProviderScope scope;
  MemoStore& store = data.open();
  // Each text as a dot with two tags and two annotations, all on the same
  // days, so everything but the text is the same on every card.
  const std::vector<CardText> texts = cardTexts();
  std::vector<std::string> ids;
  for (const CardText& t : texts) {
    const Memo root = store.add(kit::utf8(t.text) + "\n#idea #card", "app");
    data.clock.advanceSeconds(86400 * 3);
    store.annotate(root.id(), "Still true: the second half arrived in the shower, as it always does.");
    data.clock.advanceSeconds(86400 * 3);
    store.annotate(root.id(), "And a third part a week later.");
    data.clock.advanceSeconds(-86400 * 6);  // every card shows the same date and labels
    ids.push_back(root.id());
  }
  auto& active = scope.scope().get<ActiveMemosProvider>();
  ASSERT_TRUE(waitUntil([&] { return active.hasValue() && active.value().size() == 3 * texts.size(); }));

  // Wide enough for every chip to show.
  ASSERT_TRUE(load("ShareComposerPage { anchors.fill: parent }", 1000, 900));
  auto* page = find<QQuickItem>("shareComposerPage");
  ASSERT_TRUE(page);
  composer = page->findChild<ShareComposerController*>();
  card = findItem("memoShareCard");
  ASSERT_TRUE(composer && card);

  const QString shots = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR", QDir::temp().filePath("velmor-share-cards"));
  QDir().mkpath(shots);

  // Every text on every ratio; on each ratio the texts go round the five
  // templates, each template with one set of options, so that every ratio
  // meets every template and the brand templates show their divider.
  const Variant variants[] = {kFull, kNoWatermark, kBare};
  struct Render {
    int ratio, templ, text;
    Variant variant;
  };
  std::vector<Render> renders;
  for (int r = 0; r < 3; ++r) {
    for (int x = 0; x < int(texts.size()); ++x) {
      const int t = (x + r) % 5;
      renders.push_back({r, t, x, variants[(r + t) % 3]});
    }
  }

  // The card without its text, per ratio, template and options: what
  // differs with the text shown is the text.
  std::map<std::pair<int, int>, QImage> bare;
  for (const Render& render : renders) {
    const CardText& text = texts[size_t(render.text)];
    const auto templ = share::kAllTemplates[size_t(render.templ)];
    SCOPED_TRACE(std::string(text.name) + ", " + std::string(share::labelOf(share::kAllRatios[size_t(render.ratio)])) +
                 ", " + std::string(share::nameOf(templ)) + ", " + render.variant.name);
    page->setProperty("memoId", QString::fromStdString(ids[size_t(render.text)]));
    ASSERT_TRUE(waitUntil([&] { return composer->annotationsAvailable(); }));
    choose(render.ratio, templ, render.variant);

    auto* textItem = findItem("memoShareCardText");
    auto* box = findItem("memoShareCardTextBox");
    ASSERT_TRUE(textItem && box);
    const QImage image = exported();
    ASSERT_EQ(image.size(), QSize(1080, int(composer->cardHeight() * 3)));
    const auto key = std::make_pair(render.ratio, render.templ);
    if (!bare.count(key)) {
      textItem->setOpacity(0);
      bare[key] = grabbed();
      textItem->setOpacity(1);
    }
    const QImage& without = bare[key];

    // Every pixel the text changes lies in the text's box (a pixel of
    // rounding either way).
    const QRectF allowed = pixels(box).adjusted(-1, -1, 1, 1);
    QRect drawn;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (a[x] == b[x]) continue;
        drawn |= QRect(x, y, 1, 1);
        if (!allowed.contains(QPointF(x + 0.5, y + 0.5))) ++outside;
      }
    }
    EXPECT_FALSE(drawn.isEmpty()) << "no text drawn";
    EXPECT_EQ(outside, 0) << "text drawn over " << drawn.top() << "–" << drawn.bottom() << " (x " << drawn.left() << "–"
                          << drawn.right() << "), box " << allowed.top() << "–" << allowed.bottom() << " (x "
                          << allowed.left() << "–" << allowed.right() << ")";
    // A text too long for the card ends on its last fitting line, with an
    // ellipsis.
    const bool truncated = textItem->property("truncated").toBool();
    if (text.cut) {
      EXPECT_EQ(truncated, *text.cut);
    }
    if (truncated) {
      const double line = textItem->property("lineHeight").toDouble();
      EXPECT_GT(textItem->height() + line, box->height() + 0.5) << "a line short of the box's end";
    }

    // The divider above the annotations: the footer colour at 0.35 over the card.
    if (render.variant.annotations) {
      auto* divider = findItem("memoShareCardDivider");
      ASSERT_TRUE(divider);
      const auto colors = share::colorsOf(templ);
      const QColor cardColor = QColor::fromRgba(colors.card);
      QColor footer = QColor::fromRgba(colors.footer);
      footer.setAlphaF(0.35f);
      const QColor expected = over(footer, cardColor);
      const QRectF line = pixels(divider);
      const int x = int(line.center().x());
      // The row of the hairline that differs most from the card.
      const auto distance = [&](const QColor& c) {
        return std::abs(c.red() - cardColor.red()) + std::abs(c.green() - cardColor.green()) +
               std::abs(c.blue() - cardColor.blue());
      };
      QColor found = cardColor;
      for (int y = int(line.top()) - 1; y <= int(line.bottom()) + 1; ++y) {
        const QColor c = image.pixelColor(x, y);
        if (distance(c) > distance(found)) found = c;
      }
      EXPECT_NEAR(found.red(), expected.red(), 2)
          << "divider " << found.name().toStdString() << ", expected " << expected.name().toStdString();
      EXPECT_NEAR(found.green(), expected.green(), 2);
      EXPECT_NEAR(found.blue(), expected.blue(), 2);
    }

    // The 30 lines on each ratio, for a look.
    if (render.text == 1) {
      const QString ratio = QString::fromLatin1(share::nameOf(share::kAllRatios[size_t(render.ratio)]));
      EXPECT_TRUE(image.save(QDir(shots).filePath(QStringLiteral("memo_card_30_lines_%1.png").arg(ratio))));
    }
  }
}

// The heatmap card's legend shows the grid's own colours: each square, in the
// exported image, is the colour of the grid's cells of that level, in both
// palettes and on every ratio.
TEST_F(ExportedShareCard, TheHeatmapLegendShowsTheColoursOfTheGridsLevels) {
  testing::AppDataEnv data;
  ScopedProviderScope scope;
  Clock clock = data.clock.clock();
  scope.scope().provide<Clock>(&clock);
  MemoStore& store = data.open();
  // Days of one, two, three and four dots in the weeks shown: every level.
  for (int level = 1; level <= 4; ++level) {
    data.clock.advanceDays(-7 * level);
    for (int i = 0; i < level; ++i) store.add("dot", "app");
    data.clock.advanceDays(7 * level);
  }
  auto& active = scope.scope().get<ActiveMemosProvider>();
  ASSERT_TRUE(waitUntil([&] { return active.hasValue() && active.value().size() == 10; }));

  ASSERT_TRUE(load("ShareComposerPage { anchors.fill: parent; kind: \"heatmap\" }", 1000, 900));
  composer = find<QQuickItem>("shareComposerPage")->findChild<ShareComposerController*>();
  card = findItem("heatmapShareCard");
  ASSERT_TRUE(composer && card);

  for (const bool dark : {false, true}) {
    touch(dark ? QStringLiteral("shareThemeDark") : QStringLiteral("shareThemeLight"));
    ASSERT_EQ(composer->darkDataCard(), dark);
    const DSColors palette = dark ? DSColors::dark() : DSColors::light();
    for (int ratio = 0; ratio < 3; ++ratio) {
      SCOPED_TRACE(std::string(dark ? "dark, " : "light, ") + "ratio " + std::to_string(ratio));
      touch(QStringLiteral("shareRatio_%1").arg(ratio));
      ASSERT_EQ(composer->ratioIndex(), ratio);
      const QImage image = exported();
      ASSERT_FALSE(image.isNull());

      // The centre of one cell of each level in the grid.
      QQuickItem* grid = findItem("heatmapShareGrid");
      ASSERT_TRUE(grid);
      const double cell = grid->property("cell").toDouble();
      const double step = grid->property("step").toDouble();
      std::map<int, QPoint> cellOf;
      const QVariantList weeks = composer->dataCard().value("weeks").toList();
      for (int w = 0; w < weeks.size(); ++w) {
        const QVariantList days = weeks[w].toList();
        for (int d = 0; d < days.size(); ++d) {
          const int level = days[d].toInt();
          if (level >= 0 && !cellOf.count(level)) {
            cellOf[level] = pixels(grid, QRectF(w * step, d * (cell + 2.5), cell, cell)).center().toPoint();
          }
        }
      }
      ASSERT_EQ(cellOf.size(), 5u) << "every level in the grid";

      // The legend's five squares, left to right.
      QQuickItem* legend = findItem("heatmapShareLegend");
      ASSERT_TRUE(legend);
      QList<QQuickItem*> squares;
      for (QQuickItem* item : legend->childItems()) {
        if (item->width() == 8 && item->height() == 8) squares << item;
      }
      std::sort(squares.begin(), squares.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
      ASSERT_EQ(squares.size(), 5);
      // The same squares in the preview on screen.
      const QImage preview = window->grabWindow();
      const auto onScreen = [&](QQuickItem* item) {
        return preview.pixelColor(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
      };

      for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const QColor expected = over(palette.heatLevels[size_t(level)], palette.background);
        const std::pair<const char*, QColor> seen[] = {
            {"grid", image.pixelColor(cellOf[level])},
            {"legend", image.pixelColor(pixels(squares[level]).center().toPoint())},
            {"legend in the preview", onScreen(squares[level])}};
        for (const auto& [where, colour] : seen) {
          SCOPED_TRACE(where);
          EXPECT_NEAR(colour.red(), expected.red(), 2)
              << colour.name().toStdString() << ", expected " << expected.name().toStdString();
          EXPECT_NEAR(colour.green(), expected.green(), 2);
          EXPECT_NEAR(colour.blue(), expected.blue(), 2);
        }
      }
    }
  }
}

// The ink of a share card's footer: the pixels that differ from the card,
// cut to their bounding box.
struct Ink {
  QRect box;
  std::vector<bool> mask;  // row by row, box.width() wide
  bool at(int x, int y) const { return mask[size_t(y * box.width() + x)]; }
};

Ink inkIn(const QImage& image, const QRect& area, const QColor& card) {
  const auto isInk = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - card.red()) + std::abs(c.green() - card.green()) + std::abs(c.blue() - card.blue()) > 60;
  };
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (isInk(x, y)) ink.box |= QRect(x, y, 1, 1);
    }
  }
  for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
    for (int x = ink.box.left(); x <= ink.box.right(); ++x) ink.mask.push_back(isInk(x, y));
  }
  return ink;
}

// The Chinese cards' wordmark shows the mark and the app's name as the
// footer of every other language draws them: the same ink, letter by letter.
TEST_F(ExportedShareCard, TheChineseWordmarkShowsTheMarkAndTheNameAsTheOtherFooterDoes) {
  testing::AppDataEnv data;
  ScopedProviderScope scope;
  data.open();
  auto& active = scope.scope().get<ActiveMemosProvider>();
  ASSERT_TRUE(waitUntil([&] { return active.hasValue(); }));
  ASSERT_TRUE(load("ShareComposerPage { anchors.fill: parent; kind: \"heatmap\" }", 1000, 900));
  composer = find<QQuickItem>("shareComposerPage")->findChild<ShareComposerController*>();
  card = findItem("heatmapShareCard");
  ASSERT_TRUE(composer && card);
  const QColor surface = DSColors::light().surface;

  auto footerInk = [&](const QString& locale) {
    scope.scope().get<DateFormat>().setLocale(locale);
    const bool wordmark = locale.startsWith(QLatin1String("zh"));
    EXPECT_TRUE(waitUntil([&] { return composer->dataCard().value("footerIsWordmark").toBool() == wordmark; }));
    QQuickItem* footer = findItem("shareBrandFooter");
    EXPECT_TRUE(footer);
    if (!footer) return Ink{};
    EXPECT_TRUE(waitUntil([&] { return footer->property("wordmark").toBool() == wordmark; }));
    return inkIn(exported(), pixels(footer).toAlignedRect().adjusted(-3, -3, 3, 3), surface);
  };
  const Ink latin = footerInk(QStringLiteral("en"));
  ASSERT_GT(latin.box.width(), 150) << "the mark and the name, 3 pixels per point";

  for (const char* locale : {"zh", "zh_Hant"}) {
    SCOPED_TRACE(locale);
    const Ink chinese = footerInk(QString::fromLatin1(locale));
    EXPECT_NEAR(chinese.box.width(), latin.box.width(), 3) << "as wide as the mark and the name";
    EXPECT_NEAR(chinese.box.height(), latin.box.height(), 3);
    // Laid over each other from their top left corners, the two footers'
    // ink is mostly the same.
    int both = 0, either = 0;
    for (int y = 0; y < std::max(chinese.box.height(), latin.box.height()); ++y) {
      for (int x = 0; x < std::max(chinese.box.width(), latin.box.width()); ++x) {
        const bool a = x < chinese.box.width() && y < chinese.box.height() && chinese.at(x, y);
        const bool b = x < latin.box.width() && y < latin.box.height() && latin.at(x, y);
        both += a && b;
        either += a || b;
      }
    }
    EXPECT_GT(double(both) / std::max(either, 1), 0.7) << both << " of " << either << " ink pixels shared";
  }
}

}  // namespace
}  // namespace velmor::app
