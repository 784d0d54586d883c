#pragma once

#include <QHash>
#include <QVariant>
#include <QVariantMap>

#include <optional>

#include "velmor_data/memo.h"

// A dot in QML: the roles of every list of dots and the map in which a dot
// reaches QML outside a list.
namespace velmor::app {

// The roles every list of dots offers to QML.
enum MemoRole {
  MemoIdRole = Qt::UserRole + 1,
  MemoContentRole,
  MemoPinnedRole,
  MemoAnnotationRole,
  MemoParentIdRole,
  MemoCreateTimeRole,
  MemoUpdateTimeRole,
  MemoSourceRole,
};
QVariant memoRoleData(const Memo& memo, int role);
QHash<int, QByteArray> memoRoleNames();
// A dot as one QML value, keyed like the roles ("memoId", "content", ...):
// the one shape in which a dot reaches QML outside a list.
QVariantMap memoToVariant(const Memo& memo);
// A dot that reached QML as such a map (and the detail route's "memo") as a
// dot again; none without an id.
std::optional<Memo> memoFromVariant(const QVariant& value);

}  // namespace velmor::app
