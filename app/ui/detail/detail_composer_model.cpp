/*
 * Serves the detail screen's composer to QML as a list of none or one row. data() maps each role
 * to a field of the stored slot. show() hands the next list to applyRows, keyed by draft key.
 */
#include "ui/detail/detail_composer_model.h"

#include <string_view>

#include "kit/qt_text.h"

namespace velmor::app {

// Invalid or out-of-range indexes and unknown roles give an empty QVariant. The std::string draft
// key is turned into a QString by kit::qstr.
QVariant DetailComposerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const DetailComposerSlot& slot = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case DraftKeyRole:
      return kit::qstr(slot.draftKey);
    case InitialTextRole:
      return slot.initialText;
    case LabelRole:
      return slot.label;
    case QuoteRole:
      return slot.quote;
    default:
      return {};
  }
}

QHash<int, QByteArray> DetailComposerModel::roleNames() const {
  return {{DraftKeyRole, "draftKey"}, {InitialTextRole, "initialText"}, {LabelRole, "label"}, {QuoteRole, "quote"}};
}

void DetailComposerModel::show(std::optional<DetailComposerSlot> slot) {
  std::vector<DetailComposerSlot> next;
  // An unset optional leaves `next` empty, so the model's target list has no row. A set one is
  // moved in as the single row.
  if (slot) next.push_back(std::move(*slot));
  // Keyed by the draft key alone: the row of a key that stays is never changed.
  applyRows(
      rows_, std::move(next), [](const DetailComposerSlot& s) { return std::string_view(s.draftKey); },
      [](const DetailComposerSlot&, const DetailComposerSlot&) { return true; });
}

}  // namespace velmor::app
