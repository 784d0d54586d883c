// How a long dot's text is cut into pieces and placed line by line: each
// piece laid out alone takes the lines the whole text laid out at once has
// there, and the lines of what is not laid out yet are estimated so that
// what is shown never moves.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ds/typography.h"
#include "ui/views/memo_text_piece_layout.h"
#include "ui/views/memo_text_piece_map.h"
#include "ui/views/memo_text_pieces.h"

namespace velmor::app {
namespace {

using Style = MemoTextPieces::Style;

QFont bodyFont() { return DSFont::bodyStyle(Qt::black, 16).font(); }

// Where the lines of `html` begin as a Text with rich text and Text.Wrap lays
// it out (its document's setup), offset by `offset`.
std::vector<int> shownLineStarts(const QString& html, const Style& style, int offset) {
  QTextDocument document;
  document.setDefaultFont(style.font);
  document.setDocumentMargin(0);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  document.setDefaultTextOption(option);
  document.setHtml(html);
  document.setTextWidth(style.width);
  (void)document.size();  // lays it out
  std::vector<int> out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      out.push_back(offset + block.position() + block.layout()->lineAt(i).textStart());
    }
  }
  return out;
}

std::vector<int> shownLineStarts(const QString& text, int start, int end, const Style& style) {
  const auto colors = MemoRichTextBuilder::Colors::of(Qt::blue, Qt::black);
  return shownLineStarts(MemoTextPieces::richText(text, start, end, style, 0, colors).html, style, start);
}

QString repeatedTo(const QString& unit, int length) {
  QString out;
  while (out.size() < length) out += unit;
  return out.left(length);
}

// Prose with tags and links, in one paragraph.
QString prose(int length) {
  return repeatedTo(QStringLiteral("A long pasted text goes on, with #words and www.links.org in it; "
                                   "AVAVA office Wolf, “quoted” — and then some. "),
                    length);
}

QString chinese(int length) {
  return repeatedTo(
      QString::fromUtf8("这是一段很长的中文文字，没有空格也没有换行。「引号」（括号）日本語の文章、句読点。"), length);
}

// Every piece of `text`, each from where the last one ends.
std::vector<TextPiece> cutWhole(const QString& text, const Style& style) {
  std::vector<TextPiece> out;
  for (int at = 0; at < text.size();) {
    out.push_back(MemoTextPieces::piece(text, at, static_cast<int>(text.size()), style));
    if (out.back().next <= at) break;
    at = out.back().next;
  }
  return out;
}

// ---- cutting ---------------------------------------------------------------------------------

// Pieces shown one under the other begin and end their lines where the whole
// text does: a cut inside a paragraph lies at one of its line starts, the
// line break or white space at a cut belongs to no piece, and each piece's
// line count is that of its own layout.
TEST(MemoTextPieces, PiecesTakeTheLinesOfTheWholeText) {
  const QString paragraphs = repeatedTo(prose(700) + QStringLiteral("\n") + prose(40) + QStringLiteral("\n\n"), 14000);
  // A run of empty lines just where a piece ends.
  const QString blankAtCut = prose(4090) + QStringLiteral("\n\n\n\n") + prose(6000);
  const QString blankAfterCut = prose(5000) + QStringLiteral("\n\n") + prose(3000);
  struct Case {
    const char* name;
    QString text;
    double width;
    QString query;
  };
  const Case cases[] = {
      {"prose in one paragraph", prose(14000), 320, {}},
      {"prose, wide", prose(14000), 600, {}},
      {"Chinese without a space", chinese(14000), 358, {}},
      {"Chinese, narrow", chinese(9000), 91.5, {}},
      {"paragraphs shorter than a piece", paragraphs, 320, {}},
      {"empty lines where a piece ends", blankAtCut, 320, {}},
      {"an empty line after a cut", blankAfterCut, 320, {}},
      {"marks in bold across the cuts", prose(14000), 320, QStringLiteral("pasted text goes")},
      {"a word longer than a line", repeatedTo(QStringLiteral("abcdefghij"), 9000) + QStringLiteral(" end"), 320, {}},
      {"emoji, tabs and CRLF", repeatedTo(QString::fromUtf8("a line\twith 🙂 emoji\r\n"), 9000), 320, {}},
      {"ends in a line break", prose(6000) + QStringLiteral("\n"), 320, {}},
      // Many paragraphs: each piece holds at most a piece's share of them.
      {"empty lines", QStringLiteral("The first line") + QString(3000, QLatin1Char('\n')) + QStringLiteral("end"), 320,
       {}},
      {"short lines", repeatedTo(QStringLiteral("a short line\n\nwww.link.org #tag\n"), 9000), 320, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Style style{bodyFont(), c.width, c.query};
    const std::vector<TextPiece> pieces = cutWhole(c.text, style);
    ASSERT_GT(pieces.size(), 1U);
    std::vector<int> pieced;
    for (const TextPiece& p : pieces) {
      EXPECT_FALSE(p.stopped);
      EXPECT_LE(p.end - p.start, MemoTextPieces::kMaxPieceLength);
      EXPECT_LT(MemoTextPieces::nthBreak(c.text, p.start, p.end, MemoTextPieces::kMaxParagraphs), 0)
          << "more than a piece's paragraphs at " << p.start;
      EXPECT_LE(p.end, p.next);
      for (int i = p.end; i < p.next; ++i) EXPECT_TRUE(c.text.at(i).isSpace()) << "at " << i;
      const std::vector<int> starts = shownLineStarts(c.text, p.start, p.end, style);
      EXPECT_EQ(static_cast<int>(starts.size()), p.lines) << "piece at " << p.start;
      pieced.insert(pieced.end(), starts.begin(), starts.end());
    }
    EXPECT_EQ(pieced, shownLineStarts(c.text, 0, static_cast<int>(c.text.size()), style));
  }
}

// A line that no width breaks (characters of no width that join) is cut
// where it reaches about a piece's length, between two characters: the one
// place where pieces show a break the text does not have.
TEST(MemoTextPieces, ALineLongerThanTheLongestPieceIsCutBetweenCharacters) {
  const QString text = QString(3 * MemoTextPieces::kMaxPieceLength, QChar(0x2060)) + QString::fromUtf8("🙂");
  const Style style{bodyFont(), 320, {}};
  const std::vector<TextPiece> pieces = cutWhole(text, style);
  ASSERT_GT(pieces.size(), 2U);
  for (const TextPiece& p : pieces) {
    EXPECT_LE(p.end - p.start, MemoTextPieces::kMaxPieceLength);
    EXPECT_FALSE(text.at(p.start).isLowSurrogate());
  }
  EXPECT_TRUE(pieces.front().stopped);
}

// A piece told to stop where a stretch laid out earlier begins says whether
// its layout begins a line there.
TEST(MemoTextPieces, APieceStoppedInsideAParagraphSaysWhetherItMeetsALine) {
  const QString text = prose(6000);
  const Style style{bodyFont(), 320, {}};
  const std::vector<int> starts = shownLineStarts(text, 0, static_cast<int>(text.size()), style);
  const int onLine = *std::find_if(starts.begin(), starts.end(), [](int s) { return s > 2000; });
  const TextPiece meets = MemoTextPieces::piece(text, 0, onLine, style);
  EXPECT_FALSE(meets.stopped);
  EXPECT_EQ(meets.next, onLine);
  EXPECT_EQ(meets.lines, std::count_if(starts.begin(), starts.end(), [&](int s) { return s < onLine; }));
  const TextPiece misses = MemoTextPieces::piece(text, 0, onLine + 3, style);
  EXPECT_TRUE(misses.stopped);
  EXPECT_EQ(misses.end, onLine + 3);
}

// In a paragraph too long to lay out from its own start, a stretch begun
// near where it is needed and one laid down to it from about a piece above
// meet at a line start: prose has joined the paragraph's own lines within a
// few lines, Chinese (as many characters on every line) is met by moving the
// start above.
TEST(MemoTextPieces, AStretchFromAbovePlainlyMeetsOneBegunInsideALongParagraph) {
  for (const QString& text : {prose(120000), chinese(120000)}) {
    for (const double width : {320.0, 600.0}) {
      const Style style{bodyFont(), width, {}};
      for (const int pos : {40000, 77777, 100001}) {
        SCOPED_TRACE(testing::Message() << width << " " << pos);
        const int begun = MemoTextPieces::lineStartNear(text, pos, 0, style);
        EXPECT_LE(begun, pos);
        EXPECT_GT(begun, pos - MemoTextPieces::kLookback);
        const int from = MemoTextPieces::startReaching(text, begun, 0, style);
        EXPECT_LT(from, begun);
        EXPECT_GT(from, begun - 3 * MemoTextPieces::kPieceLength);
        TextPiece last;
        for (int at = from; at < begun; at = last.next) last = MemoTextPieces::piece(text, at, begun, style);
        EXPECT_FALSE(last.stopped) << "a short line where the stretches meet";
      }
    }
  }
}

// Links, tags and marks across a piece's edges are found whole and shown in
// both pieces; a tap on either half names the whole.
TEST(MemoTextPieces, LinksTagsAndMarksAcrossAnEdgeAreFoundWhole) {
  const QString text = QStringLiteral("see www.example.org/page and #gardening today, a pasted text here");
  const int inLink = text.indexOf(QStringLiteral("example"));
  const int inTag = text.indexOf(QStringLiteral("arden"));
  const int inMark = text.indexOf(QStringLiteral("sted"));
  const TextRuns afterLink = MemoTextPieces::runs(text, inLink, static_cast<int>(text.size()), {});
  ASSERT_FALSE(afterLink.runs.empty());
  EXPECT_EQ(afterLink.runs.front().kind, RichRun::Kind::Link);
  EXPECT_EQ(afterLink.runs.front().start, inLink);
  EXPECT_EQ(afterLink.tokens.front().value, QStringLiteral("www.example.org/page"));
  const TextRuns beforeTag = MemoTextPieces::runs(text, 0, inTag, {});
  EXPECT_EQ(beforeTag.runs.back().kind, RichRun::Kind::Tag);
  EXPECT_EQ(beforeTag.runs.back().end, inTag);
  EXPECT_EQ(beforeTag.tokens.back().value, QStringLiteral("gardening"));
  const QString query = QStringLiteral("pasted text");
  const TextRuns first = MemoTextPieces::runs(text, 0, inMark, query);
  const TextRuns second = MemoTextPieces::runs(text, inMark, static_cast<int>(text.size()), query);
  EXPECT_EQ(first.runs.back().kind, RichRun::Kind::Highlight);
  EXPECT_EQ(first.runs.back().start, text.indexOf(query));
  EXPECT_EQ(second.runs.front().kind, RichRun::Kind::Highlight);
  EXPECT_EQ(second.runs.front().end, text.indexOf(query) + query.size());
}

// A piece that begins inside a paragraph is shown in the paragraph's
// direction even when its first strong character says otherwise.
TEST(MemoTextPieces, APieceInsideAParagraphKeepsTheParagraphsDirection) {
  const QString hebrew = QString::fromUtf8("שלום עולם ");
  const QString arabic = QString::fromUtf8("مرحبا بالعالم ");
  const Style style{bodyFont(), 320, {}};
  const auto colors = MemoRichTextBuilder::Colors::of(Qt::blue, Qt::black);
  struct Case {
    const char* name;
    QString text;
    Qt::LayoutDirection direction;
  };
  const Case cases[] = {
      {"English with Hebrew words", repeatedTo(QStringLiteral("English words and more of them ") + hebrew, 9000),
       Qt::LeftToRight},
      {"Arabic with English words", repeatedTo(arabic + QStringLiteral("English "), 9000), Qt::RightToLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int checked = 0;
    // Cut at every line start of the first few hundred lines: some pieces
    // begin with a word of the other direction.
    const std::vector<int> starts = shownLineStarts(c.text, 0, 3000, style);
    for (const int start : starts) {
      if (start == 0) continue;
      const MemoTextPieces::Rich rich = MemoTextPieces::richText(c.text, start, start + 400, style, 0, colors);
      QTextDocument document;
      document.setHtml(rich.html);
      EXPECT_EQ(document.firstBlock().textDirection(), c.direction) << "piece at " << start;
      ++checked;
    }
    EXPECT_GT(checked, 10);
  }
}

// A piece that begins or ends with a line break shows the empty line it
// makes: the HTML reader would drop one.
TEST(MemoRichText, ALineBreakAtTheStartOrEndShowsAnEmptyLine) {
  const auto colors = MemoRichTextBuilder::Colors::of(Qt::blue, Qt::black);
  for (const QString& text : {QStringLiteral("\nabc"), QStringLiteral("abc\n"), QStringLiteral("\n"),
                              QStringLiteral("\n\n#tag\n\n"), QStringLiteral("x")}) {
    SCOPED_TRACE(text.toStdString());
    const auto runs = MemoRichTextBuilder::runs(text, MemoRichTextBuilder::tokens(text), {});
    QTextDocument document;
    document.setHtml(MemoRichTextBuilder::toRichText(text, runs, colors));
    EXPECT_EQ(document.blockCount(), text.count(QLatin1Char('\n')) + 1);
    EXPECT_EQ(document.toPlainText(), text);
  }
}

// ---- placing -------------------------------------------------------------------------------

// A text laid out on a grid: every line `perLine` code units from where its
// stretch began (a paragraph's start, or where a stretch began inside a
// paragraph), as a monospace font would lay it out. Its estimate is `scale`
// times the truth; a stretch begun inside a paragraph begins `skew` units
// before where it is asked for (off the grid of any other).
class GridSource : public PieceSource {
 public:
  GridSource(QString text, int perLine, double scale = 1.0)
      : text_(std::move(text)), perLine_(perLine), scale_(scale) {}
  int skew = 0;
  int laid = 0;

  int length() const override { return static_cast<int>(text_.size()); }
  TextPiece piece(int start, int limit) override {
    ++laid;
    const auto known = origin_.find(start);
    const int origin = known != origin_.end() ? known->second : start;
    TextPiece p{start, start, start, 0, false};
    if (limit <= start) return p;
    const int target = start + MemoTextPieces::kPieceLength;
    if (limit <= target) {
      const bool lineBreak = limit < length() && text_.at(limit - 1) == '\n';
      p.end = lineBreak ? limit - 1 : limit;
      p.next = limit;
      const int grid = std::max(origin, paragraphOf(limit));
      p.stopped = !lineBreak && limit < length() && (limit - grid) % perLine_ != 0;
    } else {
      const int lineBreak = static_cast<int>(QStringView(text_).mid(start, target - start + 1).lastIndexOf('\n'));
      p.end = lineBreak >= 0 ? start + lineBreak : target - (target - origin) % perLine_;
      p.next = lineBreak >= 0 ? p.end + 1 : p.end;
    }
    for (int from = start; from <= p.end;) {
      const int found = static_cast<int>(text_.indexOf('\n', from));
      const int stop = found < 0 || found > p.end ? p.end : found;
      p.lines += std::max(1, (stop - from + perLine_ - 1) / perLine_);
      from = stop + 1;
    }
    origin_[p.next] = p.next == p.end ? origin : p.next;
    return p;
  }
  int paragraphStart(int pos, int lowest) const override {
    const int own = paragraphOf(pos - 1);
    return own >= lowest ? own : -1;
  }
  bool endsLine(int pos) const override { return pos >= length() || pos == 0 || text_.at(pos - 1) == '\n'; }
  int lineStartNear(int pos, int lowest) override { return std::max(lowest, pos - skew); }
  int startReaching(int pos, int lowest) override {
    // On the grid of the stretch that begins at `pos`, about a piece before it.
    const int from = std::max(lowest, pos - MemoTextPieces::kPieceLength);
    const int own = paragraphOf(pos - 1);
    if (own > from || from == lowest) return std::max(own, from);
    const int start = pos - (pos - from) / perLine_ * perLine_;
    origin_[start] = start;
    return start;
  }
  qint64 estimatedLines(int start, int end) override {
    return end <= start ? 0 : std::max<qint64>(1, std::llround((end - start) * scale_ / perLine_));
  }

 private:
  int paragraphOf(int pos) const { return pos <= 0 ? 0 : static_cast<int>(text_.lastIndexOf('\n', pos - 1)) + 1; }

  QString text_;
  int perLine_;
  double scale_;
  std::map<int, int> origin_;  // a piece's start: where its grid begins
};

// The placed pieces are in order, never overlap and lie within the total.
void expectConsistent(const MemoTextPieceMap& map) {
  qint64 line = 0;
  int pos = 0;
  for (const auto& p : map.pieces()) {
    EXPECT_GE(p.line, line);
    EXPECT_GE(p.start, pos);
    line = p.line + p.lines;
    pos = p.next;
  }
  EXPECT_LE(line, map.lineCount());
}

// Read from the top down to the end, a screen at a time: what is shown
// never moves; the total holds while the estimate leaves room (it grows,
// below what is shown, where it does not) and is the lines' sum at the end.
TEST(MemoTextPieceMap, ReadingDownKeepsTheShownLinesAndTheTotalUntilTheEnd) {
  for (const double scale : {1.0, 0.8, 1.3}) {
    SCOPED_TRACE(scale);
    GridSource source(prose(60000), 40, scale);
    MemoTextPieceMap map(&source);
    const qint64 total = map.lineCount();
    qint64 top = 0;
    for (int screen = 0; screen < 400 && top < map.lineCount(); ++screen, top += 30) {
      const auto moved = map.lay(top - 30, top + 60, top, top + 30, 12);
      expectConsistent(map);
      EXPECT_EQ(moved.anchor, 0);
      ASSERT_GE(map.pieceAt(top), 0);
      if (scale >= 1.0 && map.pieces().back().next < source.length()) {
        EXPECT_EQ(map.lineCount(), total);
      }
    }
    EXPECT_EQ(map.pieces().back().next, source.length());
    EXPECT_EQ(map.lineCount(), map.pieces().back().line + map.pieces().back().lines);
    EXPECT_EQ(map.lineCount(), (60000 + 39) / 40);
  }
}

// A jump lays out only where it lands; the bottom of the text ends exactly at
// the total; scrolling up from there keeps the shown lines still, and every
// stretch joins the one below it at a line start.
TEST(MemoTextPieceMap, AJumpLaysOutWhereItLandsAndScrollingUpKeepsItStill) {
  for (const double scale : {1.0, 0.7, 1.4}) {
    SCOPED_TRACE(scale);
    QString text;
    while (text.size() < 200000) text += prose(900) + QStringLiteral("\n");
    GridSource source(text, 40, scale);
    MemoTextPieceMap map(&source);
    const qint64 total = map.lineCount();

    const qint64 middle = total / 2;
    map.lay(middle - 30, middle + 60, middle, middle + 30, 12);
    expectConsistent(map);
    EXPECT_GE(map.pieceAt(middle), 0);
    EXPECT_LE(source.laid, 4) << "laid out far from where it landed";
    EXPECT_EQ(map.lineCount(), total);

    const qint64 end = map.lineCount();
    map.lay(end - 60, end, end - 30, end, 12);
    expectConsistent(map);
    EXPECT_EQ(map.pieces().back().next, source.length());
    EXPECT_EQ(map.pieces().back().line + map.pieces().back().lines, map.lineCount());

    qint64 top = map.lineCount() - 30;
    for (int step = 0; step < 300 && top > 0; ++step) {
      const int shown = map.pieceAt(top);
      ASSERT_GE(shown, 0);
      const int start = map.pieces()[static_cast<std::size_t>(shown)].start;
      const qint64 line = map.pieces()[static_cast<std::size_t>(shown)].line;
      const auto moved = map.lay(top - 30, top + 60, top, top + 30, 12);
      expectConsistent(map);
      // The shown piece moved by what lay() says, and nowhere else.
      const int now = map.pieceAt(top + moved.anchor);
      ASSERT_GE(now, 0);
      EXPECT_EQ(map.pieces()[static_cast<std::size_t>(now)].start, start);
      EXPECT_EQ(map.pieces()[static_cast<std::size_t>(now)].line, line + moved.anchor);
      top += moved.anchor - 20;
    }
    for (std::size_t i = 1; i < map.pieces().size(); ++i) {
      EXPECT_EQ(map.pieces()[i].start, map.pieces()[i - 1].next);
      EXPECT_FALSE(map.pieces()[i].stopped);
    }
  }
}

// In one paragraph too long to lay out from its start, a jump begins a
// stretch at a line start of its own; a stretch laid down from above that
// reaches it joins it: what of it is out of sight is laid out again as its
// continuation, so no short line shows where they meet.
TEST(MemoTextPieceMap, AStretchFromAboveJoinsOneBegunInsideAParagraph) {
  GridSource source(prose(400000), 40);
  source.skew = 7;
  MemoTextPieceMap map(&source);
  const qint64 landing = map.lineCount() / 2;
  map.lay(landing - 30, landing + 60, landing, landing + 30, 12);
  const int below = map.pieceAt(landing);
  ASSERT_GE(below, 0);
  const int begun = map.pieces()[static_cast<std::size_t>(below)].start;

  // The reader comes down from a little above, with the stretch out of sight.
  const qint64 from = map.pieces()[static_cast<std::size_t>(below)].line - 400;
  map.lay(from - 30, from + 60, from, from + 30, 12);
  for (qint64 top = from; top < landing + 200; top += 30) map.lay(top - 30, top + 60, top, top + 30, 12);
  expectConsistent(map);
  for (std::size_t i = 1; i < map.pieces().size(); ++i) {
    if (map.pieces()[i].start != map.pieces()[i - 1].next) continue;
    EXPECT_FALSE(map.pieces()[i - 1].stopped) << "a short line at " << map.pieces()[i].start;
  }
  EXPECT_TRUE(std::none_of(map.pieces().begin(), map.pieces().end(), [&](const auto& p) { return p.start == begun; }))
      << "the stretch begun inside the paragraph was kept";
}

// ---- the estimate --------------------------------------------------------------------------

// The estimate of a text's lines is near the truth for prose and for Chinese
// (twice as wide a character), and learns from the pieces laid out.
TEST(MemoTextPieceLayout, TheEstimateIsNearTheLinesOfProseAndChinese) {
  for (const QString& text : {prose(60000), chinese(40000), repeatedTo(prose(120) + QStringLiteral("\n\n"), 60000)}) {
    const Style style{bodyFont(), 358, {}};
    MemoTextPieceLayout layout(text, style);
    const qint64 first = layout.estimatedLines(0, static_cast<int>(text.size()));
    qint64 lines = 0;
    for (const TextPiece& p : cutWhole(text, style)) lines += p.lines;
    EXPECT_NEAR(static_cast<double>(first) / static_cast<double>(lines), 1.0, 0.25);
    for (int at = 0, n = 0; n < 3; ++n) at = layout.piece(at, static_cast<int>(text.size())).next;
    const qint64 learnt = layout.estimatedLines(0, static_cast<int>(text.size()));
    EXPECT_NEAR(static_cast<double>(learnt) / static_cast<double>(lines), 1.0, 0.08);
  }
}

}  // namespace
}  // namespace velmor::app
