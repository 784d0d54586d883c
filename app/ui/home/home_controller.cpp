/*
 * Feeds the home screen: it keeps the list model and the past-dot carousel in step with the memo
 * and settings providers and exposes loading, empty, banner and pull-to-search state. Provider
 * changes call refresh, which syncs the list by generation and then the carousel. Once every root
 * is loaded the carousel is shuffled whole, on a worker for large lists, and each shuffle carries
 * a job number so stale results are not taken. Capture and search open through coroutines guarded
 * by flags, ignoring repeats while one is showing.
 */
#include "ui/home/home_controller.h"

#include <QDebug>
#include <QGuiApplication>

#include "data/app_data.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/guarded_await.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "log/log.h"
#include "state/connect_provider.h"
#include "state/random_seed.h"
#include "state/settings_provider.h"
#include "state/store_providers.h"
#include "ui/capture/capture_sheet_controller.h"
#include "ui/home/launch_actions.h"
#include "ui/navigation/navigator.h"
#include "ui/views/move_to_trash.h"
#include "ui/views/screen_popups.h"
#include "util/date_format_qml.h"

namespace velmor::app {

namespace {

// The capture sheet of the container's popups, opened for `request`.
QCoro::Task<void> showCaptureSheetFor(QPointer<QQuickItem> context, CaptureRequest request) {
  // Only non-empty texts are copied in, so empty ones leave the sheet's defaults.
  CaptureSheetOptions options;
  if (!request.initialText.isEmpty()) options.initialText = request.initialText;
  if (!request.source.isEmpty()) options.source = request.source;
  options.startVoiceOnOpen = request.startVoice;
  options.keeper = std::move(request.keeper);
  auto shown = screenPopups().captureSheet(context, std::move(request.editingMemo), options);
  co_await std::move(shown);
}

}  // namespace

HomeController::HomeController(QObject* parent)
    : QObject(parent),
      appState_(QGuiApplication::instance() ? QGuiApplication::applicationState() : Qt::ApplicationActive) {
  auto& scope = ProviderScope::current();
  auto& active = scope.get<ActiveMemosProvider>();
  // The list and carousel resync on memo and setting changes; report and annotation-support
  // changes only emit stateChanged.
  connect(&active, &Provider::changed, this, &HomeController::refresh);
  connect(&scope.get<SettingsNotifier>(), &Provider::changed, this, &HomeController::refresh);
  connect(&scope.get<OpenReportProvider>(), &Provider::changed, this, &HomeController::stateChanged);
  connect(&scope.get<SupportsAnnotationsProvider>(), &Provider::changed, this, &HomeController::stateChanged);
  auto& dates = scope.get<DateFormat>();
  // Carousel dates follow the DateFormat locale, set once now and again on each change.
  connect(&dates, &DateFormat::localeChanged, this, [this, &dates] { carousel_.setLocale(dates.locale()); });
  carousel_.setLocale(dates.locale());
  // The rows' annotation counts and root texts follow their providers.
  auto& effectiveCounts = scope.get<EffectiveAnnotationCountsProvider>();
  auto& byId = scope.get<MemoByIdProvider>();
  QPointer<EffectiveAnnotationCountsProvider> countsOf(&effectiveCounts);
  QPointer<MemoByIdProvider> byIdOf(&byId);
  // A missing provider or unknown root counts 0.
  model_.annotationCountOf = [countsOf](const std::string& rootId) {
    if (!countsOf) return 0;
    const auto& counts = countsOf->value();
    auto it = counts.find(rootId);
    return it == counts.end() ? 0 : static_cast<int>(it->second);
  };
  // Gives no text when the provider is gone or the root is not found.
  model_.parentContentOf = [byIdOf](const std::string& rootId) -> std::optional<std::string> {
    const Memo* root = byIdOf ? byIdOf->find(rootId) : nullptr;
    return root ? std::optional<std::string>(root->content()) : std::nullopt;
  };
  // The carousel's cards count the same way.
  carousel_.annotationCountOf = model_.annotationCountOf;
  // Count and memo changes refresh row extras without resetting the list.
  connect(&effectiveCounts, &Provider::changed, &model_, &HomeListModel::extrasChanged);
  connect(&effectiveCounts, &Provider::changed, &carousel_, &PastIdeaQueueModel::annotationCountsChanged);
  connect(&byId, &Provider::changed, &model_, &HomeListModel::extrasChanged);
  connect(&model_, &HomeListModel::modelReset, this, &HomeController::stateChanged);
  connect(&model_, &HomeListModel::countChanged, this, &HomeController::stateChanged);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, &HomeController::handleApplicationState);
  }
  launch_ = new LaunchActions(*this);
  LaunchActions::autoBackupOnce();
  kit::guarded("Home", "start", [&] { (void)scope.get<OpenReportProvider>().status(); });
  refresh();
}

HomeController::~HomeController() = default;

void HomeController::refresh() {
  kit::guarded("Home", "refresh", [&] {
    auto& active = ProviderScope::current().get<ActiveMemosProvider>();
    // Still loading with nothing shown: nothing to sync yet.
    if (!active.hasValue() && model_.count() == 0 && active.loading()) return;
    // A failed query keeps the last good list.
    const std::vector<ListStep>* steps = nullptr;
    // Generations say which list is shown: with 7 shown, 8 arrives with its steps and is patched,
    // while 10 arrives without and is synced whole.
    if (active.hasValue() && active.generation() != shownGeneration_) {
      // The list after the one shown, made by patching rows just written in:
      // its steps say what changed.
      if (active.generation() == shownGeneration_ + 1) steps = active.steps();
      shownGeneration_ = active.generation();
      model_.syncList(active.value(), steps);
    }
    // Runs even when the list is unchanged, so a settings change can show or hide the carousel.
    syncCarousel(steps);
  });
  emit stateChanged();
}

void HomeController::collectRoots() {
  // The shown dots stay in place while the carousel reads them.
  roots_.clear();
  for (const auto& m : model_.shown()) {
    // Annotations never become carousel cards; the pointers are into model_.shown().
    if (!m.isAnnotation()) roots_.push_back(&m);
  }
}

void HomeController::hideCarousel() {
  // Its queue goes with it, the next appearance shuffles anew; a shuffle
  // on its way is dropped.
  if (showCarousel_ || carousel_.count() > 0) carousel_.reset();
  showCarousel_ = false;
  // Bumping the job makes takeCarouselShuffle discard any shuffle already started.
  ++carouselJob_;
}

void HomeController::syncCarousel(const std::vector<ListStep>* steps) {
  if (!settingsProvider().showFormerMe()) {
    hideCarousel();
    return;
  }
  // With steps for the next generation the carousel may patch itself in place; if that leaves
  // fewer than kCarouselMinRoots it hides.
  if (showCarousel_ && steps && carousel_.follow(*steps)) {
    if (carousel_.roots() < kCarouselMinRoots) hideCarousel();
    return;
  }
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  // The first whole list triggers one full shuffle; while the carousel is already whole, later
  // lists fall through to a rebuild from the shown rows.
  if (active.whole() && !carousel_.whole()) {
    // Every root is in: the queue is drawn from all of them.
    shuffleEveryRoot();
    return;
  }
  collectRoots();
  // Only the first screenful is in: the first card is the root drawn from
  // all of them with it.
  const std::optional<Memo>& drawn = active.drawnRoot();
  // The drawn root is added only if no shown root has its id, so it never appears twice.
  if (drawn && std::none_of(roots_.begin(), roots_.end(), [&](const Memo* m) { return sameId(*m, *drawn); })) {
    roots_.push_back(&*drawn);
  }
  if (roots_.size() < kCarouselMinRoots) {
    hideCarousel();
  } else if (active.whole()) {
    carousel_.setMemos(roots_);
    showCarousel_ = true;
  } else {
    carousel_.setFirstScreenful(roots_, drawn ? std::string_view(drawn->id()) : std::string_view());
    showCarousel_ = true;
  }
  // Swapping with an empty vector frees the pointer buffer, which clear alone would keep.
  std::vector<const Memo*>().swap(roots_);
}

void HomeController::shuffleEveryRoot() {
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  // The job number is taken before either path, so both kinds of result can be checked against
  // carouselJob_.
  const std::uint64_t job = ++carouselJob_;
  const std::uint64_t seed = nextSeed();
  // Below kCarouselShuffleOnWorkerFrom memos the shuffle runs here, from the shown roots.
  if (active.value().size() < kCarouselShuffleOnWorkerFrom) {
    collectRoots();
    CarouselShuffle made{PastIdeaQueueModel::shuffle(roots_, seed), job, shownGeneration_};
    std::vector<const Memo*>().swap(roots_);
    takeCarouselShuffle(std::move(made));
    return;
  }
  // Indexing and shuffling 100,000 roots takes several frames.
  carouselWorker_.start([list = active.shared(), seed, job, generation = active.generation()] {
    std::vector<const Memo*> roots;
    roots.reserve(list->size());
    for (const Memo& m : *list) {
      if (!m.isAnnotation()) roots.push_back(&m);
    }
    return CarouselShuffle{PastIdeaQueueModel::shuffle(roots, seed), job, generation};
  });
}

void HomeController::takeCarouselShuffle(CarouselShuffle made) {
  kit::guarded("Home", "carousel shuffle", [&] {
    if (made.job != carouselJob_) {
      // Asked for again since, or the carousel went.
      carouselWorker_.releaseOnWorker(std::make_shared<CarouselShuffle>(std::move(made)));
      return;
    }
    // Too few roots hides the carousel instead of taking the shuffle.
    if (made.shuffled.index.size() < kCarouselMinRoots) {
      hideCarousel();
    } else {
      // A shuffle made at generation 5 is still taken when 7 is shown, then syncCarousel catches
      // up without steps.
      carousel_.takeWhole(std::move(made.shuffled));
      showCarousel_ = true;
      // What changed while it was made.
      if (made.generation != shownGeneration_) syncCarousel(nullptr);
    }
  });
  emit stateChanged();
}

bool HomeController::loading() const {
  // Counts as loading only while no rows are shown; a reload under a shown list does not.
  return model_.count() == 0 && ProviderScope::current().get<ActiveMemosProvider>().loading();
}

bool HomeController::showEmptyState() const { return !loading() && model_.count() == 0; }

bool HomeController::showBanner() const {
  // Once dismissed the banner stays hidden for this controller, whatever the report says.
  if (bannerDismissed_) return false;
  return ProviderScope::current().get<OpenReportProvider>().needsRecoveryBanner();
}

bool HomeController::bannerCorrupt() const {
  return ProviderScope::current().get<OpenReportProvider>().status() ==
         QLatin1String(openStatusName(OpenStatus::recoveredFromCorruption));
}

bool HomeController::supportsAnnotations() const {
  return ProviderScope::current().get<SupportsAnnotationsProvider>().value();
}

double HomeController::pullHintOpacity() const {
  // Hidden up to kPullHintFrom, then the share of kPullArmAt pulled, capped at 1: half of
  // kPullArmAt shows at 0.5 if that is past kPullHintFrom.
  if (pullDistance_ <= kPullHintFrom) return 0;
  return std::clamp(pullDistance_ / kPullArmAt, 0.0, 1.0);
}

void HomeController::setPull(double distance, bool armed) {
  if (distance == pullDistance_ && armed == pullArmed_) return;
  pullDistance_ = distance;
  pullArmed_ = armed;
  emit pullChanged();
}

void HomeController::scrollUpdate(double overscroll, bool dragging) {
  if (!dragging) {
    // Letting go ends the pull as scrollEnd does.
    scrollEnd();
    return;
  }
  const double d = overscroll > 0 ? overscroll : 0;
  bool armed = pullArmed_;
  // The light haptic plays only when the pull crosses into armed; dropping back disarms silently.
  if (d >= kPullArmAt && !armed) {
    armed = true;
    DSHaptics::light();
  } else if (d < kPullArmAt && armed) {
    armed = false;
  }
  // Distances are redrawn only when they moved by more than 2 px.
  const double distance = std::abs(d - pullDistance_) > kPullRedrawStep ? d : pullDistance_;
  setPull(distance, armed);
}

void HomeController::scrollEnd() {
  // Only an armed pull opens search when it ends; any other pull just resets.
  if (pullArmed_) {
    setPull(0, false);
    openSearch();
  } else if (pullDistance_ != 0) {
    setPull(0, false);
  }
}

void HomeController::openSearch() { auto task = searchAsync(); }

QCoro::Task<void> HomeController::searchAsync() {
  if (searchOpen_) co_return;
  QPointer<HomeController> self = this;
  searchOpen_ = true;
  emit searchOpenChanged();
  DSHaptics::light();
  QPointer<RouteHandle> route = Navigator::instance().push(routes::search());
  // Waits for the search route to finish; the QPointer keeps a destroyed controller from being
  // touched afterwards.
  co_await OneShotRequest::wait(route.data());
  if (!self) co_return;
  searchOpen_ = false;
  emit searchOpenChanged();
}

void HomeController::openCapture(const QString& editingMemoId, const QString& initialText, const QString& source,
                                 bool startVoice) {
  CaptureRequest request;
  request.initialText = initialText;
  request.source = source;
  request.startVoice = startVoice;
  // An unknown editing id leaves editingMemo unset.
  if (!editingMemoId.isEmpty()) {
    if (const Memo* m = ProviderScope::current().get<MemoByIdProvider>().find(editingMemoId.toStdString())) {
      request.editingMemo = *m;
    }
  }
  auto task = openCaptureAsync(std::move(request));
}

QCoro::Task<void> HomeController::openCaptureAsync(CaptureRequest request) {
  // One sheet at a time: later requests are dropped, not queued.
  if (captureOpen_) co_return;
  QPointer<HomeController> self = this;
  captureOpen_ = true;
  emit captureOpenChanged();
  // The flag is cleared only after the sheet's wait ends, and only if the controller still exists.
  co_await kit::guardedAwait("Home", "showCaptureSheet", showCaptureSheetFor(contextItem_, std::move(request)));
  if (!self) co_return;
  captureOpen_ = false;
  emit captureOpenChanged();
}

void HomeController::fabTapped() {
  DSHaptics::medium();
  openCapture();
}

void HomeController::fabLongPressed() {
  DSHaptics::medium();
  openCapture({}, {}, {}, true);
}

void HomeController::openDetail(const QString& memoId, bool startAnnotating) {
  // The dot goes along, so the page shows it from its first frame.
  if (const Memo* m = ProviderScope::current().get<MemoByIdProvider>().find(memoId.toStdString())) {
    Navigator::instance().push(routes::noteDetail(*m, startAnnotating));
    return;
  }
  // Unknown to the store, the page is opened by id alone.
  Navigator::instance().push(routes::noteDetail(memoId, startAnnotating));
}

void HomeController::openTag(const QString& key) {
  // A tag opens search with its key after a #, so key work gives #work.
  Navigator::instance().push(routes::search(QStringLiteral("#") + key));
}

void HomeController::openShare(const QString& memoId) { Navigator::instance().push(routes::shareComposer(memoId)); }

void HomeController::openInsights() { Navigator::instance().push(routes::insights()); }

void HomeController::openSettings() { Navigator::instance().showCardSheet(routes::settings()); }

void HomeController::openLocalSnapshots() { Navigator::instance().push(routes::localSnapshots()); }

void HomeController::dismissBanner() {
  bannerDismissed_ = true;
  emit stateChanged();
}

void HomeController::togglePin(const QString& memoId) {
  kit::guarded("Home", "setPinned", [&] {
    const std::string id = memoId.toStdString();
    const Memo* m = ProviderScope::current().get<MemoByIdProvider>().find(id);
    bool pinned = false;
    // The store's copy wins; otherwise the shown rows are searched, the last match counting, and a
    // dot found nowhere is pinned.
    if (m) {
      pinned = m->pinned();
    } else {
      for (const auto& shown : model_.shown()) {
        if (shown.id() == id) pinned = shown.pinned();
      }
    }
    memoStoreProvider().setPinned(id, !pinned);
  });
}

void HomeController::deleteMemo(const QString& memoId) {
  const std::string id = memoId.toStdString();
  const std::optional<bool> undoable = moveToTrash("Home", id);
  // With no result from moveToTrash no toast is shown.
  if (!undoable) return;
  QPointer<HomeController> self = this;
  // The callback checks the controller still exists before showing the restored toast.
  MovedToTrashToast toast = movedToTrashToast("Home", id, *undoable, [self] {
    if (!self) return;
    DSHaptics::medium();
    const S texts;
    DSToastOptions restored;
    restored.icon = QStringLiteral("restore");
    restored.accentColor = DSContext::current().success;
    screenPopups().toast(kit::qstr(texts.home_restored_from_trash()), restored);
  });
  toast.options.icon = QStringLiteral("icon_delete");
  toast.options.accentColor = DSContext::current().danger;
  screenPopups().toast(toast.message, toast.options);
}

void HomeController::firstFrameShown() { auto task = launch_->initDeepLinksAndLaunch(); }

void HomeController::handleApplicationState(Qt::ApplicationState state) {
  const Qt::ApplicationState previous = appState_;
  appState_ = state;
  // Only a move into active from another state counts: Inactive to Active runs onResume, Active to
  // Active does not.
  if (state != Qt::ApplicationActive || previous == Qt::ApplicationActive) return;
  // New dots reach the list through the store's change stream.
  kit::guarded("Home", "onResume", [] { AppData::onResume(); });
}

}  // namespace velmor::app
