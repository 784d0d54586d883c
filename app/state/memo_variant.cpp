/*
 * Converts dots to and from Qt variants for QML. memoRoleData answers one model role and
 * memoRoleNames names those roles; MemoRowExtras adds two roles computed through optional
 * callbacks. memoToVariant writes a map keyed by the role names, and memoFromVariant reads such a
 * map back into a dot.
 */
#include "state/memo_variant.h"

namespace velmor::app {

namespace {

QVariant optText(const std::optional<std::string>& text) {
  // An absent text becomes a null QVariant rather than an empty string.
  return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

std::optional<std::string> optText(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  if (!v.isValid() || v.isNull()) return std::nullopt;
  const QString s = v.toString();
  // Missing, null and empty values all read as absent, so the "" that memoRoleData gives for a
  // missing parentId comes back as none.
  return s.isEmpty() ? std::nullopt : std::optional<std::string>(s.toStdString());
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
      // A missing parent reads as "", unlike the time and source roles, which read as null.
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

QVariant MemoRowExtras::rowData(const Memo& m, int role) const {
  switch (role) {
    case AnnotationCountRole:
      // Annotations report 0, and so does every dot when no counter is set.
      return m.isAnnotation() || !annotationCountOf ? 0 : annotationCountOf(m.id());
    case ParentContentRole: {
      // Null when the dot has no parent or no lookup is set; a lookup that finds nothing also
      // yields null.
      if (!m.parentId() || !parentContentOf) return {};
      const auto content = parentContentOf(*m.parentId());
      return content ? QVariant(QString::fromStdString(*content)) : QVariant();
    }
    default:
      return memoRoleData(m, role);
  }
}

QHash<int, QByteArray> MemoRowExtras::rowRoleNames() {
  auto names = memoRoleNames();
  names.insert(AnnotationCountRole, "annotationCount");
  names.insert(ParentContentRole, "parentContent");
  return names;
}

QVariantMap memoToVariant(const Memo& memo) {
  QVariantMap out;
  const auto names = memoRoleNames();
  for (auto it = names.begin(); it != names.end(); ++it) {
    // The keys are the role names, such as memoId, so memoFromVariant can read them back.
    out.insert(QString::fromUtf8(it.value()), memoRoleData(memo, it.key()));
  }
  return out;
}

std::optional<Memo> memoFromVariant(const QVariant& value) {
  const QVariantMap map = value.toMap();
  const QString id = map.value(QStringLiteral("memoId")).toString();
  // A value that is not a map reads as an empty map and lands here, as does a map without an id.
  if (id.isEmpty()) return std::nullopt;
  // stickTime and deleteTime are read even though memoToVariant writes no such keys, so after a
  // round trip they are absent.
  return Memo(id.toStdString(), map.value(QStringLiteral("content")).toString().toStdString(),
              optText(map, "createTime"), optText(map, "updateTime"), optText(map, "stickTime"),
              map.value(QStringLiteral("pinned")).toBool(), 0, optText(map, "deleteTime"), optText(map, "source"),
              optText(map, "parentId"));
}

}  // namespace velmor::app
