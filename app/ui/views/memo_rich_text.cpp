#include "ui/views/memo_rich_text.h"

#include <QDebug>
#include <QMetaObject>
#include <QScopedValueRollback>

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/unicode_text.h"
#include "base/url_pattern.h"
#include "connect/tags.h"
#include "connect/text16.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/qt_text.h"
#include "log/log.h"
#include "ui/views/memo_text_measure.h"
#include "ui/views/memo_text_pieces.h"
#include "url_opener/url_opener.h"
#include "util/system_settings_link.h"

namespace velmor::app {

namespace {

using kit::view16;

QString colorCss(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(QString::number(c.alphaF(), 'f', 3));
}

}  // namespace

std::vector<RichToken> MemoRichTextBuilder::links(const QString& text) {
  std::vector<RichToken> out;
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString input(false, view16(text).data(), static_cast<int32_t>(text.size()));
  std::unique_ptr<icu::RegexMatcher> matcher(linkPattern().matcher(input, status));
  if (U_FAILURE(status)) return out;
  while (matcher->find(status) && U_SUCCESS(status)) {
    const int start = matcher->start(status);
    const int end = matcher->end(status);
    out.push_back({start, end, RichToken::Kind::Link, text.mid(start, end - start)});
  }
  return out;
}

std::vector<RichToken> MemoRichTextBuilder::tokens(const QString& text) {
  std::vector<RichToken> out = links(text);
  for (const auto& tag : connect::Tags::parse(view16(text))) {
    out.push_back({tag.start, tag.end, RichToken::Kind::Tag, QString::fromStdU16String(tag.key)});
  }
  std::stable_sort(out.begin(), out.end(), [](const RichToken& a, const RichToken& b) { return a.start < b.start; });
  return out;
}

std::vector<std::pair<int, int>> MemoRichTextBuilder::highlights(const QString& text, const QString& query) {
  std::vector<std::pair<int, int>> out;
  const std::u16string q16 = connect::trim16(view16(query));
  if (q16.empty()) return out;
  const icu::Locale& root = icu::Locale::getRoot();

  // Lower case one code point at a time, remembering where each lowered
  // piece came from, so a match maps back onto whole characters of `text`.
  auto lowerBlocks = [&root](std::u16string_view s, std::u16string& lowered, std::vector<int>* origin) {
    std::size_t i = 0;
    while (i < s.size()) {
      const std::size_t len = (i + 1 < s.size() && U16_IS_LEAD(s[i]) && U16_IS_TRAIL(s[i + 1])) ? 2 : 1;
      icu::UnicodeString piece(false, s.data() + i, static_cast<int32_t>(len));
      icu::UnicodeString low(piece);
      low.toLower(root);
      const std::size_t before = lowered.size();
      lowered.append(reinterpret_cast<const char16_t*>(low.getBuffer()), static_cast<std::size_t>(low.length()));
      if (origin) {
        for (std::size_t k = before; k < lowered.size(); ++k) origin->push_back(k == before ? static_cast<int>(i) : -1);
      }
      i += len;
    }
    if (origin) origin->push_back(static_cast<int>(s.size()));  // the end is a boundary too
  };

  std::u16string lowText, lowQuery;
  std::vector<int> origin;  // per lowered unit: start of its character in `text`, -1 inside a piece
  lowerBlocks(view16(text), lowText, &origin);
  lowerBlocks(q16, lowQuery, nullptr);
  if (lowQuery.empty()) return out;

  std::size_t from = 0;
  while (from + lowQuery.size() <= lowText.size()) {
    const std::size_t at = lowText.find(lowQuery, from);
    if (at == std::u16string::npos) break;
    const std::size_t endAt = at + lowQuery.size();
    if (origin[at] >= 0 && origin[endAt] >= 0) {
      out.emplace_back(origin[at], origin[endAt]);
      from = endAt;
    } else {
      from = at + 1;
    }
  }
  return out;
}

std::vector<RichRun> MemoRichTextBuilder::runs(const QString& text, const std::vector<RichToken>& tokens,
                                               const QString& highlightQuery) {
  std::vector<RichRun> out;
  auto addPlain = [&](int start, int end) {
    if (end <= start) return;
    int cursor = start;
    for (const auto& [a, b] : highlights(text.mid(start, end - start), highlightQuery)) {
      if (a > 0 && start + a > cursor) out.push_back({RichRun::Kind::Plain, cursor, start + a, -1});
      out.push_back({RichRun::Kind::Highlight, start + a, start + b, -1});
      cursor = start + b;
    }
    if (cursor < end) out.push_back({RichRun::Kind::Plain, cursor, end, -1});
  };
  int cursor = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const RichToken& token = tokens[i];
    if (token.start < cursor) continue;  // overlaps an earlier run
    addPlain(cursor, token.start);
    out.push_back({token.kind == RichToken::Kind::Link ? RichRun::Kind::Link : RichRun::Kind::Tag, token.start,
                   token.end, static_cast<int>(i)});
    cursor = token.end;
  }
  addPlain(cursor, static_cast<int>(text.size()));
  return out;
}

std::optional<QUrl> MemoRichTextBuilder::linkTarget(const QString& value) {
  const QString address =
      value.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? value : QStringLiteral("https://") + value;
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return std::nullopt;
  return url;
}

MemoRichTextBuilder::Colors MemoRichTextBuilder::Colors::of(const QColor& accent, const QColor& ink) {
  QColor highlight = accent;
  highlight.setAlphaF(0.24f);
  QColor underline = accent;
  underline.setAlphaF(0.55f);
  return {accent, ink, highlight, underline};
}

QString MemoRichTextBuilder::toRichText(const QString& text, const std::vector<RichRun>& runs, const Colors& colors) {
  // The HTML reader drops a line break that begins or ends the block: one
  // more stands in for it, so an empty first or last line stays.
  QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
  if (text.startsWith(QLatin1Char('\n'))) html += QLatin1Char('\n');
  for (const RichRun& run : runs) {
    const QString piece = text.mid(run.start, run.end - run.start).toHtmlEscaped();
    switch (run.kind) {
      case RichRun::Kind::Plain:
        html += piece;
        break;
      case RichRun::Kind::Highlight:
        html += QStringLiteral("<span style=\"color:%1;font-weight:700;background-color:%2\">%3</span>")
                    .arg(colorCss(colors.ink), colorCss(colors.highlightBackground), piece);
        break;
      case RichRun::Kind::Link:
        html += QStringLiteral("<a href=\"link:%1\" style=\"color:%2;text-decoration:none\">%3</a>")
                    .arg(run.token)
                    .arg(colorCss(colors.accent), piece);
        break;
      case RichRun::Kind::Tag:
        html += QStringLiteral("<a href=\"tag:%1\" style=\"color:%2;font-weight:600;text-decoration:none\">%3</a>")
                    .arg(run.token)
                    .arg(colorCss(colors.accent), piece);
        break;
    }
  }
  if (text.endsWith(QLatin1Char('\n'))) html += QLatin1Char('\n');
  html += QStringLiteral("</div>");
  return html;
}

std::optional<MemoRichTextBuilder::Href> MemoRichTextBuilder::parseHref(const QString& href) {
  const qsizetype colon = href.indexOf(QLatin1Char(':'));
  if (colon < 0) return std::nullopt;
  bool ok = false;
  const int number = href.mid(colon + 1).toInt(&ok);
  if (!ok || number < 0) return std::nullopt;
  const QStringView kind = QStringView(href).left(colon);
  if (kind == QLatin1String("tag")) return Href{RichToken::Kind::Tag, number};
  if (kind == QLatin1String("link")) return Href{RichToken::Kind::Link, number};
  return std::nullopt;
}

TokenTap tapToken(const RichToken& token, bool tagsTappable) {
  TokenTap tap;
  if (token.kind == RichToken::Kind::Tag) {
    if (!tagsTappable) return tap;
    DSHaptics::light();
    tap.tagKey = token.value;
    return tap;
  }
  DSHaptics::light();
  tap.link = MemoRichTextBuilder::linkTarget(token.value);
  // The outcome is ignored: a link that cannot open does nothing visible.
  if (tap.link) appUrlOpener().open(tap.link->toString());
  return tap;
}

// ---- QML model ---------------------------------------------------------------

MemoRichTextModel::MemoRichTextModel(QObject* parent) : QObject(parent) {}

void MemoRichTextModel::componentComplete() {
  building_ = false;
  rebuild();
}

void MemoRichTextModel::inputChange() {
  if (building_) {
    // componentComplete builds
  } else if (!publishing_) {
    rebuild();
  } else if (!rebuildDue_) {
    // A Text that no one has given a width yet (an item its layout has not
    // placed) takes its text's width: writing the text changes the width the
    // text was measured at. Building again here would write the Text's text
    // from inside its own write, a binding loop; the text is built again for
    // the new width once this write is done.
    rebuildDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (rebuildDue_) rebuild();
        },
        Qt::QueuedConnection);
  }
  emit inputChanged();
}

void MemoRichTextModel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  inputChange();
}

void MemoRichTextModel::setHighlightQuery(const QString& query) {
  if (query == query_) return;
  query_ = query;
  inputChange();
}

void MemoRichTextModel::setAccentColor(const QColor& color) {
  if (color == accent_) return;
  accent_ = color;
  inputChange();
}

void MemoRichTextModel::setInkColor(const QColor& color) {
  if (color == ink_) return;
  ink_ = color;
  inputChange();
}

void MemoRichTextModel::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  inputChange();
}

void MemoRichTextModel::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  inputChange();
}

void MemoRichTextModel::setMaxLines(int maxLines) {
  if (maxLines == maxLines_) return;
  maxLines_ = maxLines;
  inputChange();
}

void MemoRichTextModel::setLineHeight(double lineHeight) {
  if (lineHeight == lineHeight_) return;
  lineHeight_ = lineHeight;
  inputChange();
}

QColor MemoRichTextModel::underlineColor() const {
  return MemoRichTextBuilder::Colors::of(accent_, ink_).linkUnderline;
}

void MemoRichTextModel::rebuild() {
  const MemoTextPieces::Style style{font_, width_, query_};
  // A measure that fails shows nothing of a clamped text rather than all of it.
  MemoTextLayout::Clamp clamp;
  if (maxLines_ > 0) {
    clamp = kit::guardedOr("MemoRichText", "measure", MemoTextLayout::Clamp{0, {}, 0},
                           [&] { return MemoTextLayout::clamp(text_, style, maxLines_); });
  }
  clampEnd_ = clamp.end.value_or(-1);
  // Without a limit no more than a piece is shown: a longer text (or one of
  // more paragraphs) is PiecewiseMemoText's, and comes here only while the
  // bindings that hand it over are on their way.
  if (maxLines_ <= 0) {
    const int end = MemoTextPieces::singleTextEnd(text_);
    if (end < text_.size()) clampEnd_ = end;
  }
  try {
    const bool clamped = clampEnd_ >= 0 && clampEnd_ < text_.size();
    const int shownEnd = clamped ? clampEnd_ : static_cast<int>(text_.size());
    // The runs the clamp was measured with, so the Text lays out what was
    // measured; links and tags are found whole, so a cut link still opens
    // its whole address.
    TextRuns found = clamp.measured >= shownEnd ? MemoTextPieces::runsBefore(std::move(clamp.runs), shownEnd)
                                                : MemoTextPieces::runs(text_, 0, shownEnd, query_);
    tokens_ = std::move(found.tokens);
    std::vector<RichRun> runs = std::move(found.runs);
    QString shown = text_;
    // A clamped paragraph ends in an ellipsis.
    if (clamped) {
      shown = text_.left(clampEnd_) + QChar(0x2026);
      runs.push_back({RichRun::Kind::Plain, clampEnd_, clampEnd_ + 1, -1});
    }
    rich_ = MemoRichTextBuilder::toRichText(shown, runs, MemoRichTextBuilder::Colors::of(accent_, ink_));
    underlines_.clear();
    for (const QRectF& line : MemoTextPieces::underlines(shown, runs, style, lineHeight_)) {
      underlines_.append(line);
    }
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("MemoRichText")).noquote() << "build failed:" << e.what();
    tokens_.clear();
    const QString shown = clampEnd_ >= 0 && clampEnd_ < text_.size() ? text_.left(clampEnd_) + QChar(0x2026) : text_;
    rich_ = QStringLiteral("<div style=\"white-space:pre-wrap\">") + shown.toHtmlEscaped() + QStringLiteral("</div>");
    underlines_.clear();
  }
  rebuildDue_ = false;
  publish();
}

void MemoRichTextModel::publish() {
  const QScopedValueRollback publishing(publishing_, true);
  emit richTextChanged();
}

void MemoRichTextModel::setHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (!building_) publish();
}

void MemoRichTextModel::activate(const QString& href) {
  kit::guarded("MemoRichText", "open", [&] {
    const auto named = MemoRichTextBuilder::parseHref(href);
    if (!named || named->number >= static_cast<int>(tokens_.size())) return;
    const RichToken& token = tokens_[static_cast<std::size_t>(named->number)];
    if (token.kind != named->kind) return;
    const TokenTap tap = tapToken(token, tagsTappable_);
    if (tap.tagKey) emit tagTapped(*tap.tagKey);
    if (tap.link) emit linkOpened(*tap.link);
  });
}

}  // namespace velmor::app
