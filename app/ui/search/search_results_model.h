#pragma once

#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "kit/keyed_list_model.h"
#include "state/memo_variant.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The results of a search: dots of the list the search ran over (shared,
// never copied per keystroke), with the roles of the home list so that the
// same card draws them. A new query keeps the rows of the dots both result
// lists have (their cards stay on screen) and removes or adds the rest.
class SearchResultsModel : public velmor::app::KeyedListModel, public MemoRowExtras {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the search screen's controller")

 public:
  using KeyedListModel::KeyedListModel;

  // `rows` are positions in `dots`.
  void setResults(std::shared_ptr<const std::vector<Memo>> dots, std::vector<std::size_t> rows);
  const Memo& at(std::size_t row) const { return *rows_[row]; }
  const Memo* find(const std::string& id) const;

  // The owner calls this when the annotation counts or the roots' contents change.
  void extrasChanged();

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::shared_ptr<const std::vector<Memo>> dots_ = std::make_shared<const std::vector<Memo>>();
  std::vector<const Memo*> rows_;  // into *dots_
};

}  // namespace velmor::app
