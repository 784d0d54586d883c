#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "ds/components/ds_sheet.h"
#include "ds/design_system.h"
#include "l10n/localized_strings.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "app_env.h"
#include "base/file_ops.h"
#include "capture/native_capture_bridge.h"
#include "channels/method_channel.h"
#include "clipboard/fake_clipboard.h"
#include "cloud/cloud_backup.h"
#include "config/app_global.h"
#include "fake_screen_popups.h"
#include "fake_timers.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "l10n/l10n.h"
#include "preferences/json_preference_store.h"
#include "preferences/memory_preference_store.h"
#include "question_dismissals.h"
#include "speech/fake_speech_recognizer.h"
#include "state/settings_provider.h"
#include "stepped_animations.h"
#include "ui/capture/capture_sheet_controller.h"
#include "ui/capture/capture_sheet_opener.h"
#include "util/date_format_qml.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace velmor::app {
namespace {

using platform::FakeSpeechRecognizer;

// Counts every read of the clipboard's text; asking whether it holds text is
// not a read.
class CountingClipboard : public platform::FakeClipboard {
 public:
  QString text() const override {
    ++reads;
    return FakeClipboard::text();
  }
  bool hasText() const override { return !FakeClipboard::text().isEmpty(); }
  mutable int reads = 0;
};

// Counts the auto backups asked for instead of making them.
class CountingBackups : public CloudBackupNotifier {
 public:
  CountingBackups() : CloudBackupNotifier(ProviderToken{}) {}
  void autoBackupIfDue() override { ++checks; }
  int checks = 0;
};

void execSql(const std::string& db, const char* sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(handle);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

using testing::findItem;

// What the window shows, when VELMOR_SCREENSHOT_DIR is set (for a look by eye).
void saveShot(QQuickWindow* window, const QString& name) {
  const QString dir = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
  if (!dir.isEmpty()) window->grabWindow().save(dir + "/" + name + ".png");
}

// The texts shown in an item and its children.
QString dumpTexts(QQuickItem* item) {
  QString out = item->property("text").toString() + item->property("label").toString();
  for (QQuickItem* child : item->childItems()) out += QLatin1Char('|') + dumpTexts(child);
  return out;
}

QString dumpTree(QQuickItem* item, int depth) {
  QString out = QString(depth * 2, QLatin1Char(' ')) + QString::fromLatin1(item->metaObject()->className()) +
                QLatin1Char(' ') + item->objectName() + QLatin1Char('\n');
  for (QQuickItem* child : item->childItems()) out += dumpTree(child, depth + 1);
  return out;
}

// The sheet's services in the container: the app's data in a folder of its
// own, a counting clipboard, the host's change count from `hostCount`, a fake
// recogniser, toasts recorded, the auto backups counted, a fixed clock and
// the locale en_US.
class CaptureSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.scope().provide<platform::PreferenceStore>(&prefs);
    scope.scope().provide<Clock>(&clock);
    scope.scope().get<DateFormat>().setLocale(QStringLiteral("en_US"));
    popups.clipboardGiven = &clipboard;
    platform::installSpeechRecognizer(&speech);
    platform::BinaryMessenger::instance().setHostHandler(
        QString::fromLatin1(NativeCaptureBridge::kChannel), [this](const platform::MethodCall& call) -> QVariant {
          if (call.method != QLatin1String("pasteboardChangeCount") || !hostCount) return {};
          return *hostCount;
        });
    store = &env.open();
  }
  void TearDown() override {
    platform::BinaryMessenger::instance().setHostHandler(QString::fromLatin1(NativeCaptureBridge::kChannel), {});
    platform::installSpeechRecognizer(nullptr);
  }

  std::unique_ptr<CaptureSheetController> open(CaptureSheetArgs args = {}) {
    auto sheet = std::make_unique<CaptureSheetController>(std::move(args));
    sheet->onClosed = [this](std::optional<Memo> memo) {
      ++closes;
      result = std::move(memo);
    };
    return sheet;
  }
  static void type(CaptureSheetController& sheet, const QString& text) {
    sheet.editorEdited(text, static_cast<int>(text.size()), static_cast<int>(text.size()));
  }
  QString draft() const { return prefs.getString(QStringLiteral("draft")).value_or(QStringLiteral("<none>")); }
  std::vector<Memo> rows() { return store->listActive(); }

  testing::AppDataEnv env;
  ScopedProviderScope scope;
  // Time advanced by hand.
  FakeTimers& timers = scope.scope().put<TimerService>(std::make_unique<FakeTimers>());
  testing::FakeScreenPopups& popups = scope.scope().put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>());
  platform::MemoryPreferenceStore prefs;
  Clock clock = env.clock.clock();
  MemoStore* store = nullptr;
  CountingClipboard clipboard;
  std::optional<qint64> hostCount;
  FakeSpeechRecognizer speech;
  int& backups = scope.scope().put<CloudBackupNotifier>(std::make_unique<CountingBackups>()).checks;
  std::vector<QString>& toasts = popups.toasts;
  int closes = 0;
  std::optional<Memo> result;
};

// ---- drafts -----------------------------------------------------------------------

TEST_F(CaptureSheetTest, DraftIsStored250msAfterTheLastChangeAndRestoredWithTheCaretAtTheEnd) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("abc");
  auto sheet = open();
  EXPECT_EQ(sheet->text(), QStringLiteral("abc"));
  EXPECT_EQ(sheet->cursorPosition(), 3);
  EXPECT_TRUE(sheet->draftRestored());
  EXPECT_EQ(prefs.writeCount, 0);  // filling the editor is no change

  type(*sheet, QStringLiteral("abcd"));
  timers.advance(200);
  type(*sheet, QStringLiteral("abcde"));
  timers.advance(249);
  EXPECT_EQ(draft(), QStringLiteral("abc"));
  timers.advance(1);
  EXPECT_EQ(draft(), QStringLiteral("abcde"));

  // Keep Draft stores the current text, and the next empty sheet has it back.
  type(*sheet, QStringLiteral("abcdef"));
  QSignalSpy asked(sheet.get(), &CaptureSheetController::askKeepDraft);
  sheet->requestClose();
  ASSERT_EQ(asked.count(), 1);
  sheet->resolveKeepDraft(true);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(draft(), QStringLiteral("abcdef"));
  timers.advance(1000);
  EXPECT_EQ(draft(), QStringLiteral("abcdef"));
  EXPECT_EQ(open()->text(), QStringLiteral("abcdef"));
}

TEST_F(CaptureSheetTest, ClosingEmptyOrDiscardingClearsTheDraft) {
  {
    prefs.values[QStringLiteral("draft")] = QStringLiteral("old");
    auto sheet = open();
    type(*sheet, QStringLiteral("  \n"));
    QSignalSpy asked(sheet.get(), &CaptureSheetController::askKeepDraft);
    sheet->requestClose();
    EXPECT_EQ(asked.count(), 0);  // blank text: no question
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(draft(), QString());
  }
  {
    auto sheet = open();
    type(*sheet, QStringLiteral("thought"));
    sheet->requestClose();
    sheet->resolveKeepDraft(false);  // Discard
    EXPECT_EQ(closes, 2);
    timers.advance(1000);
    EXPECT_EQ(draft(), QString());
  }
}

TEST_F(CaptureSheetTest, SheetWithInitialTextLeavesTheDraftAlone) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("kept");
  prefs.values[QStringLiteral("auto_paste")] = true;
  clipboard.setText(QStringLiteral("clip"));
  hostCount = 7;
  {
    auto sheet = open({.initialText = QStringLiteral("shared"), .source = QStringLiteral("share")});
    EXPECT_EQ(sheet->text(), QStringLiteral("shared"));
    EXPECT_FALSE(sheet->draftRestored());
    sheet->startup();
    timers.advance(5000);
    EXPECT_EQ(clipboard.reads, 0);  // never pastes
    type(*sheet, QStringLiteral("shared!"));
    timers.advance(1000);
    sheet->save();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->source(), std::optional<std::string>("share"));
  }
  {
    auto sheet = open({.initialText = QStringLiteral("shared")});
    sheet->clearText();
    sheet->requestClose();  // empty: closes without clearing "draft"
  }
  EXPECT_EQ(draft(), QStringLiteral("kept"));
}

// "Keep Draft" on a sheet that did not start from the draft (a shared text)
// never loses the draft kept before: the draft holds both, the earlier
// first, a blank line between, and the next new dot's sheet shows them.
TEST_F(CaptureSheetTest, KeepDraftOfASharedTextKeepsTheEarlierDraftToo) {
  struct Case {
    const char* name;
    std::optional<QString> earlier;
    QString typed;
    QString draft;
  };
  const std::vector<Case> cases = {
      {"no draft", std::nullopt, "shared\n", "shared\n"},
      {"a blank draft", " \n", "shared", "shared"},
      {"another draft", "my own draft words", "shared text with my comment",
       "my own draft words\n\nshared text with my comment"},
      {"a draft ending in line breaks", "earlier \n\n\n", "shared", "earlier\n\nshared"},
      {"a text starting with line breaks", "earlier", "\n\n shared\n", "earlier\n\nshared\n"},
      {"the same text kept twice", "shared", "shared\n", "shared"},
      {"kept beside a draft before", "earlier\n\nshared", "shared", "earlier\n\nshared"},
      {"a draft the text grows from", "shared", "shared and more", "shared\n\nshared and more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.values.erase(QStringLiteral("draft"));
    if (c.earlier) prefs.values[QStringLiteral("draft")] = *c.earlier;
    auto sheet = open({.initialText = QStringLiteral("shared"), .source = QStringLiteral("share")});
    type(*sheet, c.typed);
    sheet->requestClose();
    sheet->resolveKeepDraft(true);
    EXPECT_EQ(draft(), c.draft);
    auto next = open();
    EXPECT_EQ(next->text(), c.draft);
    EXPECT_TRUE(next->draftRestored());
  }
  EXPECT_TRUE(rows().empty());
}

// The question keeps what was typed last before it is answered (the delay
// is not waited for), so a quit or a kill while it is open loses nothing;
// the answer then decides.
TEST_F(CaptureSheetTest, TheKeepDraftQuestionKeepsWhatWasTypedLastUntilItIsAnswered) {
  enum class Answer { keep, discard, quit };
  struct Case {
    const char* name;
    std::optional<QString> earlier;
    Answer answer;
    QString draft;
  };
  const std::vector<Case> cases = {
      {"Keep Draft", std::nullopt, Answer::keep, "typed fast"},
      {"Discard", std::nullopt, Answer::discard, ""},
      {"a quit", std::nullopt, Answer::quit, "typed fast"},
      {"a quit, a draft restored", "restored", Answer::quit, "restored, typed fast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.values.erase(QStringLiteral("draft"));
    if (c.earlier) prefs.values[QStringLiteral("draft")] = *c.earlier;
    auto sheet = open();
    const QString typed = c.earlier ? *c.earlier + QStringLiteral(", typed fast") : QStringLiteral("typed fast");
    type(*sheet, typed);
    timers.advance(100);
    sheet->requestClose();
    ASSERT_TRUE(sheet->awaitingKeepDraft());
    EXPECT_EQ(draft(), typed) << "kept as the question opens";
    switch (c.answer) {
      case Answer::keep:
        sheet->resolveKeepDraft(true);
        break;
      case Answer::discard:
        sheet->resolveKeepDraft(false);
        break;
      case Answer::quit:
        QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
        sheet.reset();  // the window goes with the sheet
        break;
    }
    timers.advance(1000);
    EXPECT_EQ(draft(), c.draft);
  }
}

// Writes the preference file as the system does, noting on which threads.
class ThreadNotingFileOps : public PosixFileOps {
 public:
  void writeAtomically(const std::string& path, const std::string& content) override {
    {
      const std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    PosixFileOps::writeAtomically(path, content);
  }
  std::mutex mutex;
  std::set<std::thread::id> threads;
};

// A long draft in the app's preference file: each change the sheet stores
// reads back at once and is written off the window's thread, the newest
// last and byte for byte; the quit hands over what was typed last, the
// clearing after a save and "Keep Draft" go the same way, and Save stores
// the text itself.
TEST_F(CaptureSheetTest, ALongDraftIsWrittenOffTheWindowThreadInTheOrderTyped) {
  QTemporaryDir dir;
  ThreadNotingFileOps files;
  const QString path = platform::JsonPreferenceStore::filePathIn(dir.path());
  platform::JsonPreferenceStore json(path, files);
  scope.scope().provide<platform::PreferenceStore>(&json);
  const auto stored = [&] {
    json.flush();  // as the quit does
    return platform::JsonPreferenceStore(path).getString(QStringLiteral("draft")).value_or(QStringLiteral("<none>"));
  };
  // About 2 MiB of lines in several scripts, with joined emoji, combining
  // marks and characters the file escapes.
  QString lines;
  while (lines.size() < 1'000'000)
    lines += QString::fromUtf8("a line \"quoted\"\t#idea née 今天 👩‍👩‍👧 e\u0301 \\ \n");

  auto sheet = open();
  for (const char* end : {"a", "ab", "abc"}) {
    type(*sheet, lines + QLatin1String(end));
    timers.advance(CaptureDraft::kDraftDelayMs);
    EXPECT_EQ(settingsProvider().readDraft(), lines + QLatin1String(end)) << "read right after it was stored";
  }
  EXPECT_EQ(stored(), lines + QStringLiteral("abc"));
  EXPECT_FALSE(files.threads.contains(std::this_thread::get_id())) << "written on the window's thread";
  sheet->save();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].content(), (lines + QStringLiteral("abc")).trimmed().toStdString());
  EXPECT_EQ(stored(), QString());

  // Typed just before a quit, within the delay.
  sheet = open();
  type(*sheet, lines + QStringLiteral("typed at the quit"));
  QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
  sheet.reset();
  EXPECT_EQ(stored(), lines + QStringLiteral("typed at the quit"));

  sheet = open();
  EXPECT_TRUE(sheet->draftRestored());
  type(*sheet, sheet->text() + QStringLiteral(", kept"));
  sheet->requestClose();
  sheet->resolveKeepDraft(true);
  EXPECT_EQ(stored(), lines + QStringLiteral("typed at the quit, kept"));
  EXPECT_FALSE(files.threads.contains(std::this_thread::get_id()));
  scope.scope().provide<platform::PreferenceStore>(&prefs);
}

// A paste that would make the text longer than a dot holds (16 MiB in
// UTF-8) is refused, told in a toast, and the editor keeps its text; up to
// the bound, in place of a selection too, the editor pastes.
TEST_F(CaptureSheetTest, APastePastWhatADotHoldsIsRefused) {
  const qsizetype bound = 16 * 1024 * 1024;
  const struct Case {
    const char* name;
    QString text;
    int selectionStart, selectionEnd;
    QString pasted;
    bool refused;
  } cases[] = {
      {"to the bound", QStringLiteral("kept"), 4, 4, QString(bound - 4, u'x'), false},
      {"one byte past it", QStringLiteral("kept"), 4, 4, QString(bound - 3, u'x'), true},
      {"past it in UTF-8 only", QStringLiteral("kept"), 4, 4, QString(bound / 2, u'é'), true},
      {"in place of a selection", QStringLiteral("kept"), 0, 4, QString(bound, u'x'), false},
      {"a selection given backwards", QStringLiteral("kept"), 4, 1, QString(bound - 1, u'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    auto sheet = open();
    sheet->editorEdited(c.text, c.selectionStart, c.selectionEnd);
    clipboard.setText(c.pasted);
    EXPECT_EQ(sheet->refusePaste(c.selectionStart, c.selectionEnd), c.refused);
    EXPECT_EQ(sheet->text(), c.text);
    EXPECT_EQ(toasts, c.refused
                          ? std::vector<QString>{QStringLiteral("The text is too large to save (at most 16 MiB).")}
                          : std::vector<QString>{});
  }
}

// Records what a sheet gives its keeper, and what the store and the draft
// held at each call (the keeper must hear before the copy is made).
class RecordingKeeper : public CaptureTextKeeper {
 public:
  RecordingKeeper(MemoStore& store, platform::PreferenceStore& prefs) : store_(store), prefs_(prefs) {}
  void keep(const QString& text) override { calls << QStringLiteral("keep ") + text; }
  void saving(const QString& text, const std::string& id) override {
    calls << QStringLiteral("saving ") + text;
    savingId = id;
    stored = store_.byId(id).has_value();
  }
  void drafting(const QString& text) override {
    calls << QStringLiteral("drafting ") + text;
    draftThen = prefs_.getString(QStringLiteral("draft")).value_or(QString());
  }
  QStringList calls;
  std::string savingId;
  bool stored = false;
  QString draftThen;

 private:
  MemoStore& store_;
  platform::PreferenceStore& prefs_;
};

// A sheet given a keeper (a shared text kept with its request) keeps its
// text there, 250 ms after the last change and at a quit, never in the
// draft; the keeper hears of a save (with the dot's id) before the dot is
// stored (again before a retry stores an edited text), and of Keep Draft
// before the draft is written.
TEST_F(CaptureSheetTest, ASheetWithAKeeperKeepsItsTextThereBeforeEachCopy) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("");
  {
    auto keeper = std::make_shared<RecordingKeeper>(*store, prefs);
    auto sheet = open({.initialText = QStringLiteral("shared"), .source = QStringLiteral("share"), .keeper = keeper});
    type(*sheet, QStringLiteral("shared and"));
    timers.advance(100);
    type(*sheet, QStringLiteral("shared and typed "));
    timers.advance(249);
    EXPECT_TRUE(keeper->calls.isEmpty());
    timers.advance(1);
    EXPECT_EQ(keeper->calls, QStringList{"keep shared and typed "});
    type(*sheet, QStringLiteral("shared and typed more"));
    // The app quits before the delay is over: what was typed is kept now.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(keeper->calls.last(), "keep shared and typed more");
    sheet->save();
    ASSERT_TRUE(result);
    EXPECT_EQ(keeper->calls.last(), "saving shared and typed more");
    EXPECT_EQ(keeper->savingId, result->id());
    EXPECT_FALSE(keeper->stored) << "heard before the dot was stored";
    timers.advance(1000);
    EXPECT_EQ(keeper->calls.size(), 3);
  }
  {
    auto keeper = std::make_shared<RecordingKeeper>(*store, prefs);
    auto sheet = open({.initialText = QStringLiteral("shared"), .keeper = keeper});
    type(*sheet, QStringLiteral("shared, kept"));
    sheet->requestClose();
    sheet->resolveKeepDraft(true);
    EXPECT_EQ(keeper->calls, (QStringList{"keep shared, kept", "drafting shared, kept"}))
        << "what was typed last is kept as the question opens, then told as the draft's";
    EXPECT_EQ(keeper->draftThen, QString()) << "heard before the draft was written";
    EXPECT_EQ(draft(), QStringLiteral("shared, kept"));
  }
  EXPECT_EQ(rows().size(), 1u);
  {
    // A retry after a failed pin that stores an edited text tells it first.
    execSql(env.groupDir() + "/Velmor.db",
            "CREATE TRIGGER no_pin BEFORE UPDATE OF stick ON MemoTable WHEN NEW.stick = 1 "
            "BEGIN SELECT RAISE(ABORT, 'pin failed'); END;");
    auto keeper = std::make_shared<RecordingKeeper>(*store, prefs);
    auto sheet = open({.initialText = QStringLiteral("shared"), .keeper = keeper});
    sheet->togglePin();
    sheet->save();
    type(*sheet, QStringLiteral("shared, edited"));
    execSql(env.groupDir() + "/Velmor.db", "DROP TRIGGER no_pin;");
    sheet->save();
    EXPECT_EQ(keeper->calls, (QStringList{"saving shared", "saving shared, edited"}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content(), "shared, edited");
  }
}

// ---- automatic paste ------------------------------------------------------------------

TEST_F(CaptureSheetTest, AutoPasteAppendsTrimmedClipboardTextWithUndo) {
  prefs.values[QStringLiteral("auto_paste")] = true;
  prefs.values[QStringLiteral("draft")] = QStringLiteral("T");
  clipboard.setText(QStringLiteral("  C \n"));
  hostCount = 5;
  auto sheet = open();
  QSignalSpy focus(sheet.get(), &CaptureSheetController::focusRequested);
  sheet->startup();
  sheet->sheetSettled();
  timers.advance(149);
  EXPECT_EQ(sheet->text(), QStringLiteral("T"));
  timers.advance(1);
  EXPECT_EQ(sheet->text(), QStringLiteral("T\nC"));
  EXPECT_EQ(sheet->cursorPosition(), 3);
  EXPECT_TRUE(sheet->pasteBannerShown());
  EXPECT_EQ(prefs.getInt(QStringLiteral("pasteboard_change")), 5);
  EXPECT_EQ(prefs.getString(QStringLiteral("temp_paste")), QStringLiteral("C"));
  EXPECT_EQ(focus.count(), 1);  // focus after the paste check

  type(*sheet, QStringLiteral("T\nC more"));
  sheet->undoAutoPaste();
  EXPECT_EQ(sheet->text(), QStringLiteral("T"));
  EXPECT_FALSE(sheet->pasteBannerShown());

  // Undone text is not pasted again, even when the count moved.
  hostCount = 6;
  auto next = open();
  next->startup();
  timers.advance(3000);
  EXPECT_EQ(next->text(), QStringLiteral("T"));
  EXPECT_EQ(prefs.getInt(QStringLiteral("pasteboard_change")), 6);
}

TEST_F(CaptureSheetTest, AutoPasteSkipRules) {
  struct Case {
    const char* name;
    std::optional<qint64> stored;
    std::optional<qint64> host;
    QString draft;
    QString clip;
    bool readsClipboard;
    QString text;
    std::optional<qint64> storedAfter;
  };
  const std::vector<Case> cases = {
      {"count unchanged: clipboard not read", 9, 9, "", "new", false, "", 9},
      {"already in the draft: count still stored", 1, 2, "say hello", "hello", true, "say hello", 2},
      {"blank clipboard text", 1, 2, "", " \n ", true, "", 2},
      {"no count from the host: read every time", 3, std::nullopt, "", "fresh", true, "fresh", 3},
      {"empty editor: just the clipboard", std::nullopt, 4, "", "C", true, "C", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.values.clear();
    prefs.values[QStringLiteral("auto_paste")] = true;
    if (c.stored) prefs.values[QStringLiteral("pasteboard_change")] = *c.stored;
    if (!c.draft.isEmpty()) prefs.values[QStringLiteral("draft")] = c.draft;
    clipboard.setText(c.clip);
    clipboard.reads = 0;
    hostCount = c.host;
    auto sheet = open();
    sheet->startup();
    timers.advance(5000);
    EXPECT_EQ(clipboard.reads > 0, c.readsClipboard);
    EXPECT_EQ(sheet->text(), c.text);
    EXPECT_EQ(prefs.getInt(QStringLiteral("pasteboard_change")), c.storedAfter);
  }
}

TEST_F(CaptureSheetTest, AutoPasteWaitsAtMost2sPlus150msForTheOpeningAnimation) {
  prefs.values[QStringLiteral("auto_paste")] = true;
  clipboard.setText(QStringLiteral("C"));
  hostCount = 1;
  auto sheet = open();
  sheet->startup();
  timers.advance(2149);
  EXPECT_EQ(sheet->text(), QString());
  timers.advance(1);
  EXPECT_EQ(sheet->text(), QStringLiteral("C"));
}

// ---- dictation --------------------------------------------------------------------------

TEST_F(CaptureSheetTest, DictationResultsReplaceEachOtherAndFinalsExtendTheBase) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("A");
  auto sheet = open();
  sheet->toggleVoice();
  ASSERT_TRUE(sheet->listening());
  ASSERT_EQ(speech.listenCalls.size(), 1u);
  EXPECT_TRUE(speech.listenCalls[0].onDevice);
  EXPECT_TRUE(speech.listenCalls[0].partialResults);
  EXPECT_EQ(speech.listenCalls[0].localeId, QStringLiteral("en-US"));

  speech.sendResult(QStringLiteral("P1"));
  EXPECT_EQ(sheet->text(), QStringLiteral("A P1"));
  speech.sendResult(QStringLiteral("P2"));
  EXPECT_EQ(sheet->text(), QStringLiteral("A P2"));
  EXPECT_EQ(sheet->cursorPosition(), 4);
  speech.sendResult(QStringLiteral("F"), true);
  speech.sendResult(QStringLiteral("Q"));
  EXPECT_EQ(sheet->text(), QStringLiteral("A F Q"));

  speech.sendStatus(QStringLiteral("done"));
  EXPECT_FALSE(sheet->listening());

  // A base ending in a blank gets no second one.
  type(*sheet, QStringLiteral("B "));
  sheet->toggleVoice();
  speech.sendResult(QStringLiteral("x"));
  EXPECT_EQ(sheet->text(), QStringLiteral("B x"));
  EXPECT_EQ(speech.initializeCalls, 1);  // available holds for the sheet's life
  speech.sendError(QStringLiteral("network"));
  EXPECT_FALSE(sheet->listening());
}

TEST_F(CaptureSheetTest, FailedListenIsRetriedOnceWithoutOnDeviceRecognition) {
  auto sheet = open();
  speech.listenFailures = {true, false};
  sheet->toggleVoice();
  ASSERT_EQ(speech.listenCalls.size(), 2u);
  EXPECT_FALSE(speech.listenCalls[1].onDevice);
  EXPECT_TRUE(sheet->listening());

  sheet->toggleVoice();  // stops
  EXPECT_FALSE(sheet->listening());
  speech.listenFailures = {true, true};
  sheet->toggleVoice();
  EXPECT_EQ(speech.listenCalls.size(), 4u);
  EXPECT_FALSE(sheet->listening());
  EXPECT_TRUE(toasts.empty());
}

TEST_F(CaptureSheetTest, UnavailableRecognizerShowsTheToastAndIsAskedAgain) {
  speech.available = false;
  auto sheet = open();
  sheet->toggleVoice();
  EXPECT_FALSE(sheet->listening());
  EXPECT_EQ(toasts, std::vector<QString>{QString::fromUtf8(S{}.capture_voice_unavailable().data())});
  sheet->toggleVoice();
  EXPECT_EQ(speech.initializeCalls, 2);
}

// A sheet opened for dictation hands the keys to the editor when listening
// does not start.
TEST_F(CaptureSheetTest, DictationThatDoesNotStartFocusesTheEditor) {
  speech.available = false;
  CaptureSheetArgs args;
  args.startVoiceOnOpen = true;
  auto sheet = open(std::move(args));
  QSignalSpy focus(sheet.get(), &CaptureSheetController::focusRequested);
  sheet->startup();
  EXPECT_FALSE(sheet->listening());
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_GE(focus.size(), 1);
}

// ---- save ---------------------------------------------------------------------------------

TEST_F(CaptureSheetTest, SaveStoresOneTrimmedDotWithItsSourceAndRunsTheBackupCheck) {
  struct Case {
    const char* name;
    CaptureSheetArgs args;
    const char* source;
  };
  std::vector<Case> cases;
  cases.push_back({"typed", {}, "app"});
  cases.push_back({"opened for dictation", {.startVoiceOnOpen = true}, "voice"});
  cases.push_back({"given source", {.source = QStringLiteral("share"), .startVoiceOnOpen = true}, "share"});
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = open(c.args);
    type(*sheet, QStringLiteral("  idea #x \n"));
    sheet->save();
    sheet->save();  // a second quick tap
    ++n;
    ASSERT_EQ(rows().size(), static_cast<std::size_t>(n));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content(), "idea #x");
    EXPECT_EQ(result->source(), std::optional<std::string>(c.source));
    EXPECT_EQ(backups, n);
  }
  // Dictation started later by the microphone does not change the source.
  auto sheet = open();
  sheet->toggleVoice();
  speech.sendResult(QStringLiteral("spoken"), true);
  speech.sendStatus(QStringLiteral("done"));
  sheet->save();
  EXPECT_EQ(result->source(), std::optional<std::string>("app"));
}

TEST_F(CaptureSheetTest, SaveWaitsForDictationToStopAndKeepsTheFinalResult) {
  auto sheet = open();
  speech.holdStop = true;
  sheet->toggleVoice();
  speech.sendResult(QStringLiteral("half"));
  sheet->save();
  EXPECT_TRUE(speech.stopPending());
  sheet->save();  // second tap while waiting: nothing
  EXPECT_EQ(speech.stopCalls, 1);
  speech.sendResult(QStringLiteral("half done"), true);  // arrives with the stop
  speech.completeStop();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].content(), "half done");
}

TEST_F(CaptureSheetTest, PinnedNewDotComesBackPinnedAndTheDraftIsCleared) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("pin me");
  auto sheet = open();
  sheet->togglePin();
  sheet->save();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->pinned());
  EXPECT_TRUE(result->stickTime().has_value());
  EXPECT_EQ(*result, *store->byId(result->id()));
  EXPECT_EQ(draft(), QString());
}

TEST_F(CaptureSheetTest, EditEnablesSaveOnlyForRealChanges) {
  const Memo memo = store->add("hello", "app");
  auto sheet = open({.memo = memo});
  EXPECT_EQ(sheet->text(), QStringLiteral("hello"));
  EXPECT_FALSE(sheet->canSave());
  type(*sheet, QStringLiteral("hello\n"));
  EXPECT_FALSE(sheet->canSave());  // a trailing line break alone
  sheet->togglePin();
  EXPECT_TRUE(sheet->canSave());
  sheet->save();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->pinned());
  EXPECT_EQ(result->content(), "hello\n");       // the untrimmed text differs from the stored one
  EXPECT_EQ(draft(), QStringLiteral("<none>"));  // editing never touches the draft
  EXPECT_EQ(backups, 1);

  // Closing an edit asks nothing and writes nothing.
  auto again = open({.memo = *result});
  type(*again, QStringLiteral("changed"));
  again->requestClose();
  EXPECT_EQ(store->byId(memo.id())->content(), "hello\n");
}

TEST_F(CaptureSheetTest, FailedSaveKeepsTextPinAndDraftAndShowsTheError) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("precious");
  execSql(env.groupDir() + "/Velmor.db",
          "CREATE TRIGGER no_insert BEFORE INSERT ON MemoTable BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
  auto sheet = open();
  sheet->togglePin();
  sheet->save();
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(sheet->saving());
  EXPECT_EQ(sheet->text(), QStringLiteral("precious"));
  EXPECT_TRUE(sheet->pinned());
  EXPECT_EQ(draft(), QStringLiteral("precious"));
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_TRUE(toasts[0].contains(QStringLiteral("disk is full"))) << toasts[0].toStdString();
  EXPECT_EQ(backups, 0);

  execSql(env.groupDir() + "/Velmor.db", "DROP TRIGGER no_insert;");
  sheet->save();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CaptureSheetTest, RetryAfterAFailedPinOnlyPinsTheStoredDot) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("once");
  execSql(env.groupDir() + "/Velmor.db",
          "CREATE TRIGGER no_pin BEFORE UPDATE OF stick ON MemoTable WHEN NEW.stick = 1 "
          "BEGIN SELECT RAISE(ABORT, 'pin failed'); END;");
  auto sheet = open();
  sheet->togglePin();
  sheet->save();
  EXPECT_EQ(closes, 0);
  ASSERT_EQ(rows().size(), 1u);  // the insert stays
  EXPECT_FALSE(rows()[0].pinned());
  EXPECT_EQ(draft(), QString());  // the dot is stored, so the draft went
  // Typing meanwhile is kept as the draft again, until the retry stores it.
  type(*sheet, QStringLiteral("once more"));
  timers.advance(250);
  EXPECT_EQ(draft(), QStringLiteral("once more"));

  execSql(env.groupDir() + "/Velmor.db", "DROP TRIGGER no_pin;");
  sheet->save();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(rows()[0].pinned());
  EXPECT_EQ(rows()[0].content(), "once more");
  EXPECT_EQ(draft(), QString()) << "no second copy of the words in the draft";
  ASSERT_TRUE(result);
  EXPECT_EQ(result->id(), rows()[0].id());
  EXPECT_EQ(backups, 1);
}

// ---- tags and clear ------------------------------------------------------------------------

TEST_F(CaptureSheetTest, TagButtonInsertsHashWithABlankAfterALetter) {
  struct Case {
    QString text;
    int caret;
    QString expected;
    int caretAfter;
  };
  const std::vector<Case> cases = {
      {"word", 4, "word #", 6}, {"word ", 5, "word #", 6}, {"line\n", 5, "line\n#", 6},
      {"", 0, "#", 1},          {"ab", 1, "a #b", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    auto sheet = open();
    sheet->editorEdited(c.text, c.caret, c.caret);
    sheet->insertTagSign();
    EXPECT_EQ(sheet->text(), c.expected);
    EXPECT_EQ(sheet->cursorPosition(), c.caretAfter);
    // A fresh "#" at the end of the text starts a tag query.
    if (c.caretAfter == c.expected.size()) {
      EXPECT_TRUE(sheet->tagQuery().has_value());
    }
  }
}

TEST_F(CaptureSheetTest, ClearKeepsTheDraftBannerAndDropsThePasteBanner) {
  prefs.values[QStringLiteral("draft")] = QStringLiteral("d");
  prefs.values[QStringLiteral("auto_paste")] = true;
  clipboard.setText(QStringLiteral("clip"));
  auto sheet = open();
  sheet->startup();
  timers.advance(3000);
  ASSERT_TRUE(sheet->pasteBannerShown());
  sheet->clearText();
  EXPECT_EQ(sheet->text(), QString());
  EXPECT_FALSE(sheet->pasteBannerShown());
  EXPECT_TRUE(sheet->draftRestored());
  sheet->undoAutoPaste();  // nothing left to undo
  EXPECT_EQ(sheet->text(), QString());
}

// ---- the sheet in QML -------------------------------------------------------------------------

// An empty window of its own engine, for sheets opened from C++.
struct SheetWindow {
  SheetWindow() {
    static LocalizedStrings strings;
    registerQmlSingleton(&strings);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    registerDesignSystem(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 400; height: 800; visible: true }",
                      QUrl(QStringLiteral("qrc:/capture_sheet_test/Test.qml")));
    made.reset(component.create());
    window = qobject_cast<QQuickWindow*>(made.get());
    if (!window)
      ADD_FAILURE() << component.errorString().toStdString();
    else
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // Opens a sheet for `controller` (which it then owns); its editor, once
  // shown, or null.
  QQuickItem* openEditor(CaptureSheetController* controller) {
    if (!window || !CaptureSheets::open(window->contentItem(), controller)) return nullptr;
    QQuickItem* editor = nullptr;
    const bool shown =
        QTest::qWaitFor([&] { return (editor = findItem(window->contentItem(), QStringLiteral("editor"))); });
    return shown ? editor : nullptr;
  }
  // The sheet and the dialog slide through the same frames however busy the
  // machine is; pauses count animation time (never less than wall time).
  velmor::testing::SteppedAnimations animations;
  QQmlEngine engine;
  std::unique_ptr<QObject> made;
  QQuickWindow* window = nullptr;
};

TEST_F(CaptureSheetTest, SheetShowsTheControllerAndClosesWithTheSavedDot) {
  SheetWindow host;
  QQuickWindow* window = host.window;
  ASSERT_TRUE(window);

  prefs.values[QStringLiteral("draft")] = QStringLiteral("from draft");
  auto sheet = open();
  CaptureSheetController* controller = sheet.release();  // the sheet owns it now
  QPointer<DSSheetRequest> request(
      qobject_cast<DSSheetRequest*>(CaptureSheets::open(window->contentItem(), controller)));
  ASSERT_TRUE(request);
  QQuickItem* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    editor = findItem(window->contentItem(), QStringLiteral("editor"));
    return editor != nullptr;
  })) << dumpTree(window->contentItem(), 0).toStdString();
  EXPECT_EQ(editor->property("text").toString(), QStringLiteral("from draft"));
  EXPECT_FALSE(request->enableDrag());
  EXPECT_FALSE(request->isDismissible());
  ASSERT_TRUE(host.animations.wait(300));
  saveShot(window, "capture_draft_restored");

  editor->setProperty("text", QStringLiteral("typed in QML"));
  editor->setProperty("cursorPosition", 12);
  EXPECT_EQ(controller->text(), QStringLiteral("typed in QML"));
  EXPECT_EQ(controller->cursorPosition(), 12);
  controller->insertTagSign();
  EXPECT_EQ(editor->property("text").toString(), QStringLiteral("typed in QML #"));
  ASSERT_TRUE(host.animations.wait(100));
  saveShot(window, "capture_tag_query");
  editor->setProperty("text", QStringLiteral("typed #idea in QML"));
  ASSERT_TRUE(host.animations.wait(100));
  saveShot(window, "capture_tag_coloured");
  editor->setProperty("text", QStringLiteral("typed in QML #"));

  controller->save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !request || request->isFinished(); }));
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].content(), "typed in QML #");
}

// The editor's lines stand 1.55 × 18 px apart.
TEST_F(CaptureSheetTest, EditorLinesStandOnePointFiftyFiveApart) {
  SheetWindow host;
  QQuickItem* editor = host.openEditor(open().release());
  ASSERT_TRUE(editor);
  editor->setProperty("text", QStringLiteral("one"));
  const qreal one = editor->property("contentHeight").toReal();
  editor->setProperty("text", QStringLiteral("one\ntwo\nthree"));
  const qreal three = editor->property("contentHeight").toReal();
  EXPECT_NEAR(three - one, 2 * 18 * 1.55, 1);
}

// Closing a new dot with text asks through the shared confirm dialog: "Keep
// Draft" confirms and keeps the text for the next sheet.
TEST_F(CaptureSheetTest, ClosingWithTextAsksToKeepTheDraftInTheConfirmDialog) {
  SheetWindow host;
  QQuickWindow* window = host.window;
  ASSERT_TRUE(window);
  auto sheet = open();
  CaptureSheetController* controller = sheet.release();
  QPointer<DSSheetRequest> request(
      qobject_cast<DSSheetRequest*>(CaptureSheets::open(window->contentItem(), controller)));
  ASSERT_TRUE(request);
  QQuickItem* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = findItem(window->contentItem(), QStringLiteral("editor"))); }));
  editor->setProperty("text", QStringLiteral("half a thought"));
  ASSERT_TRUE(host.animations.wait(300));  // the opening animation and the draft timer

  controller->requestClose();
  QQuickItem* keep = nullptr;
  QQuickItem* discard = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    keep = findItem(window->contentItem(), QStringLiteral("confirmDialogConfirm"));
    discard = findItem(window->contentItem(), QStringLiteral("confirmDialogCancel"));
    return keep && discard && keep->isVisible();
  })) << dumpTree(window->contentItem(), 0).toStdString();
  EXPECT_TRUE(dumpTexts(keep).contains(QStringLiteral("Keep Draft")));
  EXPECT_TRUE(dumpTexts(discard).contains(QStringLiteral("Discard")));
  ASSERT_TRUE(host.animations.wait(300));  // the dialog's opening animation
  QTest::mouseClick(window, Qt::LeftButton, {},
                    keep->mapToScene(QPointF(keep->width() / 2, keep->height() / 2)).toPoint());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !request || request->isFinished(); }));
  EXPECT_EQ(draft(), QStringLiteral("half a thought"));
  EXPECT_TRUE(rows().empty());
}

// Ctrl+V of a clipboard text that would take the editor past what a dot
// holds: refused in a toast, and the editor keeps its text.
TEST_F(CaptureSheetTest, CtrlVPastWhatADotHoldsLeavesTheEditorsText) {
  SheetWindow host;
  QQuickWindow* window = host.window;
  CaptureSheetController* controller = open().release();
  QQuickItem* editor = host.openEditor(controller);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(host.animations.wait(300));  // the opening animation
  QTest::mouseClick(window, Qt::LeftButton, {},
                    editor->mapToScene(QPointF(editor->width() / 2, editor->height() / 2)).toPoint());
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }));
  for (const char key : {'m', 'i', 'n', 'e'}) QTest::keyClick(window, key);
  ASSERT_EQ(controller->text(), QStringLiteral("mine"));
  clipboard.setText(QString(16 * 1024 * 1024, u'x'));
  QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(toasts, std::vector<QString>{QStringLiteral("The text is too large to save (at most 16 MiB).")});
  EXPECT_EQ(editor->property("text").toString(), QStringLiteral("mine"));
  EXPECT_EQ(controller->text(), QStringLiteral("mine"));
}

// Keys typed into `window`, one after the other.
void typeKeys(QQuickWindow* window, const QString& text) {
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The question is answered only by its two buttons. Escape, a click beside
// the dialog (on the dimmed window, on the sheet, on the sheet's own Save)
// close the question alone: the sheet stays with its text and the keys, Save
// under the dimming does nothing, nothing is kept or dropped since the
// question opened and the sheet is not done. Discard then closes it. For a
// new dot's sheet (the draft) and a shared text's (its keeper).
TEST_F(CaptureSheetTest, OnlyTheQuestionsButtonsAnswerIt) {
  SheetWindow host;
  QQuickWindow* window = host.window;
  ASSERT_TRUE(window);
  const auto item = [&](const char* name) { return findItem(window->contentItem(), QString::fromLatin1(name)); };
  const auto centreOf = [](QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); };

  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared text" : "new dot");
    closes = 0;
    auto keeper = std::make_shared<RecordingKeeper>(*store, prefs);
    CaptureSheetArgs args;
    if (shared) args = {.initialText = QStringLiteral("shared: "), .source = QStringLiteral("share"), .keeper = keeper};
    CaptureSheetController* controller = open(std::move(args)).release();
    QPointer<DSSheetRequest> request(
        qobject_cast<DSSheetRequest*>(CaptureSheets::open(window->contentItem(), controller)));
    ASSERT_TRUE(request);
    QQuickItem* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      editor = item("editor");
      return editor && editor->hasActiveFocus();
    }));
    ASSERT_TRUE(host.animations.wait(300));  // the opening animation
    typeKeys(window, QStringLiteral("half a thought"));
    const QString typed = shared ? QStringLiteral("shared: half a thought") : QStringLiteral("half a thought");
    ASSERT_EQ(controller->text(), typed);

    // The close button asks; the question has come in, and keeps the keys
    // past the time of the opening's focus retries.
    const auto ask = [&] {
      QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item("closeButton")));
      ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* keep = item("confirmDialogConfirm");
        return keep && keep->isVisible();
      }));
      ASSERT_TRUE(host.animations.wait(300));
      timers.advance(CaptureSheetController::kFocusRetry2Ms);
    };
    const QString draftBefore = draft();
    for (const char* how : testing::kQuestionDismissals) {
      SCOPED_TRACE(how);
      ASSERT_NO_FATAL_FAILURE(ask());
      testing::dismissQuestion(window, how);
      ASSERT_TRUE(QTest::qWaitFor([&] { return item("confirmDialogConfirm") == nullptr; }));
      ASSERT_TRUE(host.animations.wait(300));
      EXPECT_FALSE(controller->awaitingKeepDraft());
      ASSERT_TRUE(request);
      EXPECT_FALSE(request->isFinished());
      EXPECT_EQ(closes, 0);
      EXPECT_EQ(editor->property("text").toString(), typed);
      EXPECT_TRUE(editor->hasActiveFocus());
      EXPECT_TRUE(rows().empty()) << "Save under the dimming did nothing";
      // What was typed last was kept as the question opened, and nothing since.
      if (shared) {
        EXPECT_EQ(keeper->calls, QStringList{"keep " + typed});
        EXPECT_EQ(draft(), draftBefore);
      } else {
        EXPECT_EQ(draft(), typed);
      }
    }
    // The keys still go to the text.
    typeKeys(window, QStringLiteral(", more"));
    EXPECT_EQ(controller->text(), typed + QStringLiteral(", more"));

    ASSERT_NO_FATAL_FAILURE(ask());
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item("confirmDialogCancel")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !request || request->isFinished(); }));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(draft(), shared ? draftBefore : QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("editor") == nullptr; }));
  }
}

}  // namespace
}  // namespace velmor::app
