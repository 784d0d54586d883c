#include "ui/detail/note_detail_controller.h"

#include <QDebug>

#include <algorithm>

#include "base/unicode_text.h"
#include "clipboard/clipboard.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "ds/ds_theme.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/connect_provider.h"
#include "state/memo_variant.h"
#include "state/store_providers.h"
#include "ui/detail/detail_more_sheet.h"
#include "ui/navigation/navigator.h"
#include "ui/views/move_to_trash.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"

namespace velmor::app {

namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;

const std::vector<Memo>& listOf(MemoListProvider& provider) {
  static const std::vector<Memo> none;
  return provider.hasValue() ? provider.value() : none;
}

ScreenPopups& popups() { return screenPopups(); }

}  // namespace

// ---------------------------------------------------------------------------

NoteDetailController::NoteDetailController(QObject* parent) : QObject(parent) {}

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
  if (memo_ && memoId_.isEmpty()) memoId_ = kit::qstr(memo_->id());
  emit memoChanged();
}

void NoteDetailController::start() {
  if (started_) return;
  started_ = true;
  kit::guarded("Detail", "start", [&] {
    auto& scope = ProviderScope::current();
    // The index is made first so that it hears of a new list before this screen does.
    scope.get<RelatedIndexProvider>();
    connect(&scope.get<ActiveMemosProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<TrashMemosProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<SupportsAnnotationsProvider>(), &Provider::changed, this, &NoteDetailController::rebuild);
    connect(&scope.get<DateFormat>(), &DateFormat::localeChanged, this, &NoteDetailController::rebuild);
  });
  highlightedId_ = memoId_.toStdString();
  rebuild();
  if (startAnnotating_) {
    // After the first frame has been laid out, when the screen is still there.
    QPointer<NoteDetailController> self = this;
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->openComposerFor(std::nullopt, false);
        },
        Qt::QueuedConnection);
  }
}

void NoteDetailController::watchAnnotations(const std::string& rootId) {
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
    supports_ = in.supportsAnnotations;
    static const std::vector<Memo> none;
    const std::vector<Memo>* annotations = &none;
    if (supports_) {
      watchAnnotations(connect::detailRootId(in));
      annotations = &annotationsSource_->value();
    }
    build_ = connect::buildDetail(in, *annotations, scope.get<RelatedIndexProvider>().value());
    ++buildCount_;

    const Locale& locale = scope.get<DateFormat>().locale();
    const S s;
    std::vector<DetailMemoRow> nodes;
    if (!build_.notFound && build_.showThread) {
      const auto& t = *build_.timeline;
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
      for (const Memo& m : build_.related.sameTag) {
        DetailMemoRow row{m};
        row.timestampText = kit::qstr(DSDateFormat::memoTimestamp(locale, Stamp::parse(m.createTime())));
        same.push_back(std::move(row));
      }
      for (const Memo& m : build_.related.onThisDay) {
        DetailMemoRow row{m};
        const std::optional<DateTime> created = Stamp::parse(m.createTime());
        row.timestampText = kit::qstr(DSDateFormat::memoTimestamp(locale, created));
        row.badge = kit::qstr(DSDateFormat::compactDotDate(created));
        day.push_back(std::move(row));
      }
    }
    annotations_.setRows(std::move(nodes));
    sameTag_.setRows(std::move(same));
    onThisDay_.setRows(std::move(day));
  });
  emit built();
  emit composerChanged();
  revealPending();
}

void NoteDetailController::revealPending() {
  if (!pendingReveal_) return;
  for (const DetailMemoRow& row : annotations_.rows()) {
    if (row.memo.id() == *pendingReveal_) {
      const QString id = kit::qstr(*pendingReveal_);
      pendingReveal_.reset();
      emit revealNode(id);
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

QString NoteDetailController::rootStatus() const {
  if (!build_.timeline) return QStringLiteral("missing");
  switch (build_.timeline->rootStatus()) {
    case connect::RootMemoStatus::active:
      return QStringLiteral("active");
    case connect::RootMemoStatus::inTrash:
      return QStringLiteral("inTrash");
    case connect::RootMemoStatus::missing:
      return QStringLiteral("missing");
  }
  return QStringLiteral("missing");
}

QVariantMap NoteDetailController::root() const {
  if (!build_.timeline || !build_.timeline->root()) return {};
  return rowMap(*build_.timeline->root());
}

int NoteDetailController::rootMaxLines() const {
  return build_.timeline && build_.timeline->hasAnnotations() ? kRootLinesWithAnnotations : 0;
}

QVariantMap NoteDetailController::focused() const { return build_.focused ? rowMap(*build_.focused) : QVariantMap(); }

QString NoteDetailController::highlightedId() const { return highlightedId_ ? kit::qstr(*highlightedId_) : QString(); }

bool NoteDetailController::showAnnotate() const {
  return !composer_ && supports_ && !build_.notFound && build_.timeline &&
         build_.timeline->annotateTarget().has_value();
}

QString NoteDetailController::draftKey() const {
  if (composer_ && composer_->editing) return kit::qstr(composer_->editing->id());
  return QStringLiteral("new");
}

QString NoteDetailController::composerInitialText() const {
  if (auto it = drafts_.find(draftKey()); it != drafts_.end()) return it->second;
  if (composer_ && composer_->editing) return kit::qstr(composer_->editing->content());
  return {};
}

QVariant NoteDetailController::composerLabel() const {
  if (composer_ && composer_->editing) return kit::qstr(S().common_edit());
  return {};
}

QVariant NoteDetailController::composerQuote() const {
  if (!build_.timeline || !build_.timeline->root()) return {};
  return kit::qstr(build_.timeline->root()->content());
}

// --- actions -----------------------------------------------------------------

std::optional<Memo> NoteDetailController::findShown(const std::string& id) const {
  if (!build_.timeline) return std::nullopt;
  const auto& t = *build_.timeline;
  if (t.root() && t.root()->id() == id) return t.root();
  for (const Memo& a : t.annotations()) {
    if (a.id() == id) return a;
  }
  if (build_.focused && build_.focused->id() == id) return build_.focused;
  return std::nullopt;
}

void NoteDetailController::showContextMenu(const QString& memoId) {
  auto task = showContextMenuAsync(memoId.toStdString());
}

QCoro::Task<> NoteDetailController::showContextMenuAsync(std::string memoId) {
  const std::optional<Memo> found = findShown(memoId);
  if (!found) co_return;
  const Memo dot = *found;
  const QString id = kit::qstr(dot.id());
  const bool isRoot = !dot.isAnnotation();
  QPointer<NoteDetailController> self = this;
  const S s;
  std::vector<DSMenuItem> items;
  bool storeAnnotates = supports_;
  kit::guarded("Detail", "supportsAnnotations", [&] { storeAnnotates = memoStoreProvider().supportsAnnotations(); });
  if (isRoot && storeAnnotates && build_.timeline && build_.timeline->annotateTarget()) {
    items.push_back({kit::qstr(s.annotation_action()),
                     [self] {
                       if (self) self->openComposer();
                     },
                     QStringLiteral("comment")});
  }
  items.push_back({kit::qstr(s.common_edit()),
                   [self, id] {
                     if (self) self->editDot(id);
                   },
                   QStringLiteral("edit")});
  items.push_back({kit::qstr(s.common_copy()),
                   [self, id] {
                     if (self) self->copyDot(id);
                   },
                   QStringLiteral("copy"),
                   {},
                   false,
                   true});
  if (isRoot) {
    items.push_back({kit::qstr(dot.pinned() ? s.home_unpin() : s.home_pin()),
                     [self, id] {
                       if (self) self->togglePin(id);
                     },
                     {},
                     dot.pinned() ? QStringLiteral("icon_sticked") : QStringLiteral("icon_stick"),
                     false,
                     true});
    items.push_back({kit::qstr(s.common_share()),
                     [self, id] {
                       if (self) self->shareDot(id);
                     },
                     {},
                     QStringLiteral("icon_share"),
                     false,
                     true});
  }
  items.push_back({kit::qstr(s.common_delete()),
                   [self, id] {
                     if (self) self->deleteDot(id);
                   },
                   {},
                   QStringLiteral("icon_delete"),
                   true,
                   false});
  co_await kit::guardedAwait("Detail", "showContextMenu", popups().contextMenu(contextItem_, std::move(items)));
}

void NoteDetailController::showMoreSheet() { auto task = showMoreSheetAsync(); }

QCoro::Task<> NoteDetailController::showMoreSheetAsync() {
  if (!build_.timeline || build_.notFound) co_return;
  const std::optional<Memo> target = build_.timeline->root() ? build_.timeline->root() : build_.focused;
  if (!target) co_return;
  const Memo dot = *target;
  const QString id = kit::qstr(dot.id());
  const bool isRoot = !dot.isAnnotation();
  const S s;
  enum Action { Edit, Share, Pin, Copy, Delete };
  std::vector<DetailSheetRow> rows;
  std::vector<Action> actions;
  rows.push_back({kit::qstr(s.common_edit()), QStringLiteral("edit")});
  actions.push_back(Edit);
  if (isRoot) {
    rows.push_back({kit::qstr(s.common_share()), {}, QStringLiteral("icon_share")});
    actions.push_back(Share);
    rows.push_back({kit::qstr(dot.pinned() ? s.home_unpin() : s.home_pin()),
                    {},
                    dot.pinned() ? QStringLiteral("icon_sticked") : QStringLiteral("icon_stick"),
                    false,
                    dot.pinned()});
    actions.push_back(Pin);
  }
  rows.push_back({kit::qstr(s.common_copy()), QStringLiteral("copy")});
  actions.push_back(Copy);
  rows.push_back({kit::qstr(s.common_delete()), {}, QStringLiteral("icon_delete"), true});
  actions.push_back(Delete);
  QPointer<NoteDetailController> self = this;
  DSHaptics::light();
  const std::optional<int> chosen =
      (co_await kit::guardedAwait("Detail", "showMoreSheet", showDetailMoreSheet(contextItem_, std::move(rows))))
          .value_or(std::nullopt);
  if (!self || !chosen || *chosen < 0 || *chosen >= static_cast<int>(actions.size())) co_return;
  switch (actions[static_cast<std::size_t>(*chosen)]) {
    case Edit:
      editDot(id);
      break;
    case Share:
      shareDot(id);
      break;
    case Pin:
      DSHaptics::medium();
      togglePin(id);
      break;
    case Copy:
      DSHaptics::medium();
      copyDot(id);
      break;
    case Delete: {
      auto task = deleteAsync(dot.id());
      co_await std::move(task);
      break;
    }
  }
}

void NoteDetailController::editDot(const QString& memoId) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  if (dot->isAnnotation()) {
    openComposerFor(dot, true);
    return;
  }
  kit::guarded("Detail", "showCaptureSheet", [&] { auto task = popups().captureSheet(contextItem_, *dot, {}); });
}

void NoteDetailController::shareDot(const QString& memoId) {
  Navigator::instance().push(routes::shareComposer(memoId));
}

void NoteDetailController::copyDot(const QString& memoId) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  if (!kit::guarded("Detail", "copy", [&] { popups().clipboard().setText(kit::qstr(dot->content())); })) return;
  kit::guarded("Detail", "toast", [&] { popups().toast(kit::qstr(S().common_copied()), {}); });
}

void NoteDetailController::togglePin(const QString& memoId) {
  const std::optional<Memo> dot = findShown(memoId.toStdString());
  if (!dot) return;
  kit::guarded("Detail", "setPinned", [&] { memoStoreProvider().setPinned(dot->id(), !dot->pinned()); });
}

void NoteDetailController::deleteDot(const QString& memoId) { auto task = deleteAsync(memoId.toStdString()); }

QCoro::Task<> NoteDetailController::deleteAsync(std::string memoId) {
  const std::optional<Memo> dot = findShown(memoId);
  if (!dot || !build_.timeline) co_return;
  const auto& t = *build_.timeline;
  std::vector<std::string> ids;
  if (t.rootStatus() == connect::RootMemoStatus::active) ids.push_back(t.rootId());
  for (const Memo& a : t.annotations()) ids.push_back(a.id());
  if (auto it = std::find(ids.begin(), ids.end(), dot->id()); it != ids.end()) ids.erase(it);
  if (ids.empty()) {
    auto task = deleteMemo(*dot, t.rootId(), true);
    co_await std::move(task);
  } else {
    auto task = deleteMemo(*dot, ids.front(), false);
    co_await std::move(task);
  }
}

QCoro::Task<> NoteDetailController::deleteMemo(Memo dot, std::string nextId, bool leave) {
  QPointer<NoteDetailController> self = this;
  DSHaptics::light();
  const std::optional<bool> undoable = moveToTrash("Detail", dot.id());
  if (!undoable || !self) co_return;
  if (leave) {
    Navigator::instance().pop();
  } else if (highlightedId_ == dot.id()) {
    highlightedId_ = nextId;
    rebuild();
  }
  MovedToTrashToast toast = movedToTrashToast("Detail", dot.id(), *undoable);
  kit::guarded("Detail", "toast", [&] { popups().toast(toast.message, std::move(toast.options)); });
}

void NoteDetailController::restoreRoot() { auto task = restoreRootAsync(); }

QCoro::Task<> NoteDetailController::restoreRootAsync() {
  if (!build_.timeline) co_return;
  const std::string rootId = build_.timeline->rootId();
  QPointer<NoteDetailController> self = this;
  if (!kit::guarded("Detail", "restoreFromTrash", [&] { memoStoreProvider().restoreFromTrash(rootId); })) co_return;
  if (!self) co_return;
  DSHaptics::medium();
  DSToastOptions options;
  options.icon = QStringLiteral("restore");
  options.accentColor = DSContext::current().success;
  kit::guarded("Detail", "toast", [&] { popups().toast(kit::qstr(S().home_restored_from_trash()), options); });
}

void NoteDetailController::openRelated(const QString& memoId) {
  const std::string id = memoId.toStdString();
  for (const auto* list : {&build_.related.sameTag, &build_.related.onThisDay}) {
    for (const Memo& m : *list) {
      if (m.id() == id) {
        Navigator::instance().push(routes::noteDetail(m));
        return;
      }
    }
  }
  Navigator::instance().push(routes::noteDetail(memoId));
}

void NoteDetailController::openTag(const QString& key) {
  Navigator::instance().push(routes::search(QStringLiteral("#") + key));
}

// --- the composer ------------------------------------------------------------

void NoteDetailController::openComposer(const QString& editingId) {
  std::optional<Memo> editing;
  if (!editingId.isEmpty()) {
    editing = findShown(editingId.toStdString());
    if (!editing) return;
  }
  openComposerFor(std::move(editing), true);
}

void NoteDetailController::openComposerFor(std::optional<Memo> editing, bool haptic) {
  if (haptic) DSHaptics::light();
  composer_ = ComposerState{std::move(editing)};
  emit composerChanged();
}

void NoteDetailController::composerTextChanged(const QString& text) {
  // Only the draft changes: nothing is built again on a keystroke.
  drafts_[draftKey()] = text;
}

void NoteDetailController::submitComposer(const QString& text) {
  QPointer<NoteDetailController> self = this;
  auto task = submitComposerAsync(text);
  std::move(task).then([self](bool accepted) {
    if (self) emit self->composerSubmitFinished(accepted);
  });
}

QCoro::Task<bool> NoteDetailController::submitComposerAsync(QString text) {
  if (!composer_) co_return false;
  QPointer<NoteDetailController> self = this;
  const std::optional<Memo> editing = composer_->editing;
  const QString key = draftKey();
  const std::string content = kit::utf8(text);
  // Only a failure of the write itself keeps the composer open.
  const std::optional<std::string> saved =
      kit::guardedOr<std::optional<std::string>>("Detail", "submit", std::nullopt, [&]() -> std::optional<std::string> {
        MemoStore& store = memoStoreProvider();
        if (editing) {
          store.updateContent(editing->id(), content);
          return editing->id();
        }
        const std::optional<Memo> target = build_.timeline ? build_.timeline->annotateTarget() : std::nullopt;
        if (!target) return std::nullopt;
        return store.annotate(target->id(), content).id();
      });
  if (!saved) co_return false;
  const std::string savedId = *saved;
  // The text is stored: from here on the submit counts as done, whatever fails.
  if (self) self->drafts_.erase(key);
  if (!self) co_return true;
  kit::guarded("Detail", "after submit", [&] {
    DSHaptics::medium();
    composer_.reset();
    highlightedId_ = savedId;
    // The new node comes with the providers' next delivery; an edited one is there already.
    pendingReveal_ = savedId;
    rebuild();
    if (!editing) popups().toast(kit::qstr(S::text("annotation_saved")), {});
  });
  if (self) emit self->composerChanged();
  co_return true;
}

void NoteDetailController::cancelComposer(const QString& text) { auto task = cancelComposerAsync(text); }

QCoro::Task<> NoteDetailController::cancelComposerAsync(QString text) {
  if (!composer_) co_return;
  QPointer<NoteDetailController> self = this;
  const std::optional<Memo> editing = composer_->editing;
  const QString key = draftKey();
  const std::string trimmed = trimUnicode(kit::utf8(text));
  const bool wouldLose = editing ? trimmed != trimUnicode(editing->content()) : !trimmed.empty();
  if (wouldLose) {
    const S s;
    DSConfirmOptions options;
    options.destructive = true;
    const bool confirmed =
        (co_await kit::guardedAwait("Detail", "confirm",
                                    popups().confirm(contextItem_, kit::qstr(s.annotation_discard_title()),
                                                     kit::qstr(s.annotation_discard_body()),
                                                     kit::qstr(s.annotation_discard_confirm()), options)))
            .value_or(false);
    if (!self || !confirmed) co_return;
  }
  drafts_.erase(key);
  composer_.reset();
  emit composerChanged();
}

void NoteDetailController::dismissComposer() {
  if (!composer_) return;
  composer_.reset();
  emit composerChanged();
}

bool NoteDetailController::handleBack() {
  if (!composer_) return false;
  dismissComposer();
  return true;
}

}  // namespace velmor::app
