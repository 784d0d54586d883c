#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>

#include <optional>
#include <vector>

#include "connect/tag_index.h"
#include "connect/tag_input.h"
#include "ui/views/tag_highlighting_controller.h"

namespace velmor::app {

// The state of the tag suggestion strip of one editor: the suggestions for
// the tag word at the caret, rebuilt on every change of the editor and of the
// tag index. It keeps nothing between changes; a pick hands only the chosen
// tag on, never the offsets of the text the strip was built from.
class TagSuggestionModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      velmor::app::TagHighlightingController* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY rebuilt)
  Q_PROPERTY(int count READ count NOTIFY rebuilt)
  Q_PROPERTY(QString query READ query NOTIFY rebuilt)

 public:
  enum Role { TagRole = Qt::UserRole + 1, MatchStartRole, MatchEndRole, IsNewRole };

  explicit TagSuggestionModel(QObject* parent = nullptr);

  TagHighlightingController* controller() const { return controller_; }
  void setController(TagHighlightingController* controller);

  bool empty() const { return suggestions_.empty(); }
  int count() const { return static_cast<int>(suggestions_.size()); }
  QString query() const;
  const std::vector<connect::TagSuggestion>& suggestions() const { return suggestions_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The tag of a row ("" when out of range): what a chip hands to the editor.
  Q_INVOKABLE QString tagAt(int row) const;

  // The strip for an editor value: empty when no tag word is at the caret,
  // when nothing matches, or when the only match is the typed tag itself.
  static std::vector<connect::TagSuggestion> suggestionsFor(const connect::EditorValue& value,
                                                            const connect::TagIndex& index);

 public slots:
  void rebuild();

 signals:
  void controllerChanged();
  void rebuilt();

 private:
  QPointer<TagHighlightingController> controller_;
  std::optional<connect::TagQuery> query_;
  std::vector<connect::TagSuggestion> suggestions_;
};

}  // namespace velmor::app
