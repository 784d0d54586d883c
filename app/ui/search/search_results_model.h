#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velmor_data/memo.h"

namespace velmor::app {

// The results of a search: positions into the list the search ran over
// (shared, never copied per keystroke), with the roles of the home list
// (ui/home/memo_list_model.h) so that the same card draws them. A new
// query updates the rows both result lists have in place and removes or
// adds the rest at the end, so the cards on screen are kept.
class SearchResultsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the search screen's controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  void setResults(std::shared_ptr<const std::vector<Memo>> dots, std::vector<std::size_t> rows);
  int count() const { return static_cast<int>(rows_.size()); }
  const Memo& at(std::size_t row) const { return (*dots_)[rows_[row]]; }
  const Memo* find(const std::string& id) const;

  std::function<int(const std::string& rootId)> annotationCountOf;
  std::function<std::optional<std::string>(const std::string& rootId)> parentContentOf;
  void extrasChanged();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  std::shared_ptr<const std::vector<Memo>> dots_ = std::make_shared<const std::vector<Memo>>();
  std::vector<std::size_t> rows_;
};

}  // namespace velmor::app
