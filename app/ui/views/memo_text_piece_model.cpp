#include "ui/views/memo_text_piece_model.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "kit/guard.h"
#include "ui/views/scroll_anchor.h"

namespace velmor::app {

MemoTextPieceModel::MemoTextPieceModel(QObject* parent) : QAbstractListModel(parent) {}

MemoTextPieceModel::~MemoTextPieceModel() = default;

void MemoTextPieceModel::componentComplete() {
  building_ = false;
  relayout(false);
}

void MemoTextPieceModel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  split_ = MemoTextPieces::singleTextEnd(text_) < text_.size();
  emit textChanged();
  relayout(false);
}

void MemoTextPieceModel::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  emit inputChanged();
  relayout(false);
}

void MemoTextPieceModel::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  emit inputChanged();
  relayout(true);
}

void MemoTextPieceModel::setLineHeight(double lineHeight) {
  if (lineHeight == lineHeight_) return;
  lineHeight_ = lineHeight;
  emit inputChanged();
  relayout(true);
}

void MemoTextPieceModel::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  emit inputChanged();
  relayout(true);
}

void MemoTextPieceModel::setHighlightQuery(const QString& query) {
  if (query == query_) return;
  query_ = query;
  emit inputChanged();
  relayout(true);
}

void MemoTextPieceModel::setAccentColor(const QColor& color) {
  if (color == accent_) return;
  accent_ = color;
  emit inputChanged();
  rebuildRichText();
}

void MemoTextPieceModel::setInkColor(const QColor& color) {
  if (color == ink_) return;
  ink_ = color;
  emit inputChanged();
  rebuildRichText();
}

void MemoTextPieceModel::setView(QQuickItem* view) {
  if (view == view_) return;
  if (view_) disconnect(view_, nullptr, this, nullptr);
  view_ = view;
  if (view_) {
    connect(view_, &QQuickItem::visibleChanged, this, &MemoTextPieceModel::layOutWhenShown);
    connect(view_, &QQuickItem::windowChanged, this, &MemoTextPieceModel::layOutWhenShown);
  }
  emit inputChanged();
  follow();
}

QColor MemoTextPieceModel::underlineColor() const {
  return MemoRichTextBuilder::Colors::of(accent_, ink_).linkUnderline;
}

double MemoTextPieceModel::contentHeight() const {
  return map_ ? static_cast<double>(map_->lineCount()) * lineHeight_ : 0.0;
}

void MemoTextPieceModel::publishHeight() {
  const double height = contentHeight();
  if (height == publishedHeight_) return;
  publishedHeight_ = height;
  emit contentHeightChanged();
}

void MemoTextPieceModel::keepInPlace(QQuickItem* flick, double before, qint64 line) {
  if (!flick || !view_) return;
  // The flickable must see where the text now is.
  polishUpTo(view_, flick);
  const double after = view_->mapToItem(flick, QPointF(0, static_cast<double>(line) * lineHeight_)).y();
  if (after != before) flick->setProperty("contentY", flick->property("contentY").toDouble() + after - before);
}

void MemoTextPieceModel::layOutWhenShown() {
  // A new text takes its height the moment it is shown, not on the next
  // frame: a list places the row it has just made (or handed on from another
  // row) at the height the row has then, and a row that grew a frame later
  // would push the rows below it, those on screen, down by the text's
  // height. Its pieces come on that frame (follow()), once the list has
  // placed the row. A text that keeps its reader's place waits for the frame
  // (see relayout()).
  if (!dirty_ || keepsPlace_ || !view_ || !view_->isVisible() || !view_->window()) return;
  layOut(false);
  view_->window()->update();
}

int MemoTextPieceModel::positionOfLine(qint64 line) const {
  const int index = map_->pieceAt(line);
  if (index < 0) return -1;
  const auto& piece = map_->pieces()[static_cast<std::size_t>(index)];
  const std::vector<int> starts = layout_->lineStarts(piece);
  const auto at = static_cast<std::size_t>(line - piece.line);
  return at < starts.size() ? starts[at] : -1;
}

qint64 MemoTextPieceModel::lineOfPosition(int index, int pos) const {
  const auto& piece = map_->pieces()[static_cast<std::size_t>(index)];
  const std::vector<int> starts = layout_->lineStarts(piece);
  const auto before = std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin();
  return piece.line + std::max<qint64>(0, before - 1);
}

void MemoTextPieceModel::relayout(bool keepPlace) {
  if (building_) return;
  const bool wanted = active_ && !text_.isEmpty() && width_ > 0 && lineHeight_ > 0;
  const bool shown = view_ && view_->isVisible() && view_->window();
  // Laid out when shown (layOutWhenShown(), follow()): a text out of sight
  // (the thread's root card of a dot without a thread, a page under
  // another) costs nothing until then; one shown keeps its reader's place on
  // the next frame, outside whatever layout is placing its items now. A new
  // text forgets the place.
  if (wanted && (!shown || (keepPlace && map_ && shownTop_ >= 0))) {
    keepsPlace_ = dirty_ ? keepsPlace_ && keepPlace : keepPlace;
    dirty_ = true;
    if (shown) view_->window()->update();
    return;
  }
  rebuild(false);
}

void MemoTextPieceModel::rebuild(bool keepPlace) {
  layOut(keepPlace);
  follow();
}

void MemoTextPieceModel::layOut(bool keepPlace) {
  const bool wanted = active_ && !text_.isEmpty() && width_ > 0 && lineHeight_ > 0;
  dirty_ = false;
  kit::guarded("MemoText", "lay out", [&] {
    // The reader's place: the text at the top of the screen, and where it
    // stands in the flickable.
    int place = -1;
    double before = 0;
    QQuickItem* flick = enclosingFlickable(view_);
    if (keepPlace && map_ && shownTop_ >= 0 && flick) {
      place = positionOfLine(shownTop_);
      before = view_->mapToItem(flick, QPointF(0, static_cast<double>(shownTop_) * shownLineHeight_)).y();
    }

    beginResetModel();
    rows_.clear();
    map_.reset();
    layout_.reset();
    shownTop_ = -1;
    if (wanted) {
      layout_ = std::make_unique<MemoTextPieceLayout>(text_, MemoTextPieces::Style{font_, width_, query_});
      map_ = std::make_unique<MemoTextPieceMap>(layout_.get());
    }
    endResetModel();

    if (map_ && place >= 0) {
      const int index = map_->layAround(place, kBudget);
      map_->refit();
      publishHeight();
      if (index >= 0) {
        const qint64 line = lineOfPosition(index, place);
        keepInPlace(flick, before, line);
        // Until the next follow(), the reader's place is where it now stands.
        shownTop_ = line;
        shownLineHeight_ = lineHeight_;
      }
    } else if (map_) {
      // The start laid out, the rest estimated as it compares.
      map_->layAround(0, 1);
      map_->refit();
      publishHeight();
    } else {
      publishHeight();
    }
  });
}

void MemoTextPieceModel::follow() {
  if (!view_ || !view_->isVisible()) return;
  QQuickWindow* window = view_->window();
  if (!window) return;
  if (dirty_) {
    rebuild(keepsPlace_);  // follows at its end
    return;
  }
  if (!map_) return;
  kit::guarded("MemoText", "follow", [&] {
    // What the window shows of the text, and a window's height around it, in
    // lines; nothing when the text is far out of sight.
    const double sceneTop = view_->mapToScene(QPointF(0, 0)).y();
    const double height = contentHeight();
    const double screenTop = -sceneTop;
    const double screenBottom = window->height() - sceneTop;
    const double reach = window->height();
    const auto line = [&](double y, bool up) {
      const double at = std::clamp(y, 0.0, height) / lineHeight_;
      return static_cast<qint64>(up ? std::ceil(at) : std::floor(at));
    };
    const qint64 shownTop = line(screenTop, false);
    const qint64 shownBottom = std::max(shownTop, line(screenBottom, true));
    const qint64 nearTop = line(screenTop - reach, false);
    const qint64 nearBottom = line(screenBottom + reach, true);
    shownTop_ = shownBottom > shownTop ? shownTop : -1;
    shownLineHeight_ = lineHeight_;
    if (nearBottom <= nearTop) {
      syncRows(0, 0, line(screenTop - 2 * reach, false), line(screenBottom + 2 * reach, true));
      return;
    }

    QQuickItem* flick = enclosingFlickable(view_);
    const double before =
        flick ? view_->mapToItem(flick, QPointF(0, static_cast<double>(shownTop) * lineHeight_)).y() : 0.0;
    const MemoTextPieceMap::Moved moved = map_->lay(nearTop, nearBottom, shownTop, shownBottom, kBudget);
    syncRows(nearTop, nearBottom, line(screenTop - 2 * reach, false), line(screenBottom + 2 * reach, true));
    publishHeight();
    if (moved.anchored && (moved.anchor != 0 || moved.total != 0)) {
      keepInPlace(flick, before, shownTop + moved.anchor);
    }
  });
}

MemoTextPieceModel::Row MemoTextPieceModel::makeRow(const MemoTextPieceMap::Placed& piece) const {
  MemoTextPieces::Rich rich = MemoTextPieces::richText(text_, piece.start, piece.end, layout_->style(), lineHeight_,
                                                       MemoRichTextBuilder::Colors::of(accent_, ink_));
  QVariantList underlines;
  for (const QRectF& line : rich.underlines) underlines.append(line);
  return {piece, std::move(rich.html), std::move(underlines), std::move(rich.tokens)};
}

void MemoTextPieceModel::syncRows(qint64 from, qint64 to, qint64 keepFrom, qint64 keepTo) {
  const auto same = [](const TextPiece& a, const TextPiece& b) {
    return a.start == b.start && a.end == b.end && a.lines == b.lines;
  };
  // The pieces to show: those in [from, to), and those in [keepFrom, keepTo)
  // already shown. Rows and pieces both go by their start.
  static const std::vector<MemoTextPieceMap::Placed> none;
  const auto& pieces = map_ ? map_->pieces() : none;
  std::vector<const MemoTextPieceMap::Placed*> wanted;
  std::size_t r = 0;
  for (const auto& piece : pieces) {
    const qint64 end = piece.line + piece.lines;
    while (r < rows_.size() && rows_[r].piece.start < piece.start) ++r;
    const bool isShown = r < rows_.size() && same(rows_[r].piece, piece);
    if ((piece.line < to && end > from) || (isShown && piece.line < keepTo && end > keepFrom)) {
      wanted.push_back(&piece);
    }
  }
  // Rows no longer wanted go, a run at a time.
  std::vector<bool> keep(rows_.size());
  std::size_t w = 0;
  for (r = 0; r < rows_.size(); ++r) {
    while (w < wanted.size() && wanted[w]->start < rows_[r].piece.start) ++w;
    keep[r] = w < wanted.size() && same(*wanted[w], rows_[r].piece);
  }
  for (r = rows_.size(); r > 0;) {
    if (keep[r - 1]) {
      --r;
      continue;
    }
    std::size_t first = r - 1;
    while (first > 0 && !keep[first - 1]) --first;
    beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(r - 1));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.begin() + static_cast<std::ptrdiff_t>(r));
    endRemoveRows();
    r = first;
  }
  // New ones come, moved ones move.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const auto& piece = *wanted[i];
    if (i < rows_.size() && same(rows_[i].piece, piece)) {
      if (rows_[i].piece.line != piece.line) {
        rows_[i].piece.line = piece.line;
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {PieceY});
      }
      continue;
    }
    beginInsertRows(QModelIndex(), static_cast<int>(i), static_cast<int>(i));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), makeRow(piece));
    endInsertRows();
  }
}

void MemoTextPieceModel::rebuildRichText() {
  if (rows_.empty()) return;
  kit::guarded("MemoText", "colour", [&] {
    for (Row& row : rows_) row = makeRow(row.piece);
    emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {RichText});
  });
}

void MemoTextPieceModel::activate(const QString& href) {
  kit::guarded("MemoText", "open", [&] {
    const auto named = MemoRichTextBuilder::parseHref(href);
    if (!named) return;
    for (const Row& row : rows_) {
      for (const RichToken& token : row.tokens) {
        if (token.start != named->number || token.kind != named->kind) continue;
        const TokenTap tap = tapToken(token, tagsTappable_);
        if (tap.tagKey) emit tagTapped(*tap.tagKey);
        if (tap.link) emit linkOpened(*tap.link);
        return;
      }
    }
  });
}

int MemoTextPieceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant MemoTextPieceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case PieceY:
      return static_cast<double>(row.piece.line) * lineHeight_;
    case PieceHeight:
      return static_cast<double>(row.piece.lines) * lineHeight_;
    case PieceWidth:
      return layout_ ? layout_->style().width : 0.0;
    case RichText:
      return row.richText;
    case Underlines:
      return row.underlines;
    case PieceStart:
      return row.piece.start;
    default:
      return {};
  }
}

QHash<int, QByteArray> MemoTextPieceModel::roleNames() const {
  return {{PieceY, "pieceY"},     {PieceHeight, "pieceHeight"}, {PieceWidth, "pieceWidth"},
          {RichText, "richText"}, {Underlines, "underlines"},   {PieceStart, "pieceStart"}};
}

}  // namespace velmor::app
