/*
 * Builds the detail screen's state from the providers. start() connects the related index, active,
 * trash and annotation-support providers and locale changes to rebuild(). rebuild() gathers these
 * into connect::DetailInputs, makes a new connect::DetailBuild and fills the annotation, same-tag
 * and on-this-day row models. A per-root annotations provider is watched separately and swapped
 * when the thread's root changes. Related tiles reuse their date texts from the previous build
 * while the dot, the locale generation and the local date are unchanged. Each build ends with
 * built and composerChanged, then tries any pending reveal.
 */
#include "ui/detail/note_detail_controller.h"

#include <QDebug>

#include <string_view>
#include <unordered_map>

#include "kit/guard.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/connect_provider.h"
#include "state/memo_variant.h"
#include "state/store_providers.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"

namespace velmor::app {

namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;

// A provider that has not delivered yet reads as an empty list, so a build can run before the
// first delivery.
const std::vector<Memo>& listOf(MemoListProvider& provider) {
  static const std::vector<Memo> none;
  return provider.hasValue() ? provider.value() : none;
}

// The rows a list shows, by dot id, for a build to take over their texts:
// formatting dates is most of a build's work, and a write leaves nearly every
// related dot as it was (a dot can have hundreds on this day).
class ShownRows {
 public:
  // Keys are views into the old rows' ids, so a ShownRows must be used before those rows are
  // replaced by setRows. With usable false it stays empty and every lookup misses.
  ShownRows(const std::vector<DetailMemoRow>& rows, bool usable) {
    if (!usable) return;
    byId_.reserve(rows.size());
    for (const DetailMemoRow& row : rows) byId_.emplace(row.memo.id(), &row);
  }
  // The row shown for `memo` when the dot is unchanged, else null.
  const DetailMemoRow* find(const Memo& memo) const {
    const auto it = byId_.find(memo.id());
    // Whole-memo equality: a row is reused only for an unchanged dot, so an edited or pinned dot
    // gets fresh texts.
    return it != byId_.end() && it->second->memo == memo ? it->second : nullptr;
  }

 private:
  std::unordered_map<std::string_view, const DetailMemoRow*> byId_;
};

}  // namespace

NoteDetailController::NoteDetailController(QObject* parent) : QObject(parent) {
  // Every composerChanged, whether from rebuild or from the composer, refreshes the composer slot.
  connect(this, &NoteDetailController::composerChanged, this, &NoteDetailController::syncComposer);
}

ScreenPopups& NoteDetailController::popups() { return screenPopups(); }

// The per-root connection is made by hand in watchAnnotations, so it is removed here.
NoteDetailController::~NoteDetailController() { disconnect(annotationsConnection_); }

QString NoteDetailController::memoId() const { return memoId_; }

void NoteDetailController::setMemoId(const QString& id) {
  if (id == memoId_) return;
  memoId_ = id;
  emit memoIdChanged();
}

QVariant NoteDetailController::memo() const {
  if (!memo_) return {};
  QVariantMap map = memoToVariant(*memo_);
  if (memo_->deleteTime()) map.insert(QStringLiteral("deleteTime"), kit::qstr(*memo_->deleteTime()));
  return map;
}

void NoteDetailController::setMemo(const QVariant& memo) { setMemo(memoFromVariant(memo)); }

void NoteDetailController::setMemo(std::optional<Memo> memo) {
  memo_ = std::move(memo);
  // Fills memoId_ from the dot when no id was set, without emitting memoIdChanged.
  if (memo_ && memoId_.isEmpty()) memoId_ = kit::qstr(memo_->id());
  emit memoChanged();
}

void NoteDetailController::start() {
  // A second call returns at once, so the provider connections are made only once.
  if (started_) return;
  started_ = true;
  kit::guarded("Detail", "start", [&] {
    auto& scope = ProviderScope::current();
    // The related dots follow the index, made again off this thread after a change.
    connect(&scope.get<RelatedIndexProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<ActiveMemosProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<TrashMemosProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<SupportsAnnotationsProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<DateFormat>(), &DateFormat::localeChanged, this, [this] {
      // Bumping the generation changes the tiles key, so the next build formats every tile again
      // in the new locale.
      ++textsGeneration_;
      rebuild();
    });
  });
  highlightedId_ = memoId_.toStdString();
  rebuild();
  if (startAnnotating_) {
    // After the first frame has been laid out, when the screen is still there.
    QPointer<NoteDetailController> self = this;
    // Queued, so it runs after start's first build; the QPointer skips it if the controller is
    // destroyed first, and the haptic is suppressed.
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->openComposerFor(std::nullopt, false);
        },
        Qt::QueuedConnection);
  }
}

void NoteDetailController::watchAnnotations(const std::string& rootId) {
  // The same root with a live source needs nothing. Otherwise the old connection is dropped before
  // the new root's provider is taken, so only one root's changes trigger rebuilds.
  if (annotationsSource_ && watchedRoot_ == rootId) return;
  disconnect(annotationsConnection_);
  watchedRoot_ = rootId;
  annotationsSource_ = effectiveAnnotationsOfProvider(rootId);
  annotationsConnection_ = connect(annotationsSource_.get(), &Provider::changed, this, &NoteDetailController::rebuild);
}

void NoteDetailController::rebuild() {
  kit::guarded("Detail", "build", [&] {
    auto& scope = ProviderScope::current();
    connect::DetailInputs in;
    in.active = &listOf(scope.get<ActiveMemosProvider>());
    in.trash = &listOf(scope.get<TrashMemosProvider>());
    in.supportsAnnotations = scope.get<SupportsAnnotationsProvider>().value();
    in.memo = memo_;
    in.memoId = memoId_.toStdString();
    in.highlightedId = highlightedId_;
    // Read by showAnnotate and supportsAnnotations. Without support the annotations list stays
    // empty and no per-root provider is watched.
    supports_ = in.supportsAnnotations;
    static const std::vector<Memo> none;
    const std::vector<Memo>* annotations = &none;
    if (supports_) {
      watchAnnotations(connect::detailRootId(in));
      annotations = &annotationsSource_->value();
    }
    build_ = connect::buildDetail(in, *annotations, scope.get<RelatedIndexProvider>().value());
    // Tests wait for this count to grow to know a write's rebuild has run.
    ++buildCount_;

    const Locale& locale = scope.get<DateFormat>().locale();
    const S s;
    std::vector<DetailMemoRow> nodes;
    if (!build_.notFound && build_.showThread) {
      const auto& t = *build_.timeline;
      // Each annotation's delta is measured from the root's creation time; with no root the delta
      // helper gets nullopt.
      const std::optional<DateTime> rootTime = t.root() ? Stamp::parse(t.root()->createTime()) : std::nullopt;
      for (const Memo& a : t.annotations()) {
        DetailMemoRow row{a};
        row.dateText = dateTextOf(a);
        row.deltaText = kit::qstr(DSDateFormat::annotationDeltaBetween(s, rootTime, Stamp::parse(a.createTime())));
        nodes.push_back(std::move(row));
      }
    }
    std::vector<DetailMemoRow> same;
    std::vector<DetailMemoRow> day;
    if (!build_.notFound) {
      // A tile's times read "today" or "yesterday" against the local date:
      // the tiles shown keep their texts while it and the language stay.
      const CalendarFields today = localFieldsOf(systemNowMicros());
      // A build on day 14 followed by one after local midnight on day 15 gives different keys, so
      // reuse is false and every tile's text is formatted again.
      const TilesKey key{textsGeneration_, today.year, today.month, today.day};
      const bool reuse = key == tilesKey_;
      tilesKey_ = key;
      // Made from the rows still in the model, which are replaced only after both lists are built.
      const ShownRows shownSame(sameTag_.rows(), reuse);
      for (const Memo& m : build_.related.sameTag) {
        if (const DetailMemoRow* shown = shownSame.find(m)) {
          same.push_back(*shown);
          continue;
        }
        DetailMemoRow row{m};
        row.timestampText = kit::qstr(DSDateFormat::memoTimestamp(locale, Stamp::parse(m.createTime())));
        same.push_back(std::move(row));
      }
      const ShownRows shownDay(onThisDay_.rows(), reuse);
      day.reserve(build_.related.onThisDay.size());
      for (const Memo& m : build_.related.onThisDay) {
        if (const DetailMemoRow* shown = shownDay.find(m)) {
          day.push_back(*shown);
          continue;
        }
        DetailMemoRow row{m};
        const std::optional<DateTime> created = Stamp::parse(m.createTime());
        row.timestampText = kit::qstr(DSDateFormat::memoTimestamp(locale, created));
        // Only on-this-day tiles get the compact date badge.
        row.badge = kit::qstr(DSDateFormat::compactDotDate(created));
        day.push_back(std::move(row));
      }
    }
    annotations_.setRows(std::move(nodes));
    sameTag_.setRows(std::move(same));
    onThisDay_.setRows(std::move(day));
  });
  // Emitted even when the guarded build threw, so the view re-reads whatever state is left.
  emit built();
  // Through the constructor's connection this refreshes the composer slot, whose label and quote
  // depend on the new build.
  emit composerChanged();
  revealPending();
}

void NoteDetailController::revealPending() {
  // The id stays pending until some build contains its node: a new annotation arrives with a later
  // provider delivery, and each rebuild tries again.
  if (!pendingReveal_) return;
  const std::vector<DetailMemoRow>& rows = annotations_.rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].memo.id() == *pendingReveal_) {
      const QString id = kit::qstr(*pendingReveal_);
      // Cleared before emitting, so the reveal fires once.
      pendingReveal_.reset();
      emit revealNode(id, static_cast<int>(row));
      return;
    }
  }
}

// --- what the view reads ----------------------------------------------------

QString NoteDetailController::dateTextOf(const Memo& memo) const {
  const Locale& locale = ProviderScope::current().get<DateFormat>().locale();
  return kit::qstr(DSDateFormat::fullDateTime(locale, Stamp::parse(memo.createTime())));
}

QString NoteDetailController::updatedTextOf(const Memo& memo) const {
  const std::optional<DateTime> updated = Stamp::parse(memo.updateTime());
  const std::optional<DateTime> created = Stamp::parse(memo.createTime());
  if (!updated || !created) return {};
  // Whole minutes, truncated toward zero, in either direction.
  if ((updated->micros - created->micros) / kMicrosPerMinute == 0) return {};
  const Locale& locale = ProviderScope::current().get<DateFormat>().locale();
  return kit::qstr(S().detail_updated(DSDateFormat::fullDateTime(locale, updated)));
}

QVariantMap NoteDetailController::rowMap(const Memo& memo) const {
  QVariantMap map = memoToVariant(memo);
  map.insert(QStringLiteral("dateText"), dateTextOf(memo));
  map.insert(QStringLiteral("updatedText"), updatedTextOf(memo));
  return map;
}

bool NoteDetailController::showMore() const {
  if (build_.notFound || !build_.timeline) return false;
  return build_.timeline->root().has_value() || build_.focused.has_value();
}

NoteDetailController::RootStatus NoteDetailController::rootStatus() const {
  if (!build_.timeline) return RootStatus::Missing;
  switch (build_.timeline->rootStatus()) {
    case connect::RootMemoStatus::active:
      return RootStatus::Active;
    case connect::RootMemoStatus::inTrash:
      return RootStatus::InTrash;
    case connect::RootMemoStatus::missing:
      return RootStatus::Missing;
  }
  return RootStatus::Missing;
}

QVariantMap NoteDetailController::root() const {
  if (!build_.timeline || !build_.timeline->root()) return {};
  return rowMap(*build_.timeline->root());
}

int NoteDetailController::rootMaxLines() const {
  // The root card is capped at kRootLinesWithAnnotations lines only when annotations follow it;
  // otherwise the answer is 0.
  return build_.timeline && build_.timeline->hasAnnotations() ? kRootLinesWithAnnotations : 0;
}

QVariantMap NoteDetailController::focused() const { return build_.focused ? rowMap(*build_.focused) : QVariantMap(); }

QString NoteDetailController::highlightedId() const { return highlightedId_ ? kit::qstr(*highlightedId_) : QString(); }
}  // namespace velmor::app
