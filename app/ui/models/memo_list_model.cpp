/*
 * Shows a provider's memos to QML as a flat list model. The constructor subscribes to the
 * provider's changed signal and loads once. Each reload replaces the whole vector inside a model
 * reset, and data() maps the four custom roles onto Memo fields. HomeListModel is this model bound
 * to the scope's ActiveMemosProvider.
 */
#include "ui/models/memo_list_model.h"

#include "state/provider_scope.h"
#include "state/store_providers.h"

namespace velmor::app {

MemoListModel::MemoListModel(MemoListProvider& provider, QObject* parent)
    : QAbstractListModel(parent), provider_(provider) {
  connect(&provider_, &Provider::changed, this, &MemoListModel::reload);
  reload();
}

void MemoListModel::reload() {
  // An error keeps the last good list on screen.
  if (!provider_.hasValue()) return;
  // The reset around the assignment makes views drop every row and re-read it, so no view keeps
  // indexes into the old vector.
  beginResetModel();
  memos_ = provider_.value();
  endResetModel();
}

int MemoListModel::rowCount(const QModelIndex& parent) const {
  // Child indexes report zero rows, which keeps the model flat.
  return parent.isValid() ? 0 : static_cast<int>(memos_.size());
}

QVariant MemoListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const Memo& m = memos_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole: return QString::fromStdString(m.id());
    case ContentRole: return QString::fromStdString(m.content());
    case PinnedRole: return m.pinned();
    case AnnotationRole: return m.isAnnotation();
    default: return {};
  }
}

QHash<int, QByteArray> MemoListModel::roleNames() const {
  return {{IdRole, "memoId"}, {ContentRole, "content"}, {PinnedRole, "pinned"},
          {AnnotationRole, "isAnnotation"}};
}

HomeListModel::HomeListModel(QObject* parent)
    : MemoListModel(ProviderScope::current().get<ActiveMemosProvider>(), parent) {}

}  // namespace velmor::app
