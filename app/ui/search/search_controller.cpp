/*
 * Drives the search screen. The constructor subscribes to the active memo list, the top tags, the
 * annotation counts and the memo lookup. setText trims the field into a query, and refilter runs
 * that query through index_ and hands the row positions and the shared list to results_.
 * listChanged copies each newly delivered list, rebuilds the index over it and filters again, so
 * index_ and results_ refer to the same dots_. Annotate and pin look the memo up among the shown
 * results first and do nothing when it is not there.
 */
#include "ui/search/search_controller.h"

#include <QPointer>

#include "connect/tags.h"
#include "connect/text16.h"

#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/connect_provider.h"
#include "state/store_providers.h"
#include "ui/navigation/navigator.h"
#include "ui/views/move_to_trash.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {

SearchController::SearchController(QObject* parent) : QObject(parent) {
  auto& scope = ProviderScope::current();
  auto& active = scope.get<ActiveMemosProvider>();
  connect(&active, &Provider::changed, this, &SearchController::listChanged);
  connect(&scope.get<TopTagsProvider>(), &Provider::changed, this, [this] {
    emit topTagsChanged();
    // The tag strip's visibility depends on the tags, so state listeners hear of the change too.
    emit stateChanged();
  });
  auto& effectiveCounts = scope.get<EffectiveAnnotationCountsProvider>();
  auto& byId = scope.get<MemoByIdProvider>();
  // QPointer lets the row lambdas below, which the model calls later, see a destroyed provider as
  // null and answer 0 or no content instead of reading freed memory.
  QPointer<EffectiveAnnotationCountsProvider> countsOf(&effectiveCounts);
  QPointer<MemoByIdProvider> byIdOf(&byId);
  results_.annotationCountOf = [countsOf](const std::string& rootId) {
    if (!countsOf) return 0;
    const auto& counts = countsOf->value();
    auto it = counts.find(rootId);
    return it == counts.end() ? 0 : static_cast<int>(it->second);
  };
  // Null when the root is not active (in the Trash or gone).
  results_.parentContentOf = [byIdOf](const std::string& rootId) -> std::optional<std::string> {
    const Memo* root = byIdOf ? byIdOf->find(rootId) : nullptr;
    return root ? std::optional<std::string>(root->content()) : std::nullopt;
  };
  // Either change redraws only the two extra roles of the shown rows, not the rows themselves.
  connect(&effectiveCounts, &Provider::changed, &results_, &SearchResultsModel::extrasChanged);
  connect(&byId, &Provider::changed, &results_, &SearchResultsModel::extrasChanged);
  kit::guarded("Search", "start", [&] { (void)active.value(); });
  // Fills the index and the results once for the list as it stands now, before any change arrives.
  listChanged();
}

void SearchController::setInitialQuery(const QString& query) {
  if (query == initialQuery_) return;
  initialQuery_ = query;
  emit initialQueryChanged();
  setText(query);
}

QString SearchController::countText() const { return kit::qstr(S().search_results_count(results_.count())); }

QStringList SearchController::topTags() const {
  return kit::guardedOr<QStringList>("Search", "topTags", {}, [] {
    return ProviderScope::current().get<TopTagsProvider>().tags().mid(0, connect::Tags::kTopTagLimit);
  });
}

void SearchController::listChanged() {
  kit::guarded("Search", "listChanged", [&] {
    auto& active = ProviderScope::current().get<ActiveMemosProvider>();
    // A list not delivered yet counts as empty; a failed query keeps the last.
    if (active.hasValue()) {
      // A fresh shared vector, so the results model can keep reading the former one until it
      // switches over.
      dots_ = std::make_shared<const std::vector<Memo>>(active.value());
    } else if (!active.loading()) {
      return;
    }
    // The index is rebuilt before filtering because filter returns positions into dots_.
    index_.rebuild(*dots_);
    refilter();
  });
}

void SearchController::setText(const QString& text) {
  kit::guarded("Search", "setText", [&] {
    if (text != text_) {
      text_ = text;
      emit textChanged();
    }
    const QString query = kit::qstr(connect::trim16(kit::view16(text)));
    // Only a change of the trimmed query filters again: typing "#idea " after "#idea" updates
    // text_ but returns here.
    if (query == query_) return;
    query_ = query;
    highlight_ = kit::qstr(connect::extractHighlight(kit::view16(query_)));
    emit queryChanged();
    refilter();
  });
}

void SearchController::refilter() {
  // Counts each filter pass; a setText whose trimmed query is unchanged never reaches here.
  ++filterRuns_;
  results_.setResults(dots_, index_.filter(kit::view16(query_)));
  emit resultsChanged();
  // showEmpty and the other state flags depend on the query and the count.
  emit stateChanged();
}

void SearchController::clear() {
  DSHaptics::light();
  setText({});
}

bool SearchController::chipSelected(const QString& tag) const {
  // Case-insensitive, so a query of "#Idea" selects the chip "idea".
  return query_.toLower() == (QStringLiteral("#") + tag).toLower();
}

void SearchController::tapChip(const QString& tag) {
  if (chipSelected(tag)) {
    setText({});
  } else {
    setText(QStringLiteral("#") + tag);
  }
}

void SearchController::tapTag(const QString& tag) { setText(QStringLiteral("#") + tag); }

// Finds only memos in the current results, by a linear scan.
const Memo* SearchController::shownMemo(const std::string& id) const { return results_.find(id); }

void SearchController::openDetail(const QString& memoId) {
  kit::guarded("Search", "openDetail", [&] { Navigator::instance().push(routes::noteDetail(memoId)); });
}

void SearchController::annotate(const QString& memoId) {
  kit::guarded("Search", "annotate", [&] {
    const Memo* m = shownMemo(memoId.toStdString());
    if (!m) return;
    // An annotation opens its root's thread; one whose root is not active
    // offers no Annotate.
    QString target = memoId;
    if (m->isAnnotation()) {
      const std::string parent = m->parentId().value_or(std::string());
      // If the root is not among the active memos, nothing opens.
      if (!ProviderScope::current().get<MemoByIdProvider>().find(parent)) return;
      target = kit::qstr(parent);
    }
    Navigator::instance().push(routes::noteDetail(target, true));
  });
}

void SearchController::openShare(const QString& memoId) {
  kit::guarded("Search", "openShare", [&] { Navigator::instance().push(routes::shareComposer(memoId)); });
}

void SearchController::togglePin(const QString& memoId) {
  kit::guarded("Search", "setPinned", [&] {
    const std::string id = memoId.toStdString();
    const Memo* m = shownMemo(id);
    if (!m) return;
    // Flips the pinned state as the shown copy has it.
    memoStoreProvider().setPinned(id, !m->pinned());
  });
}

void SearchController::deleteMemo(const QString& memoId) {
  const std::string id = memoId.toStdString();
  const std::optional<bool> undoable = moveToTrash("Search", id);
  // An empty result shows no toast; otherwise the flag decides whether the toast offers an undo.
  if (!undoable) return;
  const MovedToTrashToast toast = movedToTrashToast("Search", id, *undoable);
  screenPopups().toast(toast.message, toast.options);
}

}  // namespace velmor::app
