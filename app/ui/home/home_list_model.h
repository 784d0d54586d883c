#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/memo_variant.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The home list: follows a list of dots with the fewest visible changes.
// Fewer than four dots coming or going at once become row removals and
// insertions (the view animates them); more renew the whole list in one reset.
// Content, pin and order changes then show in place (dataChanged).
class HomeListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the home screen's controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  static constexpr std::size_t kAnimatedChangesBelow = 4;

  explicit HomeListModel(QObject* parent = nullptr);

  // Brings the shown list to `dots` (the store's display order).
  void syncList(const std::vector<Memo>& dots);

  const std::vector<Memo>& shown() const { return shown_; }
  int count() const { return static_cast<int>(shown_.size()); }
  // Increases each time the list is renewed instead of animated.
  int generation() const { return generation_; }

  // What the rows show beside the dot: the number of annotations of a root,
  // and the content of an annotation's root (none when it is not known).
  // The owner calls extrasChanged() when either changes.
  enum ExtraRole { AnnotationCountRole = MemoSourceRole + 100, ParentContentRole };
  std::function<int(const std::string& rootId)> annotationCountOf;
  std::function<std::optional<std::string>(const std::string& rootId)> parentContentOf;
  void extrasChanged();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  void renew(const std::vector<Memo>& dots);
  void keepIdsAtEnds(const std::vector<Memo>& dots, std::size_t head, std::size_t tail,
                     std::vector<std::string>& removed, std::vector<std::size_t>& added) const;

  std::vector<Memo> shown_;
  bool live_ = false;
  int generation_ = 0;
};

}  // namespace velmor::app
