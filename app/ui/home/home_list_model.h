#pragma once

#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <vector>

#include "kit/keyed_list_model.h"
#include "state/memo_variant.h"
#include "velmor_data/list_patch.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The home list: follows a list of dots with the fewest visible changes.
// Fewer than four dots coming or going at once become row removals and
// insertions (the view animates them); more renew the whole list in one reset,
// except the rows that join below the rows shown (the whole list after its
// first screenful), which come in one insertion, out of sight.
// Content, pin and order changes then show without animation: a dot that
// changed its place moves there with its row (dataChanged for new content).
class HomeListModel : public velmor::app::KeyedListModel, public MemoRowExtras {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the home screen's controller")

 public:
  static constexpr std::size_t kAnimatedChangesBelow = 4;

  explicit HomeListModel(QObject* parent = nullptr);

  // Brings the shown list to `dots` (the store's display order).
  // `patchSteps`, when given, say how `dots` came from the list shown now
  // (the rows a write patched in), so only their rows are looked at.
  void syncList(const std::vector<Memo>& dots, const std::vector<ListStep>* patchSteps = nullptr);

  const std::vector<Memo>& shown() const { return shown_; }
  // Increases each time the list is renewed instead of animated.
  int generation() const { return generation_; }

  // The owner calls this when the annotation counts or the roots' contents change.
  void extrasChanged();

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  void renew(const std::vector<Memo>& dots);
  void follow(const std::vector<ListStep>& steps);

  std::vector<Memo> shown_;
  bool live_ = false;
  int generation_ = 0;
};

}  // namespace velmor::app
