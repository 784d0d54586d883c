/*
 * List model behind one editor's tag suggestion strip. It rebuilds on the controller's
 * valueChanged and on the tag index provider's changed, and each rebuild resets the whole model
 * from the controller's current value, so no row survives a change. data() exposes each
 * suggestion's tag, clamped match range and new flag under the role names QML uses, and tagAt
 * hands a row's tag to the editor.
 */
#include "ui/views/tag_suggestion_model.h"

#include <QDebug>

#include "connect/text16.h"
#include "log/log.h"
#include "state/connect_provider.h"

namespace velmor::app {

using connect::TagIndex;
using connect::TagInput;
using connect::TagSuggestion;

TagSuggestionModel::TagSuggestionModel(QObject* parent) : QAbstractListModel(parent) {
  try {
    // If the provider lookup throws, the model still works but is not rebuilt when the index
    // changes.
    connect(&ProviderScope::current().get<TagIndexProvider>(), &Provider::changed, this, &TagSuggestionModel::rebuild);
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("TagSuggestionBar")).noquote() << "no tag index:" << e.what();
  }
}

void TagSuggestionModel::setController(TagHighlightingController* controller) {
  if (controller_ == controller) return;
  if (controller_) disconnect(controller_, nullptr, this, nullptr);
  controller_ = controller;
  if (controller_) {
    connect(controller_, &TagHighlightingController::valueChanged, this, &TagSuggestionModel::rebuild);
  }
  rebuild();
  emit controllerChanged();
}

QString TagSuggestionModel::query() const { return query_ ? QString::fromStdU16String(query_->query) : QString(); }

std::vector<TagSuggestion> TagSuggestionModel::suggestionsFor(const connect::EditorValue& value,
                                                              const TagIndex& index) {
  const std::optional<connect::TagQuery> query = TagInput::activeQuery(value);
  if (!query) return {};
  std::vector<TagSuggestion> found = index.suggest(query->query, query->isComposing);
  // The typed tag is complete and the only match: nothing to offer.
  if (found.size() == 1 && !found.front().isNew &&
      connect::lowerRoot(found.front().tag) == connect::lowerRoot(connect::trim16(query->query))) {
    return {};
  }
  return found;
}

void TagSuggestionModel::rebuild() {
  try {
    // The whole model is reset, so every view drops all its rows and reads them again.
    beginResetModel();
    if (controller_) {
      query_ = TagInput::activeQuery(controller_->value());
      suggestions_ = suggestionsFor(controller_->value(), ProviderScope::current().get<TagIndexProvider>().value());
    } else {
      query_.reset();
      suggestions_.clear();
    }
    endResetModel();
    emit rebuilt();
  } catch (const std::exception& e) {
    // endResetModel is called here too so the reset begun above is always closed; suggestions_
    // keep whatever they held when the exception was thrown.
    endResetModel();
    qCDebug(velmor::log::category("TagSuggestionBar")).noquote() << "rebuild failed:" << e.what();
  }
}

int TagSuggestionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(suggestions_.size());
}

QVariant TagSuggestionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const TagSuggestion& s = suggestions_[static_cast<std::size_t>(index.row())];
  const int length = static_cast<int>(s.tag.size());
  switch (role) {
    case TagRole:
      return QString::fromStdU16String(s.tag);
    // Clamped to the tag, the end never before the start.
    case MatchStartRole:
      return std::clamp(s.matchStart, 0, length);
    case MatchEndRole:
      // Example: for a tag of length 5, matchStart 3 and matchEnd 10 give 3..5; matchStart 4 and
      // matchEnd 2 give 4..4.
      return std::max(std::clamp(s.matchStart, 0, length), std::clamp(s.matchEnd, 0, length));
    case IsNewRole:
      return s.isNew;
    default:
      return {};
  }
}

QHash<int, QByteArray> TagSuggestionModel::roleNames() const {
  return {{TagRole, "tag"}, {MatchStartRole, "matchStart"}, {MatchEndRole, "matchEnd"}, {IsNewRole, "isNew"}};
}

QString TagSuggestionModel::tagAt(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return QString::fromStdU16String(suggestions_[static_cast<std::size_t>(row)].tag);
}

}  // namespace velmor::app
