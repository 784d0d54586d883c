#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

#include "kit/keyed_list_model.h"

namespace velmor::app {

// The texts an open composer starts from, taken when it opens.
struct DetailComposerSlot {
  std::string draftKey;  // "new", or the id of the annotation being edited
  QString initialText;
  QVariant label;  // a short line above the editor, or null
  QVariant quote;  // the annotated dot's text, or null
};

// The detail screen's composer as a list of none or one row: the view makes
// a composer for the row. A new draft key is a new row (a composer made
// afresh); the same key keeps its row as it was, so later builds of the
// screen never reset what is typed.
class DetailComposerModel : public velmor::app::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the detail screen's controller")

 public:
  enum Role { DraftKeyRole = Qt::UserRole + 1, InitialTextRole, LabelRole, QuoteRole };

  using KeyedListModel::KeyedListModel;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Shows `slot`, or no composer.
  void show(std::optional<DetailComposerSlot> slot);

 private:
  std::vector<DetailComposerSlot> rows_;
};

}  // namespace velmor::app
