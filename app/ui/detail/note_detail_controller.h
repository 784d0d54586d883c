#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "connect/related_index.h"
#include "kit/provider_scope.h"
#include "state/provider.h"
#include "ui/detail/detail_composer_model.h"
#include "ui/detail/detail_memo_model.h"
#include "ui/views/dot_actions.h"
#include "velmor_data/memo.h"

namespace velmor::app {

class ScreenPopups;
class EffectiveAnnotationsOfProvider;

// The state of one detail screen: the dot's thread, its related dots and
// every action on them, with the inline annotation composer and its drafts.
class NoteDetailController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* contextItem MEMBER contextItem_ NOTIFY contextItemChanged)
  Q_PROPERTY(QString memoId READ memoId WRITE setMemoId NOTIFY memoIdChanged)
  Q_PROPERTY(QVariant memo READ memo WRITE setMemo NOTIFY memoChanged)
  Q_PROPERTY(bool startAnnotating MEMBER startAnnotating_ NOTIFY startAnnotatingChanged)
  // The screen as built.
  Q_PROPERTY(int buildCount READ buildCount NOTIFY built)
  Q_PROPERTY(bool notFound READ notFound NOTIFY built)
  Q_PROPERTY(bool showThread READ showThread NOTIFY built)
  Q_PROPERTY(bool showSingle READ showSingle NOTIFY built)
  Q_PROPERTY(bool showMore READ showMore NOTIFY built)
  Q_PROPERTY(RootStatus rootStatus READ rootStatus NOTIFY built)
  Q_PROPERTY(QVariantMap root READ root NOTIFY built)
  Q_PROPERTY(int rootMaxLines READ rootMaxLines NOTIFY built)
  Q_PROPERTY(QVariantMap focused READ focused NOTIFY built)
  Q_PROPERTY(QString highlightedId READ highlightedId NOTIFY built)
  Q_PROPERTY(velmor::app::DetailMemoModel* annotations READ annotations CONSTANT)
  Q_PROPERTY(velmor::app::DetailMemoModel* sameTag READ sameTag CONSTANT)
  Q_PROPERTY(velmor::app::DetailMemoModel* onThisDay READ onThisDay CONSTANT)
  Q_PROPERTY(bool noRelated READ noRelated NOTIFY built)
  Q_PROPERTY(bool supportsAnnotations READ supportsAnnotations NOTIFY built)
  Q_PROPERTY(bool showAnnotate READ showAnnotate NOTIFY composerChanged)
  // The composer: open or not, and the texts it starts from as a row of `composer`.
  Q_PROPERTY(bool composerOpen READ composerOpen NOTIFY composerChanged)
  Q_PROPERTY(velmor::app::DetailComposerModel* composer READ composer CONSTANT)

 public:
  // The thread's root: shown, in the trash (a banner with Restore), or gone.
  enum class RootStatus { Active, InTrash, Missing };
  Q_ENUM(RootStatus)

  static constexpr int kRootLinesWithAnnotations = 10;
  static constexpr int kNodeLines = 8;
  static constexpr int kTileLines = 3;

  explicit NoteDetailController(QObject* parent = nullptr);
  ~NoteDetailController() override;

  QString memoId() const;
  void setMemoId(const QString& id);
  QVariant memo() const;
  void setMemo(const QVariant& memo);
  // C++ openers hand the dot itself.
  void setMemo(std::optional<Memo> memo);

  int buildCount() const { return buildCount_; }
  bool notFound() const { return build_.notFound; }
  bool showThread() const { return !build_.notFound && build_.showThread; }
  bool showSingle() const { return !build_.notFound && !build_.showThread && build_.focused.has_value(); }
  bool showMore() const;
  RootStatus rootStatus() const;
  QVariantMap root() const;
  int rootMaxLines() const;
  QVariantMap focused() const;
  QString highlightedId() const;
  DetailMemoModel* annotations() { return &annotations_; }
  DetailMemoModel* sameTag() { return &sameTag_; }
  DetailMemoModel* onThisDay() { return &onThisDay_; }
  bool noRelated() const { return sameTag_.rows().empty() && onThisDay_.rows().empty(); }
  bool supportsAnnotations() const { return supports_; }
  bool showAnnotate() const;
  bool composerOpen() const { return composer_.has_value(); }
  DetailComposerModel* composer() { return &composerSlot_; }
  QString draftKey() const;
  QString composerInitialText() const;
  QVariant composerLabel() const;
  QVariant composerQuote() const;
  const connect::DetailBuild& current() const { return build_; }

  // Starts following the providers (QML: once its properties are set).
  Q_INVOKABLE void start();
  // Builds the screen again from the providers' current values.
  Q_INVOKABLE void rebuild();

  // Dot actions. The swipe row of a root or an annotation, as maps for
  // SwipeActionCard coloured from `palette` (a DSColors); a tap on its
  // button at `index` on the card of `memoId`.
  Q_INVOKABLE QVariantList swipeActions(bool annotation, const QVariant& palette) const;
  Q_INVOKABLE void triggerSwipe(const QString& memoId, int index);
  Q_INVOKABLE void showContextMenu(const QString& memoId);
  Q_INVOKABLE void showMoreSheet();
  Q_INVOKABLE void editDot(const QString& memoId);
  Q_INVOKABLE void shareDot(const QString& memoId);
  Q_INVOKABLE void copyDot(const QString& memoId);
  Q_INVOKABLE void togglePin(const QString& memoId);
  Q_INVOKABLE void deleteDot(const QString& memoId);
  Q_INVOKABLE void restoreRoot();
  Q_INVOKABLE void openRelated(const QString& memoId);
  Q_INVOKABLE void openTag(const QString& key);

  // The composer. `editingId` empty: a new annotation.
  Q_INVOKABLE void openComposer(const QString& editingId = {});
  Q_INVOKABLE void composerTextChanged(const QString& text);
  // Answers through composerSubmitFinished.
  Q_INVOKABLE void submitComposer(const QString& text);
  Q_INVOKABLE void cancelComposer(const QString& text);
  Q_INVOKABLE void dismissComposer();
  // Back: closes the composer when it is open (true), else leaves it to the navigator.
  Q_INVOKABLE bool handleBack();

  QCoro::Task<> showContextMenuAsync(std::string memoId);
  QCoro::Task<> showMoreSheetAsync();
  QCoro::Task<> deleteAsync(std::string memoId);
  QCoro::Task<> restoreRootAsync();
  QCoro::Task<bool> submitComposerAsync(QString text);
  QCoro::Task<> cancelComposerAsync(QString text);
  const std::map<QString, QString>& drafts() const { return drafts_; }

 signals:
  void contextItemChanged();
  void memoIdChanged();
  void memoChanged();
  void startAnnotatingChanged();
  void built();
  void composerChanged();
  void composerSubmitFinished(bool accepted);
  // After a save, once the saved dot's node is built: the view scrolls the
  // node at `row` of `annotations` into view.
  void revealNode(const QString& memoId, int row);

 private:
  struct ComposerState {
    std::optional<Memo> editing;
  };

  static ScreenPopups& popups();
  std::optional<Memo> findShown(const std::string& id) const;
  DotActionState actionStateOf(const Memo& dot) const;
  void runAction(DotAction action, const QString& memoId);
  void openComposerFor(std::optional<Memo> editing, bool haptic);
  void watchAnnotations(const std::string& rootId);
  QCoro::Task<> deleteMemo(Memo dot, std::string nextId, bool leave);
  QVariantMap rowMap(const Memo& memo) const;
  // Asks the view to scroll to the saved dot once its node is built.
  void revealPending();
  // Brings `composer` to the composer's state.
  void syncComposer();
  QString dateTextOf(const Memo& memo) const;
  QString updatedTextOf(const Memo& memo) const;

  QPointer<QQuickItem> contextItem_;
  QString memoId_;
  std::optional<Memo> memo_;
  bool startAnnotating_ = false;
  bool started_ = false;
  bool supports_ = true;
  int buildCount_ = 0;
  std::optional<std::string> highlightedId_;
  std::optional<ComposerState> composer_;
  std::map<QString, QString> drafts_;
  std::optional<std::string> pendingReveal_;
  std::string watchedRoot_;
  std::shared_ptr<EffectiveAnnotationsOfProvider> annotationsSource_;
  QMetaObject::Connection annotationsConnection_;
  connect::DetailBuild build_;
  // What the related tiles' texts were made for: the language (a count of
  // its changes) and the local date. The next build takes them over while it
  // stays the same.
  using TilesKey = std::tuple<int, int, int, int>;
  int textsGeneration_ = 0;
  std::optional<TilesKey> tilesKey_;
  DetailMemoModel annotations_;
  DetailMemoModel sameTag_;
  DetailMemoModel onThisDay_;
  DetailComposerModel composerSlot_;
};

}  // namespace velmor::app
