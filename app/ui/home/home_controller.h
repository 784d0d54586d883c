#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "state/list_worker.h"
#include "ui/home/home_list_model.h"
#include "ui/home/past_idea_queue_model.h"
#include "velmor_data/memo.h"

namespace velmor::app {

class RouteHandle;
class LaunchActions;
class CaptureTextKeeper;

// What the home screen asks the capture sheet to open with.
struct CaptureRequest {
  std::optional<Memo> editingMemo;  // a dot to edit, or a new one
  QString initialText;
  QString source;
  bool startVoice = false;
  std::shared_ptr<CaptureTextKeeper> keeper;  // where the sheet's text is kept instead of the draft
};

// The state of the home screen: the list of every active dot (synced with
// few visible changes), the carousel and its condition, the recovery banner,
// the pull-to-search machine, one capture sheet at a time, delete with Undo,
// and the app's return to the foreground.
class HomeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* contextItem MEMBER contextItem_ NOTIFY contextItemChanged)
  Q_PROPERTY(velmor::app::HomeListModel* model READ model CONSTANT)
  Q_PROPERTY(velmor::app::PastIdeaQueueModel* carousel READ carousel CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY stateChanged)
  Q_PROPERTY(bool showCarousel READ showCarousel NOTIFY stateChanged)
  Q_PROPERTY(bool showBanner READ showBanner NOTIFY stateChanged)
  // The banner tells of a file recovered from corruption (else of the legacy mode).
  Q_PROPERTY(bool bannerCorrupt READ bannerCorrupt NOTIFY stateChanged)
  Q_PROPERTY(bool supportsAnnotations READ supportsAnnotations NOTIFY stateChanged)
  Q_PROPERTY(int listGeneration READ listGeneration NOTIFY stateChanged)
  Q_PROPERTY(double pullDistance READ pullDistance NOTIFY pullChanged)
  Q_PROPERTY(bool pullArmed READ pullArmed NOTIFY pullChanged)
  Q_PROPERTY(double pullHintOpacity READ pullHintOpacity NOTIFY pullChanged)
  Q_PROPERTY(bool captureOpen READ captureOpen NOTIFY captureOpenChanged)
  Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY searchOpenChanged)

 public:
  static constexpr double kPullArmAt = 68;
  static constexpr double kPullRedrawStep = 2;
  static constexpr double kPullHintFrom = 8;
  static constexpr std::size_t kCarouselMinRoots = 9;
  // From this many active dots on, the carousel's shuffle of every root is
  // made on a worker.
  static constexpr std::size_t kCarouselShuffleOnWorkerFrom = 4096;

  explicit HomeController(QObject* parent = nullptr);
  ~HomeController() override;

  // The app's capture sheet unless set; tests give each controller its own.

  HomeListModel* model() { return &model_; }
  PastIdeaQueueModel* carousel() { return &carousel_; }
  bool loading() const;
  bool showEmptyState() const;
  bool showCarousel() const { return showCarousel_; }
  bool showBanner() const;
  bool bannerCorrupt() const;
  bool supportsAnnotations() const;
  int listGeneration() const { return model_.generation(); }
  double pullDistance() const { return pullDistance_; }
  bool pullArmed() const { return pullArmed_; }
  double pullHintOpacity() const;
  bool captureOpen() const { return captureOpen_; }
  bool searchOpen() const { return searchOpen_; }

  // Brings the list, the carousel and the banner up to the providers.
  Q_INVOKABLE void refresh();

  // Pull-to-search. `overscroll` is how far the list is pulled past its top
  // (positive), `dragging` whether a finger holds it.
  Q_INVOKABLE void scrollUpdate(double overscroll, bool dragging);
  Q_INVOKABLE void scrollEnd();

  // The capture sheet; a request while one is open is dropped.
  Q_INVOKABLE void openCapture(const QString& editingMemoId = {}, const QString& initialText = {},
                               const QString& source = {}, bool startVoice = false);
  QCoro::Task<void> openCaptureAsync(CaptureRequest request);
  Q_INVOKABLE void fabTapped();
  Q_INVOKABLE void fabLongPressed();

  // Routes.
  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void openDetail(const QString& memoId, bool startAnnotating = false);
  Q_INVOKABLE void openTag(const QString& key);
  Q_INVOKABLE void openShare(const QString& memoId);
  Q_INVOKABLE void openInsights();
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void openLocalSnapshots();
  Q_INVOKABLE void dismissBanner();

  // Dot actions.
  Q_INVOKABLE void togglePin(const QString& memoId);
  Q_INVOKABLE void deleteMemo(const QString& memoId);

  // The app came back to the foreground: take in the extensions' inbox.
  void handleApplicationState(Qt::ApplicationState state);

  // The first frame is on screen: the launch sequence (once), then links and
  // capture requests from outside (launch_actions.h).
  Q_INVOKABLE void firstFrameShown();
  LaunchActions& launchActions() { return *launch_; }

 signals:
  void contextItemChanged();
  void stateChanged();
  void pullChanged();
  void captureOpenChanged();
  void searchOpenChanged();

 private:
  QCoro::Task<void> searchAsync();
  // A shuffle of every root, made for the carousel's queue.
  struct CarouselShuffle {
    PastIdeaQueueModel::Shuffled shuffled;
    std::uint64_t job = 0;         // carouselJob_ when it was asked for
    std::uint64_t generation = 0;  // of the active list it was made from
  };
  // `steps`: how the shown list came from the one before, when known.
  void syncCarousel(const std::vector<ListStep>* steps);
  // The queue from every root: here for a short list, else on the worker.
  void shuffleEveryRoot();
  void takeCarouselShuffle(CarouselShuffle made);
  void hideCarousel();
  // The shown root dots into roots_.
  void collectRoots();
  void setPull(double distance, bool armed);

  HomeListModel model_;
  PastIdeaQueueModel carousel_;
  std::vector<const Memo*> roots_;     // the shown root dots, while the carousel reads them
  std::uint64_t shownGeneration_ = 0;  // of the active list shown
  std::uint64_t carouselJob_ = 0;      // the shuffle asked for last; a hidden carousel drops it
  QPointer<QQuickItem> contextItem_;
  bool showCarousel_ = false;
  bool bannerDismissed_ = false;
  double pullDistance_ = 0;
  bool pullArmed_ = false;
  bool captureOpen_ = false;
  bool searchOpen_ = false;
  Qt::ApplicationState appState_;
  LaunchActions* launch_ = nullptr;  // a child
  ListWorker<CarouselShuffle> carouselWorker_{this, "Home",
                                              [this](CarouselShuffle made) { takeCarouselShuffle(std::move(made)); }};
};

}  // namespace velmor::app
