#pragma once

#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <string>
#include <unordered_set>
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
// Whether a dot's card shows its whole text is the row's (role "expanded"),
// not the item's, which the view hands from row to row: it lasts while the
// dot stays in the list; a dot that leaves and comes back, and every dot of
// a renewed list, starts folded.
class HomeListModel : public velmor::app::KeyedListModel, public MemoRowExtras {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the home screen's controller")

 public:
  static constexpr std::size_t kAnimatedChangesBelow = 4;
  enum Role { ExpandedRole = ParentContentRole + 1 };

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

  // The card of the dot in `row` shows its whole text, or folds it.
  Q_INVOKABLE void setExpanded(int row, bool expanded);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  void renew(const std::vector<Memo>& dots);
  void follow(const std::vector<ListStep>& steps);
  // The dot in `row` leaves the list.
  void forgetRow(std::size_t row);

  std::vector<Memo> shown_;
  std::unordered_set<std::string> expanded_;  // ids of the dots shown whole
  bool live_ = false;
  int generation_ = 0;
};

}  // namespace velmor::app
