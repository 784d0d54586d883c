#include "ui/home/home_list_model.h"

#include <algorithm>
#include <unordered_set>

#include "state/store_providers.h"

namespace velmor::app {

namespace {

QVariant optText(const std::optional<std::string>& text) {
  return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

}  // namespace

QVariant memoRoleData(const Memo& m, int role) {
  switch (role) {
    case MemoIdRole:
      return QString::fromStdString(m.id());
    case MemoContentRole:
      return QString::fromStdString(m.content());
    case MemoPinnedRole:
      return m.pinned();
    case MemoAnnotationRole:
      return m.isAnnotation();
    case MemoParentIdRole:
      return QString::fromStdString(m.parentId().value_or(std::string()));
    case MemoCreateTimeRole:
      return optText(m.createTime());
    case MemoUpdateTimeRole:
      return optText(m.updateTime());
    case MemoSourceRole:
      return optText(m.source());
    default:
      return {};
  }
}

QHash<int, QByteArray> memoRoleNames() {
  return {{MemoIdRole, "memoId"},
          {MemoContentRole, "content"},
          {MemoPinnedRole, "pinned"},
          {MemoAnnotationRole, "isAnnotation"},
          {MemoParentIdRole, "parentId"},
          {MemoCreateTimeRole, "createTime"},
          {MemoUpdateTimeRole, "updateTime"},
          {MemoSourceRole, "source"}};
}

QVariantMap memoToVariant(const Memo& memo) {
  QVariantMap out;
  const auto names = memoRoleNames();
  for (auto it = names.begin(); it != names.end(); ++it) {
    out.insert(QString::fromUtf8(it.value()), memoRoleData(memo, it.key()));
  }
  return out;
}

HomeListModel::HomeListModel(QObject* parent) : QAbstractListModel(parent) {}

int HomeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant HomeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const Memo& m = shown_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case AnnotationCountRole:
      return m.isAnnotation() || !annotationCountOf ? 0 : annotationCountOf(m.id());
    case ParentContentRole: {
      if (!m.parentId() || !parentContentOf) return {};
      const auto content = parentContentOf(*m.parentId());
      return content ? QVariant(QString::fromStdString(*content)) : QVariant();
    }
    default:
      return memoRoleData(m, role);
  }
}

QHash<int, QByteArray> HomeListModel::roleNames() const {
  auto names = memoRoleNames();
  names.insert(AnnotationCountRole, "annotationCount");
  names.insert(ParentContentRole, "parentContent");
  return names;
}

void HomeListModel::extrasChanged() {
  if (shown_.empty()) return;
  emit dataChanged(index(0), index(count() - 1), {AnnotationCountRole, ParentContentRole});
}

void HomeListModel::renew(const std::vector<Memo>& dots) {
  beginResetModel();
  shown_ = dots;
  ++generation_;
  endResetModel();
}

void HomeListModel::syncList(const std::vector<Memo>& dots) {
  const int before = count();
  if (!live_) {
    live_ = true;
    renew(dots);
    if (before != count()) emit countChanged();
    return;
  }
  std::unordered_set<std::string_view> oldIds, newIds;
  oldIds.reserve(shown_.size());
  newIds.reserve(dots.size());
  for (const auto& m : shown_) oldIds.insert(m.id());
  for (const auto& m : dots) newIds.insert(m.id());

  // Decided before shown_ changes: the sets view ids stored in shown_.
  std::vector<std::string> removed;
  std::vector<bool> isNew(dots.size(), false);
  std::size_t added = 0;
  for (const auto& m : shown_) {
    if (!newIds.count(m.id())) removed.push_back(m.id());
  }
  for (std::size_t j = 0; j < dots.size(); ++j) {
    if (oldIds.count(dots[j].id())) continue;
    isNew[j] = true;
    ++added;
  }
  oldIds.clear();
  newIds.clear();

  if (removed.size() + added < kAnimatedChangesBelow) {
    for (const auto& id : removed) {
      auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Memo& m) { return m.id() == id; });
      if (it == shown_.end()) continue;
      const int row = static_cast<int>(it - shown_.begin());
      beginRemoveRows({}, row, row);
      shown_.erase(it);
      endRemoveRows();
    }
    for (std::size_t j = 0; j < dots.size(); ++j) {
      if (!isNew[j]) continue;
      const std::size_t at = std::min(j, shown_.size());
      beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
      shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(at), dots[j]);
      endInsertRows();
    }
    if (shown_.size() == dots.size()) {
      // Content, pins and order change in place, without animation. Only the
      // rows whose dot differs are reported.
      int first = -1, last = -1;
      for (std::size_t k = 0; k < dots.size(); ++k) {
        if (shown_[k] == dots[k]) continue;
        shown_[k] = dots[k];
        if (first < 0) first = static_cast<int>(k);
        last = static_cast<int>(k);
      }
      if (first >= 0) emit dataChanged(index(first), index(last));
      if (before != count()) emit countChanged();
      return;
    }
  }
  // Larger changes (an import, a merge) renew the list without animations.
  renew(dots);
  if (before != count()) emit countChanged();
}

}  // namespace velmor::app
