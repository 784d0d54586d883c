#pragma once

#include <QHash>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>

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

// What the lists of dots (home, search) show beside each dot: the number of
// annotations of a root, and the content of an annotation's root (none when
// it is not known). The list's owner sets both and tells the list when
// either changes.
struct MemoRowExtras {
  enum ExtraRole { AnnotationCountRole = MemoSourceRole + 100, ParentContentRole };
  std::function<int(const std::string& rootId)> annotationCountOf;
  std::function<std::optional<std::string>(const std::string& rootId)> parentContentOf;

  // The dot's roles and the extra ones.
  QVariant rowData(const Memo& memo, int role) const;
  static QHash<int, QByteArray> rowRoleNames();
};
// A dot as one QML value, keyed like the roles ("memoId", "content", ...):
// the one shape in which a dot reaches QML outside a list.
QVariantMap memoToVariant(const Memo& memo);
// A dot that reached QML as such a map (and the detail route's "memo") as a
// dot again; none without an id.
std::optional<Memo> memoFromVariant(const QVariant& value);

}  // namespace velmor::app
