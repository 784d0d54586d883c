#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "app_env.h"
#include "capture/native_capture_action.h"
#include "fake_screen_popups.h"
#include "fake_timers.h"
#include "kit/one_shot_request.h"
#include "kit/provider_scope.h"
#include "link_source/hand_over_queue.h"
#include "link_source/link_source.h"
#include "preferences/json_preference_store.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/settings_provider.h"
#include "test_support.h"
#include "ui/capture/capture_sheet_controller.h"
#include "ui/home/home_controller.h"
#include "ui/navigation/navigator.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {
namespace {

namespace fs = std::filesystem;
using velmor::testing::waitUntil;

bool holdsUserText(const QString& request) {
  const auto action = NativeCaptureAction::fromUri(request);
  return action && action->kind() == NativeCaptureKind::shareText;
}

// File operations that copy the app's files (its store, the hand-over queue,
// the preferences) before and after each write: each copy is what a kill at
// that moment leaves behind. The writers of the queue and the preferences
// run on threads of their own: one write and its copies at a time.
class KillPoints : public PosixFileOps {
 public:
  // Copies go to "<into>-<n>".
  explicit KillPoints(std::string into) : into_(std::move(into)) {}

  void writeAtomically(const std::string& path, const std::string& content) override {
    around([&] { PosixFileOps::writeAtomically(path, content); });
  }
  void remove(const std::string& path) override {
    around([&] { PosixFileOps::remove(path); });
  }
  void rename(const std::string& from, const std::string& to) override {
    around([&] { PosixFileOps::rename(from, to); });
  }

  // Copies the app's files in `from` as they are now.
  void take() {
    const std::lock_guard lock(mutex_);
    const std::string copy = into_ + "-" + std::to_string(points.size());
    fs::create_directories(copy);
    for (const char* sub : {"groups", "support"}) {
      fs::copy(from + "/" + sub, copy + "/" + sub, fs::copy_options::recursive);
    }
    points.push_back(copy);
  }

  std::string from;
  std::atomic<bool> recording{false};
  std::vector<std::string> points;

 private:
  void around(const std::function<void()>& write) {
    const std::lock_guard lock(mutex_);
    if (recording) take();
    write();
    if (recording) take();
  }
  std::string into_;
  std::recursive_mutex mutex_;
};

// Capture sheets with their real controllers, without a window.
class ControllerPopups : public testing::FakeScreenPopups {
 public:
  QCoro::Task<std::optional<Memo>> captureSheet(QPointer<QQuickItem>, std::optional<Memo> memo,
                                                CaptureSheetOptions options) override {
    captures.push_back({memo, options});
    auto* closed = new Closed(this);
    auto result = std::make_shared<std::optional<Memo>>();
    sheet = std::make_unique<CaptureSheetController>(
        CaptureSheetArgs{memo, options.initialText, options.source, options.startVoiceOnOpen, options.keeper});
    sheet->onClosed = [closed, result](std::optional<Memo> saved) {
      *result = std::move(saved);
      closed->close();
    };
    co_await OneShotRequest::wait(closed);
    co_return *result;
  }
  std::unique_ptr<CaptureSheetController> sheet;

 private:
  struct Closed : OneShotRequest {
    using OneShotRequest::OneShotRequest;
    void close() {
      finishOnce([] {});
    }
  };
};

// A start of the app on a copy of the files: its store, its preferences, its
// queue (what its start takes in and removes first) and a home screen whose
// capture sheets are recorded.
struct Start {
  explicit Start(const std::string& files, FileOps& ops = realFileOps(),
                 std::unique_ptr<testing::FakeScreenPopups> sheets = std::make_unique<testing::FakeScreenPopups>()) {
    if (!files.empty()) {
      for (const char* sub : {"groups", "support"}) {
        fs::copy(files + "/" + sub, data.dir.file(sub), fs::copy_options::recursive);
      }
    }
    fs::create_directories(data.dir.file("support"));
    prefs = std::make_unique<platform::JsonPreferenceStore>(
        QString::fromStdString(data.dir.file("support/preferences.json")), ops);
    queue = std::make_unique<platform::HandOverQueue>(QString::fromStdString(data.dir.file("support/handover")), ops);
    queue->takeLeftOver();
    links = std::make_unique<platform::LinkSource>(std::nullopt, queue.get(), holdsUserText);
    auto& scope = data.scope.scope();
    scope.provide<platform::PreferenceStore>(prefs.get());
    scope.provide<platform::LinkSource>(links.get());
    timers = &scope.put<TimerService>(std::make_unique<FakeTimers>());
    scope.put<Navigator>(std::make_unique<testing::RecordingNavigator>());
    popups = &scope.put<ScreenPopups>(std::move(sheets));
    data.open();
  }
  // The home screen shows and does what it does at a start.
  void showHome() {
    settingsProvider().setOpenCreateOnLaunch(false);
    home = std::make_unique<HomeController>();
    home->firstFrameShown();
    QCoreApplication::processEvents();
    timers->advance(1000);
    QCoreApplication::processEvents();
  }
  // Copies of `text`: sheets opened with it, dots holding it, the draft
  // (alone, or after what it held before).
  int copiesOf(const QString& text) {
    int n = 0;
    for (const auto& sheet : popups->captures) n += sheet.options.initialText == text ? 1 : 0;
    for (const Memo& memo : AppData::store().listActive()) n += memo.content() == text.toStdString() ? 1 : 0;
    const QString kept = draft();
    n += kept == text || kept.endsWith(QStringLiteral("\n\n") + text) ? 1 : 0;
    return n;
  }
  QString draft() const { return prefs->getString(QStringLiteral("draft")).value_or(QString()); }
  int sheetsWith(const QString& text) {
    int n = 0;
    for (const auto& sheet : popups->captures) n += sheet.options.initialText == text ? 1 : 0;
    return n;
  }

  testing::AppDataEnv data;
  std::unique_ptr<platform::JsonPreferenceStore> prefs;
  std::unique_ptr<platform::HandOverQueue> queue;
  std::unique_ptr<platform::LinkSource> links;
  FakeTimers* timers = nullptr;
  testing::FakeScreenPopups* popups = nullptr;
  std::unique_ptr<HomeController> home;
};

// A shared text's sheet is open and the user has typed into it; then the
// sheet ends (saved, kept as the draft, discarded) or the user types on, and
// the app is killed at any moment of that. Whenever it is killed, the next
// start has the text once: in a sheet that comes back with what was typed,
// as a dot or as the draft, and never as the shared text alone.
TEST(KeptShareTest, AKillAtAnyStepLeavesWhatWasTypedOnce) {
  const QString shared = QStringLiteral("shared");
  const QString typed = QStringLiteral("shared, and what I typed");
  auto keepDraft = [](CaptureSheetController& sheet, Start&) {
    sheet.requestClose();
    sheet.resolveKeepDraft(true);
  };
  struct Case {
    const char* what;
    std::function<void(CaptureSheetController&, Start&)> end;
    bool mayGo;  // the text may be gone at the end (the user threw it away)
    QString earlierDraft{};
  };
  const Case cases[] = {
      {"saved", [](CaptureSheetController& sheet, Start&) { sheet.save(); }, false},
      {"kept as the draft", keepDraft, false},
      {"kept as the draft beside an earlier one", keepDraft, false, QStringLiteral("my own draft words")},
      {"discarded",
       [](CaptureSheetController& sheet, Start&) {
         sheet.requestClose();
         sheet.resolveKeepDraft(false);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    velmor::testing::TempDir root;
    KillPoints kills(root.file("killed"));
    std::vector<std::string> points;
    {
      auto popups = std::make_unique<ControllerPopups>();
      ControllerPopups& sheets = *popups;
      Start first({}, kills, std::move(popups));
      if (!c.earlierDraft.isEmpty()) first.prefs->setString(QStringLiteral("draft"), c.earlierDraft);
      first.queue->take(first.queue->put(QStringLiteral("velmor://share?text=") + shared));
      first.showHome();
      ASSERT_TRUE(sheets.sheet);
      CaptureSheetController& sheet = *sheets.sheet;
      EXPECT_EQ(sheet.text(), shared);
      sheet.editorEdited(typed, int(typed.size()), int(typed.size()));
      first.timers->advance(250);
      first.links->flushWrites();  // the note of what was typed is on disk
      kills.from = first.data.dir.path();
      kills.recording = true;
      kills.take();
      c.end(sheet, first);
      ASSERT_TRUE(waitUntil([&] { return !first.home->captureOpen(); }));
      QCoreApplication::processEvents();
      first.links->flushWrites();
      first.prefs->flush();
      kills.take();
      kills.recording = false;
      points = kills.points;
    }
    ASSERT_GE(points.size(), 4u);
    for (std::size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE("killed at point " + std::to_string(i));
      Start next(points[i]);
      next.showHome();
      const int copies = next.copiesOf(typed);
      if (c.mayGo) {
        EXPECT_LE(copies, 1);
      } else {
        EXPECT_EQ(copies, 1);
      }
      EXPECT_EQ(next.sheetsWith(shared), 0) << "never the shared text alone";
      EXPECT_TRUE(next.draft().startsWith(c.earlierDraft)) << "the earlier draft stays";
    }
  }
}

// A note is read as the app wrote it, and a damaged one (hand-made, or
// written by another version) never settles a request whose text is not
// kept elsewhere: a "saving" note counts as saved only where the dot it
// names holds its text; else the sheet opens with the note's text, or with
// the shared text when the note has none. Each damaged note is named once.
TEST(KeptShareTest, ANoteSettlesTheRequestOnlyWhereItsTextIsKept) {
  struct Case {
    const char* what;
    std::string note;              // "<id>" stands for the id of the dot holding "other text"
    std::optional<QString> opens;  // none: settled without a sheet
    const char* printed;           // the line naming the note, or none
  };
  const Case cases[] = {
      {"saved", "saving <id>\nother text", std::nullopt, nullptr},
      {"saved, the sheet's text untrimmed", "saving <id>\n other text\n", std::nullopt, nullptr},
      {"killed before the dot was stored", "saving 00000000-0000-1000-8000-000000000000\nshared, typed",
       QStringLiteral("shared, typed"), nullptr},
      {"the dot holds another text", "saving <id>\nshared, typed", QStringLiteral("shared, typed"),
       "a note names a dot stored with another text"},
      {"saving without its text", "saving <id>", QStringLiteral("shared"), "a note without its text"},
      {"typed without its text", "typed", QStringLiteral("shared"), "a note without its text"},
      {"drafted without its text", "drafted", QStringLiteral("shared"), "a note without its text"},
      {"typed", "typed\nshared, typed", QStringLiteral("shared, typed"), nullptr},
      {"emptied", "typed\n \n", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start start({});
    const std::string id = AppData::store().add("other text", "app").id();
    const QString name = start.queue->put(QStringLiteral("velmor://share?text=shared"));
    ASSERT_TRUE(start.queue->take(name));
    std::string note = c.note;
    if (const auto at = note.find("<id>"); at != std::string::npos) note.replace(at, 4, id);
    start.queue->keepNote(name, note);
    velmor::testing::PrintedLines printed;
    start.showHome();
    start.links->flushWrites();
    if (c.opens) {
      EXPECT_EQ(start.popups->captures.size(), 1u);
      if (!start.popups->captures.empty()) {
        EXPECT_EQ(start.popups->captures[0].options.initialText, *c.opens);
      }
      EXPECT_EQ(start.queue->taken().size(), 1u) << "kept until its sheet is done";
    } else {
      EXPECT_TRUE(start.popups->captures.empty());
      EXPECT_TRUE(start.queue->taken().empty());
    }
    int named = 0;
    for (const QString& line : printed.lines) named += line.contains(name) ? 1 : 0;
    if (c.printed) {
      EXPECT_EQ(named, 1);
      EXPECT_TRUE(std::any_of(printed.lines.begin(), printed.lines.end(),
                              [&](const QString& line) { return line.contains(QLatin1String(c.printed)); }));
    } else {
      EXPECT_EQ(named, 0);
    }
    EXPECT_EQ(AppData::store().listActive().size(), 1u) << "nothing stored at the start";
    EXPECT_EQ(start.draft(), QString()) << "nothing kept as the draft";
  }
}

}  // namespace
}  // namespace velmor::app
