/*
 * Runs the detail screen's inline annotation composer. It decides when the Annotate action shows,
 * opens the composer blank or on a shown dot for editing, keeps typed text per key, and submits or
 * cancels. composer_ says what is open, and drafts_ holds text keyed by draftKey(), so a draft
 * survives closing and reopening. Every change to composer_ is followed by composerChanged, which
 * the constructor connects to syncComposer to refresh the composer model. Submit writes through
 * the memo store, then clears the draft and composer and rebuilds; cancel asks before discarding
 * changed text.
 */
#include "ui/detail/note_detail_controller.h"

#include <QPointer>

#include "base/unicode_text.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/store_providers.h"
#include "ui/views/screen_popups.h"

// The detail screen's inline composer: opening it for a new annotation or an
// edit, the drafts kept per key, submit and cancel.

namespace velmor::app {

// Hidden while the composer is open, and whenever the build is not-found, has no timeline or
// annotate target, or annotations are unsupported.
bool NoteDetailController::showAnnotate() const {
  return !composer_ && supports_ && !build_.notFound && build_.timeline &&
         build_.timeline->annotateTarget().has_value();
}

// Drafts of edits are keyed by the edited dot's id, so each dot keeps its own; every new
// annotation shares the one key "new".
QString NoteDetailController::draftKey() const {
  if (composer_ && composer_->editing) return kit::qstr(composer_->editing->id());
  return QStringLiteral("new");
}

// A kept draft wins over the stored text: after typing "abcd" into an edit of a dot whose content
// is "abc" and closing, the composer reopens with "abcd". With no draft, an edit starts from the
// dot's content and a new annotation from empty.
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

void NoteDetailController::openComposer(const QString& editingId) {
  std::optional<Memo> editing;
  if (!editingId.isEmpty()) {
    // An id that findShown cannot resolve opens nothing and emits nothing.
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
  // The task can finish after the screen is gone; the QPointer keeps the signal from being emitted
  // on a destroyed controller.
  QPointer<NoteDetailController> self = this;
  auto task = submitComposerAsync(text);
  std::move(task).then([self](bool accepted) {
    if (self) emit self->composerSubmitFinished(accepted);
  });
}

QCoro::Task<bool> NoteDetailController::submitComposerAsync(QString text) {
  if (!composer_) co_return false;
  QPointer<NoteDetailController> self = this;
  // Copied before the write because composer_ is reset afterwards, and draftKey() would then
  // answer "new".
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
        // A new annotation goes to the build's annotate target. Without one the lambda yields
        // nullopt, as guardedOr does when the write throws, and the composer stays open.
        const std::optional<Memo> target = build_.timeline ? build_.timeline->annotateTarget() : std::nullopt;
        if (!target) return std::nullopt;
        return store.annotate(target->id(), content).id();
      });
  if (!saved) co_return false;
  const std::string savedId = *saved;
  // The text is stored: from here on the submit counts as done, whatever fails.
  if (self) self->drafts_.erase(key);
  if (!self) co_return true;
  // highlightedId_ and pendingReveal_ both take the saved id, so the rebuild highlights it and
  // revealPending scrolls to it.
  kit::guarded("Detail", "after submit", [&] {
    DSHaptics::medium();
    composer_.reset();
    highlightedId_ = savedId;
    // The new node comes with the providers' next delivery; an edited one is there already.
    pendingReveal_ = savedId;
    rebuild();
    if (!editing) popups().toast(kit::qstr(S::text("annotation_saved")), {});
  });
  // Emitted again in case the guarded block threw before its rebuild emitted it.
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
  // For an edit, text counts as lost only when its trimmed form differs from the trimmed stored
  // content, so "hi " over a stored "hi" closes without asking. For a new annotation, any
  // non-blank text asks.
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
    // A failed dialog and a refusal both read as false, and the composer and draft stay; a
    // destroyed controller is never touched.
    if (!self || !confirmed) co_return;
  }
  // Unlike dismissComposer, a confirmed cancel also drops the draft.
  drafts_.erase(key);
  composer_.reset();
  emit composerChanged();
}

void NoteDetailController::syncComposer() {
  if (!composer_) {
    composerSlot_.show(std::nullopt);
    return;
  }
  composerSlot_.show(DetailComposerSlot{.draftKey = draftKey().toStdString(),
                                        .initialText = composerInitialText(),
                                        .label = composerLabel(),
                                        .quote = composerQuote()});
}

// Closes without asking and keeps the draft under its key, so back leaves the text to be offered
// again.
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
