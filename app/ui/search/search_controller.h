#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include "connect/search_filter.h"

#include "ui/search/search_results_model.h"

namespace velmor::app {

// The state of the search screen: the field's text, the active dots filtered
// by its trimmed query (tags first, then words; the list's own order), the
// phrase the cards mark, the top tags as chips, and the result cards' actions.
// The lower-cased texts and tag keys are kept per list, so a keystroke only
// scans; a change of the text that leaves the trimmed query as it was (or a
// caret move, which never reaches here) does not filter again.
class SearchController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString initialQuery READ initialQuery WRITE setInitialQuery NOTIFY initialQueryChanged)
  // The field's text as the controller last set or heard it.
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(QString query READ query NOTIFY queryChanged)
  Q_PROPERTY(QString highlight READ highlight NOTIFY queryChanged)
  Q_PROPERTY(velmor::app::SearchResultsModel* results READ results CONSTANT)
  Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
  Q_PROPERTY(QString countText READ countText NOTIFY resultsChanged)
  Q_PROPERTY(QStringList topTags READ topTags NOTIFY topTagsChanged)
  Q_PROPERTY(bool showTagStrip READ showTagStrip NOTIFY stateChanged)
  Q_PROPERTY(bool showBrowseHint READ showBrowseHint NOTIFY stateChanged)
  Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
  Q_PROPERTY(bool showClear READ showClear NOTIFY stateChanged)
  // Only a screen opened without a query takes the keyboard focus.
  Q_PROPERTY(bool focusOnOpen READ focusOnOpen NOTIFY initialQueryChanged)

 public:
  explicit SearchController(QObject* parent = nullptr);

  QString initialQuery() const { return initialQuery_; }
  void setInitialQuery(const QString& query);
  QString text() const { return text_; }
  QString query() const { return query_; }
  QString highlight() const { return highlight_; }
  SearchResultsModel* results() { return &results_; }
  int resultCount() const { return results_.count(); }
  QString countText() const;
  QStringList topTags() const;
  bool showTagStrip() const { return !query_.isEmpty() && !topTags().isEmpty(); }
  bool showBrowseHint() const { return query_.isEmpty(); }
  bool showEmpty() const { return !query_.isEmpty() && results_.count() == 0; }
  bool showClear() const { return !query_.isEmpty(); }
  bool focusOnOpen() const { return initialQuery_.isEmpty(); }
  // How often the list was filtered (tests and the benchmark look at it).
  int filterRuns() const { return filterRuns_; }

  // The field's text changed.
  Q_INVOKABLE void setText(const QString& text);
  Q_INVOKABLE void clear();
  Q_INVOKABLE bool chipSelected(const QString& tag) const;
  // A chip of the strip: a selected one clears the query, another sets "#tag".
  Q_INVOKABLE void tapChip(const QString& tag);
  // A chip of the browse hint, or a tag in a result card: sets "#tag".
  Q_INVOKABLE void tapTag(const QString& tag);

  // The result cards.
  Q_INVOKABLE void openDetail(const QString& memoId);
  Q_INVOKABLE void annotate(const QString& memoId);
  Q_INVOKABLE void openShare(const QString& memoId);
  Q_INVOKABLE void togglePin(const QString& memoId);
  Q_INVOKABLE void deleteMemo(const QString& memoId);

 signals:
  void initialQueryChanged();
  void textChanged();
  void queryChanged();
  void resultsChanged();
  void topTagsChanged();
  void stateChanged();

 private:
  void listChanged();
  void refilter();
  const Memo* shownMemo(const std::string& id) const;

  QString initialQuery_;
  QString text_;
  QString query_;
  QString highlight_;
  std::shared_ptr<const std::vector<Memo>> dots_ = std::make_shared<const std::vector<Memo>>();
  connect::SearchIndex index_;
  SearchResultsModel results_;
  int filterRuns_ = 0;
};

}  // namespace velmor::app
