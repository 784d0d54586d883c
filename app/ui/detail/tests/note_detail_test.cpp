/*
 * Tests the note detail controller against a real memo store opened by the test app-data
 * environment, with a counting navigator and answering popups put into a provider scope. Each test
 * adds memos through helpers that step a fake clock, opens a controller, waits in `settle` until
 * the active and trash providers match the store and any related index has finished, then drives
 * the controller and checks its flags, rows, popups, toasts, pops and the store. `FakePopups`
 * answers menus, confirms and sheets at once, or with `holdAnswers` only once `Gate::opened` is
 * emitted. `runTask` spins the event loop until a coroutine completes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include "app_env.h"
#include "clipboard/fake_clipboard.h"
#include "data/app_data.h"
#include "haptics/recording_haptics.h"
#include "kit/provider_scope.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/connect_provider.h"
#include "state/memo_variant.h"
#include "state/store_providers.h"
#include "test_support.h"
#include "ui/detail/detail_more_sheet.h"
#include "ui/detail/note_detail_controller.h"
#include "ui/navigation/navigator.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {
namespace {

using velmor::testing::DbFixture;
using velmor::testing::makeMemo;
using velmor::testing::openBeside;
using velmor::testing::waitUntil;

// Counts the pops as well.
class PopCountingNavigator : public velmor::app::testing::RecordingNavigator {
 public:
  // Reports success every time and only counts, so a test reads `pops` to see whether the screen
  // asked to leave.
  bool pop() override {
    ++pops;
    return true;
  }
  int pops = 0;
};

// A signal-only object: held dialogs and sheets suspend on `opened`, so a test decides when they
// answer. Declaring Q_OBJECT in a .cpp is why the generated .moc is included at the end.
class Gate : public QObject {
  Q_OBJECT
 signals:
  void opened();
};

// Popups that answer at once: the menu records its items (and runs the one
// named in `choose`), the dialog answers `confirmAnswer`, the sheet picks
// `sheetChoice`; toasts are recorded (or fail, to show what a failure after
// a write does).
class FakePopups : public ScreenPopups {
 public:
  FakePopups() : ScreenPopups(ProviderToken{}) {}
  // Records every label before running any tap, so `menu` always holds the whole latest menu. Only
  // items whose label equals `choose` exactly are run, and only if they have an `onTap`.
  QCoro::Task<> contextMenu(QPointer<QQuickItem>, std::vector<DSMenuItem> items) override {
    menu.clear();
    for (const auto& item : items) menu.push_back(item.label);
    for (const auto& item : items) {
      if (item.label == choose && item.onTap) item.onTap();
    }
    co_return;
  }
  // `confirmAnswer` is read after any wait, so a test may set it after the dialog was asked for.
  QCoro::Task<DSConfirmAnswer> askConfirm(QPointer<QQuickItem>, QString title, QString, QString,
                                          DSConfirmOptions) override {
    confirms.push_back(title);
    if (holdAnswers) co_await qCoro(&gate, &Gate::opened);
    co_return confirmAnswer ? DSConfirmAnswer::confirmed : DSConfirmAnswer::cancelled;
  }
  // Labels are read from each map in the "rows" list of `contentProperties`. The answer is the
  // index of the last row equal to `sheetChoice`, or a null QVariant when none matches, as when
  // `sheetChoice` is empty.
  QCoro::Task<QVariant> sheet(QPointer<QQuickItem>, QString name, DSSheetOptions options, const char*) override {
    EXPECT_EQ(name, kDetailMoreSheet);
    sheetRows.clear();
    for (const QVariant& row : options.contentProperties.value(QStringLiteral("rows")).toList()) {
      sheetRows.push_back(row.toMap().value(QStringLiteral("label")).toString());
    }
    if (holdAnswers) co_await qCoro(&gate, &Gate::opened);
    QVariant chosen;
    for (std::size_t i = 0; i < sheetRows.size(); ++i) {
      if (sheetRows[i] == sheetChoice) chosen = static_cast<int>(i);
    }
    co_return chosen;
  }
  // Records the memo's id, or an empty string for a new capture, and reports that nothing was
  // saved.
  QCoro::Task<std::optional<Memo>> captureSheet(QPointer<QQuickItem>, std::optional<Memo> memo,
                                                CaptureSheetOptions) override {
    captured.push_back(memo ? memo->id() : std::string());
    co_return std::nullopt;
  }
  // With `failToasts` set it throws before recording, so `toasts` and `lastToast` keep their
  // earlier values. `lastToast` keeps the options so a test can run the Undo action.
  void toast(const QString& message, DSToastOptions options) override {
    if (failToasts) throw std::runtime_error("toast host gone");
    toasts.push_back(message);
    lastToast = std::move(options);
  }
  // Copy actions land in `board`, whose text the tests read back.
  platform::Clipboard& clipboard() override { return board; }

  std::vector<QString> menu, sheetRows, confirms, toasts;
  std::vector<std::string> captured;
  // Matched against labels exactly; empty means nothing is picked.
  QString choose, sheetChoice;
  bool confirmAnswer = false;
  bool failToasts = false;
  bool holdAnswers = false;  // dialogs and sheets answer when the gate opens
  Gate gate;
  DSToastOptions lastToast;
  platform::FakeClipboard board;
};

// Lambdas capture locals by reference, which holds because the wait happens inside this frame. The
// continuation task is kept in `done` while waiting.
template <class T>
T runTask(QCoro::Task<T> task) {
  std::optional<T> out;
  auto done = std::move(task).then([&](T value) { out = std::move(value); });
  EXPECT_TRUE(waitUntil([&] { return out.has_value(); }));
  return *out;
}
// Same wait for tasks with no result.
void runTask(QCoro::Task<> task) {
  bool done = false;
  auto finished = std::move(task).then([&] { done = true; });
  EXPECT_TRUE(waitUntil([&] { return done; }));
}

// The members are initialized in declaration order: the provider scope exists before the navigator
// and popups are put into it, and the references point at the objects the scope owns.
class NoteDetailTest : public ::testing::Test {
 protected:
  MemoStore& openStore() { return data.open(); }

  // Every write is one clock minute after the last, so memos never share a create time and sort by
  // order of adding.
  std::string add(MemoStore& store, const std::string& text) {
    clock.advanceSeconds(60);
    return store.add(text, "app").id();
  }
  // For example, days = 9 steps the clock 60 + 9 × 86400 = 777660 seconds before the write.
  std::string annotate(MemoStore& store, const std::string& id, const std::string& text, int days = 0) {
    clock.advanceSeconds(60 + days * 86400);
    return store.annotate(id, text).id();
  }

  // Every provider caught up with the store, the related index made again.
  void settle() {
    // Spins until both lists equal what the store returns now and, if a related index is in the
    // scope, it has stopped computing. The last processEvents delivers work queued by those
    // updates. On timeout the ASSERT returns only from this helper and fails the test.
    auto& scope = providers.scope();
    auto& active = scope.get<ActiveMemosProvider>();
    auto& trash = scope.get<TrashMemosProvider>();
    MemoStore& store = AppData::store();
    ASSERT_TRUE(waitUntil([&] {
      QCoreApplication::processEvents();
      return active.hasValue() && active.value() == store.listActive() && trash.hasValue() &&
             trash.value() == store.listTrash() &&
             !(scope.has<RelatedIndexProvider>() && scope.get<RelatedIndexProvider>().computing());
    }));
    QCoreApplication::processEvents();
  }

  // The id and `startAnnotating` must be set before `start`. `settle` follows, so the returned
  // controller has built from provider values.
  std::unique_ptr<NoteDetailController> open(const std::string& id, bool startAnnotating = false) {
    auto c = std::make_unique<NoteDetailController>();
    c->setMemoId(QString::fromStdString(id));
    c->setProperty("startAnnotating", startAnnotating);
    c->start();
    settle();
    return c;
  }

  // Ids of the model's rows in their shown order.
  static std::vector<std::string> idsOf(DetailMemoModel* model) {
    std::vector<std::string> out;
    for (const auto& row : model->rows()) out.push_back(row.memo.id());
    return out;
  }

  testing::AppDataEnv data;
  velmor::testing::FakeClock& clock = data.clock;
  ScopedProviderScope providers;
  PopCountingNavigator& navigator = providers.scope().put<Navigator>(std::make_unique<PopCountingNavigator>());
  FakePopups& popups = providers.scope().put<ScreenPopups>(std::make_unique<FakePopups>());
  // Its recorded calls are checked after a submit.
  platform::RecordingHaptics haptics;
};

// Each kind of store change must raise `buildCount`, while composer keystrokes only update the
// draft.
TEST_F(NoteDetailTest, BuildsOnProviderChangesButNotOnKeystrokes) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root #idea");
  auto detail = open(root);
  EXPECT_FALSE(detail->notFound());
  EXPECT_TRUE(detail->showSingle());

  // Each row is one kind of change, named for the failure message.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"active list", [&] { add(store, "another #idea"); }},
      {"trash list", [&] { store.moveToTrash(add(store, "gone")); }},
      {"thread's annotations", [&] { annotate(store, root, "a note"); }},
  };
  // `settle` lets the providers deliver the change before the count is read.
  for (const auto& c : changes) {
    const int before = detail->buildCount();
    c.change();
    settle();
    EXPECT_GT(detail->buildCount(), before) << c.what;
  }
  detail->openComposer();
  const int before = detail->buildCount();
  // Three keystrokes, but the draft under the "new" key holds only the last text, and no build
  // happens.
  for (const char* text : {"t", "ty", "typed"}) detail->composerTextChanged(text);
  QCoreApplication::processEvents();
  EXPECT_EQ(detail->buildCount(), before);
  EXPECT_EQ(detail->drafts().at("new"), "typed");
}

// An unknown id gives the not-found state with no More, no Annotate and no related dots.
TEST_F(NoteDetailTest, UnknownIdShowsNotFoundAndAHandedDotShowsAtOnce) {
  openStore();
  auto missing = open("no-such-id");
  EXPECT_TRUE(missing->notFound());
  EXPECT_FALSE(missing->showMore());
  EXPECT_FALSE(missing->showAnnotate());
  EXPECT_TRUE(missing->noRelated());

  // Before the lists arrive the handed dot stands in.
  NoteDetailController early;
  // Built directly rather than through `open`, with no settle: the memo handed in fills `focused`
  // before any provider value arrives.
  early.setMemo(makeMemo("handed", "from the opener").created("2024-05-01T10:00:00.000000").updated(std::nullopt));
  early.start();
  EXPECT_FALSE(early.notFound());
  EXPECT_EQ(early.focused().value("content").toString(), "from the opener");
}

// The thread sorts annotations by create time, not by insertion order, and the result is the same
// whether the root or an annotation is opened.
TEST_F(NoteDetailTest, ThreadInTimeOrderWithDistanceLabelsAlsoFromAnAnnotation) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  // Created nine days and a minute after the root, so its distance label is not "Same day".
  const std::string later = annotate(store, root, "nine days later", 9);
  const std::string first = annotate(store, root, "same day");  // created after `later` by the clock...
  // ...so make the order come from the time: move `first` back before `later`.
  openBeside(store)->execute("UPDATE MemoTable SET createTime = ? WHERE id = ?",
                             {*store.byId(root)->createTime(), first});
  store.changes().notify();
  for (const std::string& opened : {root, later}) {
    auto detail = open(opened);
    ASSERT_TRUE(detail->showThread()) << opened;
    EXPECT_EQ(detail->rootStatus(), NoteDetailController::RootStatus::Active);
    EXPECT_EQ(idsOf(detail->annotations()), (std::vector<std::string>{first, later})) << opened;
    // `first` now has exactly the root's time, hence "Same day".
    EXPECT_EQ(detail->annotations()->rows()[0].deltaText, "Same day");
    EXPECT_FALSE(detail->annotations()->rows()[1].deltaText.isEmpty());
    EXPECT_EQ(detail->rootMaxLines(), NoteDetailController::kRootLinesWithAnnotations);
    // More acts on the root.
    popups.sheetChoice.clear();
    runTask(detail->showMoreSheetAsync());
    EXPECT_EQ(popups.sheetRows.size(), 5u) << "a root's sheet: Edit, Share, Pin, Copy, Delete";
  }
}

// A trashed root gives the InTrash status yet keeps its annotations and Annotate. Restoring goes
// back to Active, and purging the root gives Missing while the annotation stays listed.
TEST_F(NoteDetailTest, RootInTrashAndRootDeletedBanners) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  const std::string note = annotate(store, root, "note");
  store.moveToTrash(root);
  settle();
  auto detail = open(note);
  EXPECT_TRUE(detail->showThread());
  EXPECT_EQ(detail->rootStatus(), NoteDetailController::RootStatus::InTrash);
  EXPECT_EQ(idsOf(detail->annotations()), std::vector<std::string>{note});
  EXPECT_TRUE(detail->showAnnotate());
  runTask(detail->restoreRootAsync());
  settle();
  EXPECT_EQ(detail->rootStatus(), NoteDetailController::RootStatus::Active);
  EXPECT_EQ(popups.toasts.back(), "Dot restored");

  // Purge is run on a dot already moved to Trash.
  store.moveToTrash(root);
  store.purge({root});
  settle();
  EXPECT_EQ(detail->rootStatus(), NoteDetailController::RootStatus::Missing);
  EXPECT_EQ(idsOf(detail->annotations()), std::vector<std::string>{note});
}

// The updated line appears only when update and create times differ by at least 60 seconds in
// either direction. So 30, 59 and -59 hide it, while 60, -60 and 3600 show it.
TEST_F(NoteDetailTest, UpdatedLineFromOneWholeMinuteEitherWay) {
  MemoStore& store = openStore();
  const std::string id = add(store, "edited");
  const std::int64_t created = Stamp::parse(store.byId(id)->createTime())->micros;
  const struct {
    std::int64_t offsetSeconds;
    bool shown;
  } cases[] = {{30, false}, {59, false}, {60, true}, {-60, true}, {-59, false}, {3600, true}};
  auto detail = open(id);
  // One controller sees every case. Each offset is written in microseconds, for example 60 s
  // becomes 60,000,000, and the store is notified before settling.
  for (const auto& c : cases) {
    openBeside(store)->execute("UPDATE MemoTable SET updateTime = ? WHERE id = ?",
                               {Stamp::formatMicros(created + c.offsetSeconds * 1'000'000), id});
    store.changes().notify();
    settle();
    const QString updated = detail->focused().value("updatedText").toString();
    EXPECT_EQ(!updated.isEmpty(), c.shown) << c.offsetSeconds;
    if (c.shown) {
      EXPECT_TRUE(updated.startsWith("Updated ")) << updated.toStdString();
    }
  }
}

// An older database file is placed in the app group directory and a file fault is set while the
// store opens. The store then lacks annotation support, as the assert checks, and the faults are
// cleared afterwards.
TEST_F(NoteDetailTest, WithoutParentIdNoTimelineNoPillNoAnnotate) {
  const std::string group = data.dir.path() + "/groups/" + AppData::kAppGroupId;
  QDir().mkpath(QString::fromStdString(group));
  DbFixture::create(group + "/Velmor.db", 1, 1, 3);
  data.files.failOn("copy", "pre_migration");
  MemoStore& store = openStore();
  data.files.faults.clear();
  ASSERT_FALSE(store.supportsAnnotations());
  const std::string id = store.listActive().front().id();
  auto detail = open(id);
  EXPECT_FALSE(detail->showThread());
  EXPECT_FALSE(detail->showAnnotate());
  // The menu is built for the single dot and must leave out Annotate.
  runTask(detail->showContextMenuAsync(id));
  EXPECT_EQ(std::count(popups.menu.begin(), popups.menu.end(), "Annotate"), 0);
  // Opened to annotate all the same, the composer opens and its save fails.
  auto annotating = open(id, true);
  ASSERT_TRUE(waitUntil([&] { return annotating->composerOpen(); }));
  // The save returns false and the composer stays open with its text.
  EXPECT_FALSE(runTask(annotating->submitComposerAsync("no place for it")));
  EXPECT_TRUE(annotating->composerOpen());
  // Delete here is for good: no Undo.
  runTask(detail->deleteAsync(id));
  EXPECT_EQ(popups.toasts.back(), "Moved to Trash");
  EXPECT_FALSE(static_cast<bool>(popups.lastToast.onAction));
}

// A root's menu has six actions and an annotation's has three. Edit opens the composer for an
// annotation but the capture sheet for a root.
TEST_F(NoteDetailTest, MenusOfARootAndOfAnAnnotation) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  const std::string note = annotate(store, root, "note");
  auto detail = open(root);
  runTask(detail->showContextMenuAsync(root));
  EXPECT_EQ(popups.menu, (std::vector<QString>{"Annotate", "Edit", "Copy", "Pin", "Share", "Delete"}));
  runTask(detail->showContextMenuAsync(note));
  EXPECT_EQ(popups.menu, (std::vector<QString>{"Edit", "Copy", "Delete"}));
  // Edit of an annotation opens the composer with its text; of a root, the capture sheet.
  popups.choose = "Edit";
  runTask(detail->showContextMenuAsync(note));
  EXPECT_TRUE(detail->composerOpen());
  EXPECT_EQ(detail->composerInitialText(), "note");
  EXPECT_EQ(detail->composerLabel().toString(), "Edit");
  detail->dismissComposer();
  // `choose` is still "Edit", so the root's Edit runs and the capture sheet records the root's id.
  runTask(detail->showContextMenuAsync(root));
  EXPECT_EQ(popups.captured, std::vector<std::string>{root});
  popups.choose = "Copy";
  runTask(detail->showContextMenuAsync(root));
  EXPECT_EQ(popups.board.text(), "root");
  EXPECT_EQ(popups.toasts.back(), "Copied");
}

// Deleting a lone dot pops the screen once and offers Undo, which restores it. Deleting an
// annotation keeps the screen and moves the highlight to the root.
TEST_F(NoteDetailTest, DeletingTheOnlyDotLeavesWithUndoAndAnAnnotationKeepsTheScreen) {
  MemoStore& store = openStore();
  const std::string lone = add(store, "lone");
  auto detail = open(lone);
  runTask(detail->deleteAsync(lone));
  EXPECT_EQ(navigator.pops, 1);
  EXPECT_EQ(popups.toasts.back(), "Moved to Trash");
  EXPECT_EQ(popups.lastToast.actionLabel, "Undo");
  ASSERT_TRUE(static_cast<bool>(popups.lastToast.onAction));
  popups.lastToast.onAction();
  EXPECT_TRUE(store.byId(lone) && !store.byId(lone)->isDeleted());

  const std::string root = add(store, "root");
  const std::string note = annotate(store, root, "note");
  auto thread = open(note);
  EXPECT_EQ(thread->highlightedId(), QString::fromStdString(note));
  runTask(thread->deleteAsync(note));
  // `pops` is still 1 from the first deletion.
  EXPECT_EQ(navigator.pops, 1) << "the root remains";
  EXPECT_EQ(thread->highlightedId(), QString::fromStdString(root));
}

// A new annotation is saved under the root with source "annotation", closes the composer, clears
// drafts, toasts, highlights the node and plays a light then a medium impact.
TEST_F(NoteDetailTest, SubmitNewAndEdit) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  auto detail = open(root);
  QSignalSpy revealed(detail.get(), &NoteDetailController::revealNode);
  detail->openComposer();
  detail->composerTextChanged("first thought");
  EXPECT_TRUE(runTask(detail->submitComposerAsync("first thought")));
  EXPECT_FALSE(detail->composerOpen());
  EXPECT_TRUE(detail->drafts().empty());
  const auto notes = store.annotationsOf(root);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].source(), "annotation");
  EXPECT_EQ(notes[0].parentId(), root);
  EXPECT_EQ(popups.toasts.back(), "Annotation saved");
  EXPECT_EQ(detail->highlightedId(), QString::fromStdString(notes[0].id()));
  EXPECT_EQ(haptics.calls, (std::vector<platform::Haptics::Kind>{platform::Haptics::Kind::LightImpact,
                                                                 platform::Haptics::Kind::MediumImpact}));

  // The new node is scrolled to once the providers have delivered it.
  settle();
  // `revealNode` fires only after `settle`, when the new node is in the model. Its arguments are
  // the id and row 0 of the annotations.
  ASSERT_EQ(revealed.count(), 1);
  EXPECT_EQ(revealed.at(0).at(0).toString(), QString::fromStdString(notes[0].id()));
  EXPECT_EQ(revealed.at(0).at(1).toInt(), 0) << "its row of the annotations";
  const std::size_t toasts = popups.toasts.size();
  // Editing uses the annotation's id as the draft key, raises no toast, and reveals the node at
  // once, hence a second signal.
  detail->openComposer(QString::fromStdString(notes[0].id()));
  EXPECT_EQ(detail->draftKey(), QString::fromStdString(notes[0].id()));
  EXPECT_TRUE(runTask(detail->submitComposerAsync("first thought, edited")));
  EXPECT_EQ(store.byId(notes[0].id())->content(), "first thought, edited");
  EXPECT_EQ(popups.toasts.size(), toasts) << "no toast for an edit";
  EXPECT_EQ(revealed.count(), 2) << "an edited node is there already";
}

// The root is purged without `settle`, so the controller still targets it. The submit fails, and
// the composer and its "new" draft stay.
TEST_F(NoteDetailTest, AFailedWriteKeepsTheComposerOpen) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  auto detail = open(root);
  detail->openComposer();
  detail->composerTextChanged("kept");
  store.moveToTrash(root);
  store.purge({root});  // the target is gone; the screen has not heard yet
  EXPECT_FALSE(runTask(detail->submitComposerAsync("kept")));
  EXPECT_TRUE(detail->composerOpen());
  EXPECT_EQ(detail->drafts().at("new"), "kept");
}

// Decided change: once the store has the text, a failure after the write is
// printed and the submit still counts as done, so a second Save cannot store
// the annotation twice.
TEST_F(NoteDetailTest, AFailureAfterTheWriteStillCountsAsSaved) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  auto detail = open(root);
  detail->openComposer();
  popups.failToasts = true;
  EXPECT_TRUE(runTask(detail->submitComposerAsync("only once")));
  EXPECT_FALSE(detail->composerOpen());
  EXPECT_EQ(store.annotationsOf(root).size(), 1u);
  EXPECT_FALSE(runTask(detail->submitComposerAsync("only once"))) << "the composer is closed";
  EXPECT_EQ(store.annotationsOf(root).size(), 1u);
}

// Cancelling asks only when text would be lost. Blank text, or an edit equal to the stored text
// once surrounding spaces are trimmed, closes without a dialog. Declining the dialog keeps the
// composer open.
TEST_F(NoteDetailTest, CancelAsksOnlyWhenTextWouldBeLostAndDraftsSurviveDismissal) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  const std::string note = annotate(store, root, "note");
  auto detail = open(root);

  detail->openComposer();
  runTask(detail->cancelComposerAsync("   "));
  EXPECT_FALSE(detail->composerOpen());
  EXPECT_TRUE(popups.confirms.empty());

  detail->openComposer(QString::fromStdString(note));
  runTask(detail->cancelComposerAsync(" note "));
  EXPECT_FALSE(detail->composerOpen()) << "unchanged edit";
  EXPECT_TRUE(popups.confirms.empty());

  detail->openComposer();
  detail->composerTextChanged("half a thought");
  popups.confirmAnswer = false;
  runTask(detail->cancelComposerAsync("half a thought"));
  EXPECT_TRUE(detail->composerOpen());
  EXPECT_EQ(popups.confirms, std::vector<QString>{"Discard annotation?"});

  // Back closes only the composer; the draft comes back for the same key.
  EXPECT_TRUE(detail->handleBack());
  EXPECT_FALSE(detail->composerOpen());
  EXPECT_FALSE(detail->handleBack());
  // Drafts are kept per key: the annotation's edit starts from its stored text, while the new
  // composer gets back "half a thought".
  detail->openComposer(QString::fromStdString(note));
  EXPECT_EQ(detail->composerInitialText(), "note");
  detail->dismissComposer();
  detail->openComposer();
  EXPECT_EQ(detail->composerInitialText(), "half a thought");

  // Confirming the discard also drops the draft, so the next new composer starts empty.
  popups.confirmAnswer = true;
  runTask(detail->cancelComposerAsync("half a thought"));
  EXPECT_FALSE(detail->composerOpen());
  detail->openComposer();
  EXPECT_EQ(detail->composerInitialText(), "");
}

// With `startAnnotating`, the composer opens only later, hence the wait. Annotate is hidden while
// it is open, and the root's text is quoted.
TEST_F(NoteDetailTest, StartAnnotatingOpensTheComposerAfterTheFirstFrame) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  auto detail = open(root, true);
  ASSERT_TRUE(waitUntil([&] { return detail->composerOpen(); }));
  EXPECT_FALSE(detail->showAnnotate());
  EXPECT_EQ(detail->composerQuote().toString(), "root");
}

// A dot in the Trash without annotations (as a widget's link may open it):
// no card, the More button acting on it, its related dots and Annotate.
TEST_F(NoteDetailTest, ATrashedDotWithoutAnnotationsShowsNoCardButItsActions) {
  // The kept dot shares the tag, giving one related row even though the opened dot is in the
  // Trash.
  MemoStore& store = openStore();
  const std::string gone = add(store, "gone #walks");
  add(store, "kept #walks");
  store.moveToTrash(gone);
  settle();
  auto detail = open(gone);
  EXPECT_FALSE(detail->notFound());
  EXPECT_FALSE(detail->showThread());
  EXPECT_FALSE(detail->showSingle());
  EXPECT_TRUE(detail->showMore());
  EXPECT_TRUE(detail->showAnnotate());
  EXPECT_EQ(detail->sameTag()->rows().size(), 1u);
  // Its More sheet deletes it once more; Undo brings it back.
  popups.sheetChoice = "Delete";
  runTask(detail->showMoreSheetAsync());
  EXPECT_EQ(popups.sheetRows.front(), "Edit");
  EXPECT_EQ(navigator.pops, 1);
  popups.lastToast.onAction();
  EXPECT_TRUE(store.byId(gone) && !store.byId(gone)->isDeleted());
}

// A dialog or sheet that answers after the screen has gone changes nothing.
TEST_F(NoteDetailTest, AnswersAfterTheScreenHasGoneChangeNothing) {
  // Both calls start without being awaited and suspend on the gate. The controller is destroyed at
  // the end of the block, before the sheet answers Delete and the dialog confirms the discard.
  MemoStore& store = openStore();
  const std::string root = add(store, "root");
  popups.holdAnswers = true;
  {
    auto detail = open(root);
    popups.sheetChoice = "Delete";
    detail->showMoreSheet();
    detail->openComposer();
    detail->cancelComposer("unsaved");
    // Exactly one confirm shows the cancel reached its dialog.
    ASSERT_EQ(popups.confirms.size(), 1u);
  }
  popups.confirmAnswer = true;
  // Opening the gate lets both held answers arrive. The store, navigator and toasts must show no
  // effect.
  emit popups.gate.opened();
  QCoreApplication::processEvents();
  EXPECT_TRUE(store.byId(root) && !store.byId(root)->isDeleted());
  EXPECT_EQ(navigator.pops, 0);
  EXPECT_TRUE(popups.toasts.empty());
}

// A tag pushes a search for "#walks", a related dot pushes its detail route carrying the memo, and
// share pushes the share composer for the root, in that order.
TEST_F(NoteDetailTest, RoutesOfTagsRelatedDotsAndShare) {
  MemoStore& store = openStore();
  const std::string root = add(store, "root #walks");
  const std::string other = add(store, "other #walks");
  auto detail = open(root);
  detail->openTag("walks");
  detail->openRelated(QString::fromStdString(other));
  detail->shareDot(QString::fromStdString(root));
  ASSERT_EQ(navigator.pushed.size(), 3u);
  EXPECT_EQ(navigator.pushed[0], routes::search("#walks"));
  EXPECT_EQ(navigator.pushed[1], routes::noteDetail(*store.byId(other)));
  EXPECT_EQ(navigator.pushed[1].properties.value("memo").toMap().value("content").toString(), "other #walks");
  EXPECT_EQ(navigator.pushed[2], routes::shareComposer(QString::fromStdString(root)));
  // The dot handed by a route is read back whole.
  const auto handed = memoFromVariant(navigator.pushed[1].properties.value("memo"));
  ASSERT_TRUE(handed);
  EXPECT_EQ(*handed, *store.byId(other));
}

}  // namespace
}  // namespace velmor::app

#include "note_detail_test.moc"
