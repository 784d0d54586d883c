#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app_group/app_group.h"
#include "base/inbox_file.h"
#include "base/unicode_text.h"
#include "coloured_pixels.h"
#include "dropquill/core/draft_rest.h"
#include "dropquill/core/share_draft.h"
#include "dropquill/core/share_texts.h"
#include "dropquill/tests/long_shared_texts.h"
#include "dropquill/ui/share_strings.h"
#include "dropquill/ui/share_view_controller.h"
#include "ds/decoration.h"
#include "ds/design_system.h"
#include "ds/tokens.h"
#include "extension_context/fake_extension_context.h"
#include "extension_shared/dot_inbox_writer.h"
#include "extension_shared/extension_texts.h"
#include "fake_timers.h"
#include "kit/provider_scope.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "quick_window/emoji_font.h"
#include "text_fit.h"
#include "widget_center/widget_center.h"

namespace velmor::dropquill {
namespace {

using platform::ExtensionItem;
using platform::FakeItemProvider;
using platform::ItemType;
using platform::LoadError;
using testing::longSharedText;
using testing::TextShape;

std::shared_ptr<FakeItemProvider> text(const QString& value, bool immediate = true) {
  return std::make_shared<FakeItemProvider>(std::set{ItemType::PlainText}, value, immediate);
}
std::shared_ptr<FakeItemProvider> url(const QVariant& value, bool immediate = true) {
  return std::make_shared<FakeItemProvider>(std::set{ItemType::Url}, value, immediate);
}
std::shared_ptr<FakeItemProvider> webPage(const QVariantMap& results) {
  return std::make_shared<FakeItemProvider>(std::set{ItemType::PropertyList, ItemType::Url, ItemType::PlainText},
                                            QVariantMap{{platform::kPreprocessingResultsKey, results}});
}

class ThrowingWidgetCenter : public platform::WidgetCenter {
 public:
  void reloadAllTimelines() override { throw std::runtime_error("reload folder unwritable"); }
};

class ShareControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    timers = &providers.scope().put<app::TimerService>(std::make_unique<app::FakeTimers>());
    appGroup.containers[platform::kVelmorAppGroupId] = dir.filePath("group");
    services.context = &context;
    services.widgets = &widgets;
    services.appGroup = &appGroup;
    services.clock = [] { return std::int64_t{1741334703000123}; };
    providers.scope().provide<ShareServices>(&services);
  }

  // A controller over the fake request, collected to its end.
  std::unique_ptr<ShareViewController> loaded() {
    auto c = std::make_unique<ShareViewController>();
    c->loadSharedInput();
    EXPECT_TRUE(testing::waitUntil([&] { return !c->model()->isLoading(); }));
    return c;
  }

  QStringList inboxFiles() const { return QDir(dir.filePath("group/inbox")).entryList(QDir::Files, QDir::Name); }

  // The text of the one inbox file (UTF-8), which goes.
  std::string takeSavedContent() {
    const QStringList files = inboxFiles();
    EXPECT_EQ(files.size(), 1);
    if (files.isEmpty()) return {};
    QFile file(dir.filePath("group/inbox/" + files.front()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string content = QJsonDocument::fromJson(file.readAll()).object()["content"].toString().toStdString();
    file.remove();
    return content;
  }

  QTemporaryDir dir;
  app::ScopedProviderScope providers;
  app::FakeTimers* timers = nullptr;
  platform::FakeExtensionContext context;
  platform::FakeWidgetCenter widgets;
  platform::FakeAppGroup appGroup;
  ShareServices services;
};

struct DraftCase {
  const char* name;
  std::vector<ExtensionItem> items;
  QString draft;
};

TEST_F(ShareControllerTest, ComposesTheDraftFromTheSharedItems) {
  const QVariantMap page{{"title", "A page"}, {"URL", "https://example.org/a/b"}};
  const std::vector<DraftCase> cases = {
      {"text starting with the title", {{"Weekly notes", "Weekly notes from Monday", {}}}, "Weekly notes from Monday"},
      {"title and another text", {{"Weekly notes", "Buy milk", {}}}, "Weekly notes\nBuy milk"},
      {"title and link (web page)", {{"", "", {webPage(page)}}}, "A page\nhttps://example.org/a/b"},
      {"title, text and link", {{"T", "body", {url(QUrl("https://x.org/"))}}}, "T\nbody\nhttps://x.org/"},
      {"text holding the link",
       {{"", "", {text("see https://x.org/p"), url(QUrl("https://x.org/p"))}}},
       "see https://x.org/p"},
      {"white-space-only parts add nothing", {{" \n\t", "\u3000", {text(" \n "), text("kept")}}}, "kept"},
      {"a text-valued URL attachment is a link", {{"", "", {url(QString("  https://y.org  "))}}}, "https://y.org"},
      {"property list without URL adds the title only", {{"", "", {webPage({{"title", "Only title"}})}}}, "Only title"},
      {"a value of the wrong kind adds nothing", {{"", "", {text(QVariant(42).toString()), url(42)}}}, "42"},
      {"a text as UTF-8 bytes (standard input)",
       {{"",
         "",
         {std::make_shared<FakeItemProvider>(std::set{ItemType::PlainText},
                                             QVariant(QByteArray("\n caf\xc3\xa9 as read \xe3\x80\x80")))}}},
       QString::fromUtf8("caf\xc3\xa9 as read")},
      {"items in order: first title counts", {{"First", "", {}}, {"Second", "x", {}}}, "First\nx"},
  };
  for (const auto& c : cases) {
    context.items = c.items;
    auto controller = loaded();
    EXPECT_EQ(controller->model()->text(), c.draft) << c.name;
  }
}

TEST_F(ShareControllerTest, TakesThePropertyListFirstAndLoadsEachAttachmentOnce) {
  auto both = std::make_shared<FakeItemProvider>(
      std::set{ItemType::Url, ItemType::PropertyList},
      QVariantMap{{platform::kPreprocessingResultsKey, QVariantMap{{"title", "T"}}}});
  auto urlAndText =
      std::make_shared<FakeItemProvider>(std::set{ItemType::PlainText, ItemType::Url}, QUrl("https://z.org/"));
  auto none = std::make_shared<FakeItemProvider>(std::set<ItemType>{}, QString("never"));
  context.items = {{"", "", {both, urlAndText, none}}};
  auto controller = loaded();
  EXPECT_EQ(both->loads, std::vector{ItemType::PropertyList});
  EXPECT_EQ(urlAndText->loads, std::vector{ItemType::Url});
  EXPECT_TRUE(none->loads.empty());
  EXPECT_EQ(controller->model()->text(), "T\nhttps://z.org/");
}

TEST_F(ShareControllerTest, TheLinkThatArrivesFirstIsUsed) {
  auto first = url(QUrl("https://first.org/"), false);
  auto second = url(QUrl("https://second.org/"), false);
  context.items = {{"", "", {first, second}}};
  ShareViewController controller;
  controller.loadSharedInput();
  second->finish();
  QCoreApplication::processEvents();
  EXPECT_TRUE(controller.model()->isLoading());     // one load still runs
  first->finish(LoadError::failed("load failed"));  // a failed load adds nothing but ends
  ASSERT_TRUE(testing::waitUntil([&] { return !controller.model()->isLoading(); }));
  EXPECT_EQ(controller.model()->text(), "https://second.org/");
}

TEST_F(ShareControllerTest, NothingSharedEndsLoadingAtOnceAndSaveWaitsForText) {
  for (bool withContext : {false, true}) {
    services.context = withContext ? &context : nullptr;
    context.items.clear();
    ShareViewController controller;
    controller.loadSharedInput();
    EXPECT_FALSE(controller.model()->isLoading());
    EXPECT_EQ(controller.model()->text(), "");
    EXPECT_FALSE(controller.model()->canSave());
    controller.setText("typed");
    EXPECT_TRUE(controller.model()->canSave());
  }
}

TEST_F(ShareControllerTest, BlankTextsCannotBeSaved) {
  context.items.clear();
  auto controller = loaded();
  for (const QString& blank : {QString(" \n\t "), QString(QChar(0xFEFF)), QString("\u3000\u00a0")}) {
    controller->setText(blank);
    EXPECT_FALSE(controller->model()->canSave());
    EXPECT_EQ(controller->model()->characterCount(), 0);
    controller->handleSave();
  }
  EXPECT_FALSE(controller->model()->isSaving());
  EXPECT_TRUE(inboxFiles().isEmpty());
}

TEST_F(ShareControllerTest, SaveWritesOneInboxFileReloadsWidgetsAndFinishesAfter350Ms) {
  context.items = {{"", "  hello\nworld  ", {}}};
  auto controller = loaded();
  ASSERT_TRUE(controller->model()->canSave());
  controller->handleSave();

  const auto* model = controller->model();
  EXPECT_TRUE(model->savedSuccessfully());
  EXPECT_FALSE(model->isSaving());
  EXPECT_FALSE(model->canSave());
  EXPECT_EQ(widgets.reloadCount, 1);
  const QStringList files = inboxFiles();
  ASSERT_EQ(files.size(), 1);
  QFile file(dir.filePath("group/inbox/" + files.front()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(json["source"].toString(), "share");
  EXPECT_EQ(json["content"].toString(), "hello\nworld");
  EXPECT_EQ(json["id"].toString() + ".json", files.front());

  controller->handleSave();  // a second save in the 0.35 s does nothing
  EXPECT_EQ(inboxFiles().size(), 1);
  timers->advance(349);
  EXPECT_EQ(context.completeCount, 0);
  timers->advance(1);
  EXPECT_EQ(context.completeCount, 1);
  EXPECT_TRUE(context.cancelled.empty());
}

TEST_F(ShareControllerTest, AFailedSaveShowsTheErrorAndLeavesTheScreenEditable) {
  appGroup.containers.clear();
  context.items = {{"", "a thought", {}}};
  auto controller = loaded();
  controller->handleSave();
  const auto* model = controller->model();
  EXPECT_EQ(model->errorMessage(), std::optional<QString>("App Group container is unavailable."));
  EXPECT_FALSE(model->isSaving());
  EXPECT_FALSE(model->savedSuccessfully());
  EXPECT_TRUE(model->canSave());
  EXPECT_EQ(widgets.reloadCount, 0);

  controller->setText("a thought, edited");  // editing keeps the error line
  EXPECT_TRUE(model->hasErrorMessage());
  appGroup.containers[platform::kVelmorAppGroupId] = dir.filePath("group");
  controller->handleSave();  // the next save clears it
  EXPECT_FALSE(model->hasErrorMessage());
  EXPECT_TRUE(model->savedSuccessfully());
  timers->advance(350);
  EXPECT_EQ(context.completeCount, 1);
}

// A draft longer than the editor holds at once: the editor gets its start
// (cut before a line break or a space where there is one), the rest follows
// it unchanged, the count is the whole draft's, and a save writes the whole
// draft with what was typed into the editor. A draft of the editor's bound
// is held whole.
TEST_F(ShareControllerTest, ALongDraftIsSplitBetweenTheEditorAndTheRestAndSavedWhole) {
  struct Case {
    const char* name;
    std::string shared;
    bool split;
  };
  const std::vector<Case> cases = {
      {"the editor's bound", std::string(kEditorWholeBytes, 'a'), false},
      {"one byte more", std::string(kEditorWholeBytes + 1, 'a'), true},
      {"one paragraph", longSharedText(TextShape::Paragraph, 1 << 20), true},
      {"short lines", longSharedText(TextShape::Lines, 1 << 20), true},
      {"Chinese without spaces", longSharedText(TextShape::Chinese, 1 << 20), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context.items = {{"", QString::fromStdString(c.shared), {}}};
    auto controller = loaded();
    const auto* model = controller->model();
    const std::string start = model->text().toStdString();
    EXPECT_EQ(model->hasRest(), c.split);
    EXPECT_EQ(start + model->rest().bytes(), c.shared);
    if (c.split) {
      EXPECT_LE(start.size(), kEditorStartBytes);
    }
    EXPECT_EQ(model->characterCount(), int(characterCount(c.shared)));
    EXPECT_FALSE(model->hasErrorMessage());
    EXPECT_TRUE(model->canSave());

    controller->setText(model->text() + " typed");
    EXPECT_EQ(model->characterCount(), int(characterCount(c.shared)) + 6);
    controller->handleSave();
    EXPECT_TRUE(model->savedSuccessfully());
    EXPECT_EQ(takeSavedContent(), start + " typed" + c.shared.substr(start.size()));
  }
}

// A draft larger than a dot holds could never be saved: it is refused in
// the error line and not put in the editor, and Save waits for the user's
// own text. One of exactly that size (a title, a line break and a text) is
// taken and saved.
TEST_F(ShareControllerTest, ADraftLargerThanADotHoldsIsRefusedAndNotShown) {
  const qsizetype half = kMaxDotTextBytes / 2;
  context.items = {{QString(half, QLatin1Char('a')), QString(half - 1, QLatin1Char('b')), {}}};
  {
    auto controller = loaded();
    EXPECT_TRUE(controller->model()->hasRest());
    EXPECT_FALSE(controller->model()->hasErrorMessage());
    controller->handleSave();
    EXPECT_TRUE(controller->model()->savedSuccessfully());
    EXPECT_EQ(takeSavedContent().size(), std::size_t(kMaxDotTextBytes));
  }
  context.items = {{QString(half, QLatin1Char('a')), QString(half, QLatin1Char('b')), {}}};
  testing::PrintedLines printed;
  auto controller = loaded();
  const auto* model = controller->model();
  EXPECT_EQ(model->errorMessage(), std::optional<QString>("The text is too large to save (at most 16 MiB)."));
  EXPECT_EQ(model->text(), "");
  EXPECT_FALSE(model->hasRest());
  EXPECT_FALSE(model->canSave());
  EXPECT_TRUE(std::any_of(printed.lines.begin(), printed.lines.end(), [](const QString& line) {
    return line.startsWith("velmor.dropquill: shared input refused: The text is too large");
  }));
  controller->setText("my own words");
  EXPECT_TRUE(model->canSave());
}

// A paste the editor cannot hold at once is put into the draft by the
// controller in place of the selection, and the draft is cut anew between
// the editor and the rest; the caret goes after the pasted text, or to the
// editor's end when that lies in the rest. A shorter paste is left to the
// editor, and one that would make the draft larger than a dot holds is
// refused and changes nothing.
TEST_F(ShareControllerTest, APasteTooLongForTheEditorIsCutIntoTheDraft) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  context.items = {{"", "before after", {}}};
  auto controller = loaded();
  const auto* model = controller->model();
  const auto draft = [&] { return model->text().toStdString() + model->rest().bytes(); };

  clipboard->setText("short");
  EXPECT_EQ(controller->paste(7, 7), -1);
  EXPECT_EQ(draft(), "before after");

  const std::string lines = longSharedText(TextShape::Lines, 1 << 20);
  clipboard->setText(QString::fromStdString(lines));
  const int caret = controller->paste(7, 6);
  EXPECT_EQ(caret, model->text().size()) << "the pasted text ends in the rest";
  std::string expected = "before" + lines + "after";
  EXPECT_EQ(draft(), expected);
  EXPECT_TRUE(model->hasRest());
  EXPECT_LE(model->text().toUtf8().size(), qsizetype(kEditorStartBytes));
  EXPECT_EQ(model->characterCount(), int(characterCount(expected)));

  // Typed up to past the editor's bound, a paste at the start ends within
  // the editor's new text.
  const QString typed(kEditorWholeBytes - model->text().size() - 100, QLatin1Char('t'));
  controller->setText(model->text() + typed);
  const QString pasted(kEditorStartBytes / 4, QLatin1Char('p'));
  clipboard->setText(pasted);
  expected = pasted.toStdString() + model->text().toStdString() + model->rest().bytes();
  EXPECT_EQ(controller->paste(0, 0), pasted.size());
  EXPECT_EQ(draft(), expected);

  clipboard->setText(QString(kMaxDotTextBytes, QLatin1Char('z')));
  EXPECT_EQ(controller->paste(3, 5), 5);
  EXPECT_EQ(model->errorMessage(), std::optional<QString>("The text is too large to save (at most 16 MiB)."));
  EXPECT_EQ(draft(), expected);
}

// The bound of a saved text is the text's: exactly kMaxDotTextBytes of '"'
// (twice that in the file), typed or pasted, is saved; one byte more is
// refused in the window's words and kept in the editor.
TEST_F(ShareControllerTest, ATextAtTheBoundIsSavedAndOneByteMoreIsRefusedAndKept) {
  context.items = {{"", "start", {}}};
  {
    auto controller = loaded();
    controller->setText(QString(kMaxDotTextBytes, QLatin1Char('"')));
    controller->handleSave();
    EXPECT_TRUE(controller->model()->savedSuccessfully());
    ASSERT_EQ(inboxFiles().size(), 1);
    QFile::remove(dir.filePath("group/inbox/" + inboxFiles().constFirst()));
  }
  auto controller = loaded();
  const QString large(kMaxDotTextBytes + 1, QLatin1Char('a'));
  controller->setText(large);
  const int reloads = widgets.reloadCount;
  controller->handleSave();
  const auto* model = controller->model();
  EXPECT_EQ(model->errorMessage(), std::optional<QString>("The text is too large to save (at most 16 MiB)."));
  EXPECT_FALSE(model->savedSuccessfully());
  EXPECT_EQ(model->text(), large);
  EXPECT_TRUE(inboxFiles().isEmpty());
  EXPECT_EQ(widgets.reloadCount, reloads);
}

TEST_F(ShareControllerTest, AnAttachmentThatFailsToLoadIsToldAndTheUntouchedDraftCannotBeSaved) {
  auto refused = text("", /*immediate=*/false);
  context.items = {{"", "", {text("kept words"), refused}}};
  auto controller = std::make_unique<ShareViewController>();
  controller->loadSharedInput();
  refused->finish(LoadError::invalidUtf8("caf\xe9", 3));
  ASSERT_TRUE(testing::waitUntil([&] { return !controller->model()->isLoading(); }));
  const auto* model = controller->model();
  EXPECT_EQ(model->errorMessage(), std::optional<QString>("The text is not valid UTF-8: byte 0xE9 at index 3."));
  EXPECT_EQ(model->text(), "kept words");
  EXPECT_FALSE(model->canSave());
  controller->handleSave();
  EXPECT_FALSE(model->savedSuccessfully());
  EXPECT_TRUE(inboxFiles().isEmpty());
  controller->setText("edited");  // the user's text can be saved
  EXPECT_TRUE(model->canSave());
}

// The refusals and the failed save the window can meet are told in the
// window's language; the words of a failure it cannot word stay as told.
TEST_F(ShareControllerTest, RefusalsAreToldInTheWindowsLanguage) {
  struct Case {
    const char* locale;
    QString invalidUtf8, tooLarge, noContainer;
  };
  const std::vector<Case> cases = {
      {"en", "The text is not valid UTF-8: byte 0xFF at index 3.", "The text is too large to save (at most 16 MiB).",
       "App Group container is unavailable."},
      {"de_DE.UTF-8", "Der Text ist kein gültiges UTF-8: Byte 0xFF an Index 3.",
       "Der Text ist zu groß zum Sichern (höchstens 16 MiB).", "Der App-Group-Container ist nicht verfügbar."},
      {"ja", "テキストが有効な UTF-8 ではありません：インデックス 3 のバイト 0xFF。",
       "テキストが大きすぎて保存できません（最大 16 MiB）。", "App Group コンテナを利用できません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    providers.scope().put<ShareStrings>(
        std::make_unique<ShareStrings>(app::ProviderToken{}, c.locale));
    auto refusedText = [&](const LoadError& error) {
      auto refused = text("", /*immediate=*/false);
      context.items = {{"", "", {refused}}};
      auto controller = std::make_unique<ShareViewController>();
      controller->loadSharedInput();
      refused->finish(error);
      EXPECT_TRUE(testing::waitUntil([&] { return !controller->model()->isLoading(); }));
      return controller->model()->errorMessage().value_or("(none)");
    };
    EXPECT_EQ(refusedText(LoadError::invalidUtf8("abc\xff", 3)), c.invalidUtf8);
    EXPECT_EQ(refusedText(LoadError::tooLarge(kMaxDotTextBytes)), c.tooLarge);
    EXPECT_EQ(refusedText(LoadError::failed("Read error")), "Read error");

    appGroup.containers.clear();
    context.items = {{"", "a thought", {}}};
    auto controller = loaded();
    controller->handleSave();
    EXPECT_EQ(controller->model()->errorMessage(), std::optional(c.noContainer));
    appGroup.containers[platform::kVelmorAppGroupId] = dir.filePath("group");
  }
}

TEST_F(ShareControllerTest, AFailedWidgetReloadIsPrintedAndTheSaveStaysASuccess) {
  ThrowingWidgetCenter failing;
  services.widgets = &failing;
  context.items = {{"", "x", {}}};
  auto controller = loaded();
  testing::PrintedLines printed;
  controller->handleSave();
  EXPECT_TRUE(controller->model()->savedSuccessfully());
  EXPECT_EQ(inboxFiles().size(), 1);
  ASSERT_EQ(printed.lines.size(), 1u);
  EXPECT_TRUE(printed.lines[0].startsWith("velmor.dropquill: reloadAllTimelines failed:"));
}

TEST_F(ShareControllerTest, CancelEndsTheRequestWithTheShareDomainInEveryState) {
  // While collecting: a load that never completes.
  context.items = {{"", "", {text("pending", false)}}};
  {
    ShareViewController controller;
    controller.loadSharedInput();
    controller.handleCancel();
    ASSERT_EQ(context.cancelled.size(), 1u);
    EXPECT_EQ(context.cancelled[0].domain, "brisvander.velmor.share");
    EXPECT_EQ(context.cancelled[0].code, 3072);
    EXPECT_TRUE(controller.model()->isLoading());
  }
  // In the 0.35 s after a save: the dot stays saved, the request is cancelled, not completed.
  context.cancelled.clear();
  context.items = {{"", "saved", {}}};
  auto controller = loaded();
  controller->handleSave();
  controller->handleCancel();
  timers->advance(1000);
  EXPECT_EQ(context.cancelled.size(), 1u);
  EXPECT_EQ(context.completeCount, 0);
  EXPECT_EQ(inboxFiles().size(), 1);
}

TEST_F(ShareControllerTest, TheDateLineFollowsTheClock) {
  std::int64_t now = 1741334703000123;  // 2025-03-07 09:05:03 in Berlin
  services.clock = [&] { return now; };
  ShareViewController controller;
  EXPECT_EQ(controller.currentDateText(), "2025.03.07 09:05");
  now += 57 * 1000000LL;
  timers->advance(57000);  // the next minute starts
  EXPECT_EQ(controller.currentDateText(), "2025.03.07 09:06");
}

TEST(ShareStringsTest, AKeyWithoutAnEntryShowsTheKey) {
  ShareStrings english(app::ProviderToken{});
  EXPECT_EQ(english.text("share_no_such_text"), "share_no_such_text");
  EXPECT_EQ(english.text("share_cancel"), "Cancel");
  EXPECT_EQ(english.count(1234), "1234");
}

// Every language names the bad byte and its index once; the English words
// are those the rest of the system tells the same refusals with.
TEST(ShareStringsTest, TheRefusalsNameWhatTheyRefuse) {
  for (const std::string_view locale : kCatalogueLocaleNames) {
    SCOPED_TRACE(locale);
    const QString format = ShareStrings::tableFor(locale).value("share_invalid_utf8");
    EXPECT_EQ(format.count("{byte}"), 1);
    EXPECT_EQ(format.count("{index}"), 1);
    const QString told = ShareStrings(app::ProviderToken{}, locale).invalidUtf8(0x0A, 12345);
    EXPECT_TRUE(told.contains("0x0A") && told.contains("12345")) << told.toStdString();
  }
  const ShareStrings english(app::ProviderToken{});
  EXPECT_EQ(english.invalidUtf8(0xE9, 3), QString::fromStdString(invalidUtf8Message("caf\xe9", 3)));
  EXPECT_EQ(english.text("share_too_large"), kTextTooLargeMessage);
  EXPECT_EQ(english.text("share_no_container"),
            DotInboxWriter::description(DotInboxWriter::WriteError::appGroupUnavailable));
}

// The window offscreen in its states; with VELMOR_SCREENSHOT_DIR set, each
// state is saved as a PNG to look at.
class ShareWindowTest : public ShareControllerTest {
 protected:
  // An engine of the test's own: its singletons (the strings) are those of
  // the test's container, which goes with the test.
  QQmlEngine& engine() {
    if (!engine_) {
      engine_ = std::make_unique<QQmlEngine>();
      app::registerDesignSystem(*engine_);
    }
    return *engine_;
  }

  QQuickWindow* show(ShareViewController& controller, QQmlEngine* in = nullptr, int width = 420) {
    QQmlComponent component(in ? in : &engine());
    component.setData(
        "import QtQuick\nimport Velmor.Share\n"
        "Window { id: w; width: " +
            QByteArray::number(width) +
            "; height: 560; visible: true\n"
            "  required property ShareViewController controller\n"
            "  ShareExtensionView { anchors.fill: parent; controller: w.controller }\n}",
        QUrl("qrc:/share_test/Test.qml"));
    QObject* made = component.createWithInitialProperties({{"controller", QVariant::fromValue(&controller)}});
    if (!made) {
      for (const auto& e : component.errors()) ADD_FAILURE() << e.toString().toStdString();
      return nullptr;
    }
    window.reset(qobject_cast<QQuickWindow*>(made));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window.get();
  }

  // The program's own window (ShareWindow.qml) over the controller; false
  // when it cannot be made.
  bool showProgramsWindow(ShareViewController& controller) {
    QQmlComponent component(&engine(), QUrl("qrc:/qt/qml/Velmor/Share/ShareWindow.qml"));
    window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{"controller", QVariant::fromValue(&controller)}})));
    EXPECT_TRUE(window) << component.errorString().toStdString();
    return window != nullptr;
  }

  template <class T = QQuickItem>
  T* item(const char* name) {
    auto* found = qobject_cast<T*>(search(window->contentItem(), QString::fromLatin1(name)));
    if (!found) throw std::runtime_error(std::string("no item ") + name);
    return found;
  }

  static QQuickItem* search(QQuickItem* from, const QString& name) {
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems()) {
      if (auto* found = search(child, name)) return found;
    }
    return nullptr;
  }

  void TearDown() override {
    window.reset();
    engine_.reset();
  }

  // Whether the Save button's element in the accessibility tree, what a
  // screen reader reads, reports it enabled.
  bool saveReadAsEnabled() {
    auto* element =
        QAccessible::queryAccessibleInterface(item("shareSave")->property("accessibleItem").value<QQuickItem*>());
    EXPECT_TRUE(element);
    return element && !element->state().disabled;
  }

  // The window of a loaded request with the keys in its editor (a click
  // into it); null when it does not get there.
  QQuickItem* typingInto(ShareViewController& controller) {
    controller.loadSharedInput();
    if (!show(controller)) return nullptr;
    QQuickItem* editor = item("shareEditor");
    if (!testing::waitUntil([&] { return editor->isVisible(); })) return nullptr;
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, editor->mapToScene(QPointF(editor->width() / 2, 10)).toPoint());
    return testing::waitUntil([&] { return editor->hasActiveFocus(); }) ? editor : nullptr;
  }

  void shoot(const char* state) {
    const QByteArray folder = qgetenv("VELMOR_SCREENSHOT_DIR");
    QCoreApplication::processEvents();
    if (folder.isEmpty()) return;
    window->grabWindow().save(QString::fromUtf8(folder) + "/share_" + state + ".png");
  }

  std::unique_ptr<QQmlEngine> engine_;  // made before the window, gone after it
  std::unique_ptr<QQuickWindow> window;
};

TEST_F(ShareWindowTest, DrawsEachStateOfTheRequest) {
  auto pending = text("\U0001F468\u200D\U0001F469\u200D\U0001F467", false);
  context.items = {{"", "", {pending}}};
  ShareViewController controller;
  controller.loadSharedInput();
  ASSERT_TRUE(show(controller));

  EXPECT_TRUE(item("shareLoading")->isVisible());
  EXPECT_FALSE(item("shareEditor")->isVisible());
  EXPECT_FALSE(item("sharePlaceholder")->isVisible());
  EXPECT_FALSE(item("shareSave")->isEnabled());
  EXPECT_FALSE(saveReadAsEnabled());
  shoot("collecting");

  pending->finish();  // the draft arrives: one emoji of five code points
  ASSERT_TRUE(testing::waitUntil([&] { return !controller.model()->isLoading(); }));
  auto* editor = item("shareEditor");
  EXPECT_TRUE(testing::waitUntil([&] { return editor->isVisible(); }));
  EXPECT_EQ(editor->property("text").toString(), controller.model()->text());
  EXPECT_TRUE(item("shareCount")->isVisible());
  EXPECT_EQ(item("shareCount")->property("text").toString(), "1");
  EXPECT_TRUE(item("shareSave")->isEnabled());
  EXPECT_TRUE(saveReadAsEnabled());
  shoot("editing");

  // Typing goes to the model and keeps the caret where it is.
  editor->forceActiveFocus();
  editor->setProperty("cursorPosition", editor->property("length"));
  for (char c : QByteArray(" ok")) QTest::keyClick(window.get(), c);
  EXPECT_TRUE(controller.model()->text().endsWith(" ok"));
  EXPECT_EQ(editor->property("cursorPosition").toInt(), editor->property("length").toInt());

  controller.setText("");
  EXPECT_TRUE(item("sharePlaceholder")->isVisible());
  EXPECT_FALSE(item("shareCount")->isVisible());
  EXPECT_FALSE(item("shareSave")->isEnabled());
  EXPECT_FALSE(saveReadAsEnabled());
  shoot("empty");

  controller.setText("   \n ");
  EXPECT_FALSE(item("sharePlaceholder")->isVisible());
  EXPECT_FALSE(item("shareCount")->isVisible());
  EXPECT_FALSE(item("shareSave")->isEnabled());

  appGroup.containers.clear();
  controller.setText("A thought worth keeping");
  controller.handleSave();
  EXPECT_TRUE(item("shareError")->isVisible());
  EXPECT_EQ(item("shareError")->property("text").toString(), "App Group container is unavailable.");
  EXPECT_TRUE(item("shareSave")->isEnabled());
  shoot("failed");

  appGroup.containers[platform::kVelmorAppGroupId] = dir.filePath("group");
  controller.handleSave();
  EXPECT_TRUE(item("shareSavedCheck")->isVisible());
  EXPECT_FALSE(item("shareSave")->isEnabled());
  EXPECT_FALSE(saveReadAsEnabled());
  EXPECT_FALSE(item("shareError")->isVisible());
  shoot("saved");
  window.reset();
}

// The window's texts fit in every language at 390 px and on a wide window:
// the refusal of standard input too large to save (told in that language),
// the placeholder of an empty draft, then the count, the error line and the
// buttons after a tap on Save that fails for a long draft; and the line
// under the start of a draft too long for the editor.
TEST_F(ShareWindowTest, TextsFitInEveryLanguage) {
  struct Run {
    const char* locale;
    int width;
  };
  std::vector<Run> runs;
  for (const char* locale :
       {"de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "tr", "ja", "ko", "zh", "zh_Hant", "en"})
    runs.push_back({locale, 390});
  runs.push_back({"en", 1200});
  runs.push_back({"de", 1200});
  const QString draft = QStringLiteral(
      "Internationalisierungsprojekt: Übersetzungen prüfen und Rückmeldungen einarbeiten "
      "#internationalisierungsprojekt #verantwortlichkeitsbereich");
  for (const Run& run : runs) {
    SCOPED_TRACE(::testing::Message() << run.locale << " at " << run.width);
    providers.scope().put<ShareStrings>(
        std::make_unique<ShareStrings>(app::ProviderToken{}, run.locale));
    QQmlEngine fresh;  // the strings are the engine's singleton
    app::registerDesignSystem(fresh);
    auto refused = text("", /*immediate=*/false);
    context.items = {{"", "", {refused}}};
    ShareViewController controller;
    controller.loadSharedInput();
    // The longest refusal the window words.
    refused->finish(LoadError::tooLarge(kMaxDotTextBytes));
    ASSERT_TRUE(testing::waitUntil([&] { return !controller.model()->isLoading(); }));
    ASSERT_TRUE(show(controller, &fresh, run.width));
    auto check = [&](const char* state) {
      QTest::qWait(400);  // the error line's entrance
      velmor::testing::TextFitRules rules;
      rules.screen = QStringLiteral("share-window-") + state;
      rules.locale = run.locale;
      const auto fit = velmor::testing::checkTextsFit(window.get(), rules);
      EXPECT_THAT(fit.faults, ::testing::IsEmpty());
      EXPECT_GT(fit.checked, 2);
      velmor::testing::saveScreenshot(window.get(),
                                      QStringLiteral("share_window_%1_%2_%3").arg(state, run.locale).arg(run.width));
    };
    const QString refusal = item("shareError")->property("text").toString();
    EXPECT_TRUE(refusal.contains("16")) << refusal.toStdString();
    if (std::string_view(run.locale) != "en") {
      EXPECT_FALSE(refusal.startsWith("The text is too large")) << "told in English";
    }
    check("refused");
    controller.setText("");
    check("empty");
    appGroup.containers.clear();
    controller.setText(draft);
    auto* save = item("shareSave");
    QTest::mouseClick(window.get(), Qt::LeftButton, {},
                      save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
    ASSERT_TRUE(testing::waitUntil([&] { return item("shareError")->isVisible(); }));
    check("failed");
    appGroup.containers[platform::kVelmorAppGroupId] = dir.filePath("group");
    window.reset();

    context.items = {{"", QString::fromStdString(longSharedText(TextShape::Paragraph, 2 * kEditorWholeBytes)), {}}};
    ShareViewController longer;
    longer.loadSharedInput();
    ASSERT_TRUE(testing::waitUntil([&] { return !longer.model()->isLoading(); }));
    ASSERT_TRUE(show(longer, &fresh, run.width));
    EXPECT_TRUE(item("shareRest")->isVisible());
    EXPECT_EQ(item("shareRest")->property("text").toString().toStdString(),
              shareRestText(run.locale, longer.model()->restCharacterCount()));
    check("long");
    window.reset();
  }
}

// Every text of the window is in the system font; a tap into the editor
// shows the caret in the accent colour.
TEST_F(ShareWindowTest, TextsAreInTheSystemFontAndTheCaretInTheAccent) {
  context.items = {{"", "a thought", {}}};
  ShareViewController controller;
  controller.loadSharedInput();
  ASSERT_TRUE(show(controller));
  auto* editor = item("shareEditor");
  ASSERT_TRUE(testing::waitUntil([&] { return editor->isVisible(); }));
  controller.setText("");  // the placeholder shows too
  appGroup.containers.clear();
  controller.handleSave();  // and the error line

  const QString system = QGuiApplication::font().family();
  ASSERT_NE(system, "Inter");
  int texts = 0;
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* i) {
    if (i->isVisible() && (i->inherits("QQuickText") || i->inherits("QQuickTextEdit"))) {
      ++texts;
      EXPECT_EQ(i->property("font").value<QFont>().family(), system)
          << i->objectName().toStdString() << " " << i->property("text").toString().toStdString();
    }
    for (QQuickItem* child : i->childItems()) visit(child);
  };
  visit(window->contentItem());
  EXPECT_GE(texts, 7);  // title, cancel, date, placeholder, editor, error, save

  // Narrowed, the editor wraps at the new width (with no binding loop).
  controller.setText("A shared thought from a page worth keeping, long enough to wrap");
  window->resize(300, 560);
  ASSERT_TRUE(testing::waitUntil([&] { return editor->width() < 300 - 2 * 40 + 1; }));
  testing::spin(50);

  QTest::mouseClick(window.get(), Qt::LeftButton, {}, editor->mapToScene(QPointF(editor->width() / 2, 10)).toPoint());
  ASSERT_TRUE(testing::waitUntil([&] { return editor->hasActiveFocus(); }));
  QQuickItem* caret = nullptr;
  ASSERT_TRUE(testing::waitUntil([&] { return (caret = search(editor, "editorCaret")) && caret->isVisible(); }));
  EXPECT_EQ(caret->property("color").value<QColor>(), app::DSContext::current().accent);
  window.reset();
}

// A shared text of the largest size a dot holds, in each shape, at a narrow
// and a wide window and in more than one language: the editor shows its
// start, the line under it how many characters follow; keys typed at the
// editor's start and at its end go there, and Ctrl+Enter saves the whole
// text with them.
TEST_F(ShareWindowTest, TheLargestTextOfEachShapeShowsItsStartTakesKeysAndIsSavedWhole) {
  struct Run {
    TextShape shape;
    const char* locale;
    int width;
  };
  for (const Run& run :
       {Run{TextShape::Paragraph, "de", 390}, Run{TextShape::Lines, "en", 1200}, Run{TextShape::Chinese, "zh", 390}}) {
    SCOPED_TRACE(::testing::Message() << testing::shapeName(run.shape) << ", " << run.locale << " at " << run.width);
    providers.scope().put<ShareStrings>(
        std::make_unique<ShareStrings>(app::ProviderToken{}, run.locale));
    QQmlEngine fresh;  // the strings are the engine's singleton
    app::registerDesignSystem(fresh);
    // Room for the 12 characters typed below.
    const std::string shared = longSharedText(run.shape, kMaxDotTextBytes - 12);
    context.items = {{"", QString::fromStdString(shared), {}}};
    ShareViewController controller;
    const auto closeFirst = qScopeGuard([&] { window.reset(); });
    controller.loadSharedInput();
    ASSERT_TRUE(show(controller, &fresh, run.width));
    auto* editor = item("shareEditor");
    ASSERT_TRUE(testing::waitUntil([&] { return editor->isVisible(); }));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, editor->mapToScene(QPointF(editor->width() / 2, 10)).toPoint());
    ASSERT_TRUE(testing::waitUntil([&] { return editor->hasActiveFocus(); }));

    const std::string start = editor->property("text").toString().toStdString();
    EXPECT_GE(start.size(), kEditorStartBytes / 2);
    EXPECT_LE(start.size(), kEditorStartBytes);
    EXPECT_EQ(shared.compare(0, start.size(), start), 0);
    EXPECT_TRUE(item("shareRest")->isVisible());
    EXPECT_EQ(item("shareRest")->property("text").toString(),
              ShareStrings(app::ProviderToken{}, run.locale)
                  .rest(int(graphemeCount(shared.substr(start.size())))));
    const int count = int(characterCount(shared));
    EXPECT_EQ(item("shareCount")->property("text").toString(), QString::number(count));
    velmor::testing::TextFitRules rules;
    rules.screen = QStringLiteral("share-window-largest");
    rules.locale = run.locale;
    EXPECT_THAT(velmor::testing::checkTextsFit(window.get(), rules).faults, ::testing::IsEmpty());

    QTest::keyClick(window.get(), Qt::Key_Home, Qt::ControlModifier);
    for (char c : QByteArray("Note: ")) QTest::keyClick(window.get(), c);
    QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
    for (char c : QByteArray(" [cut]")) QTest::keyClick(window.get(), c);
    ASSERT_TRUE(testing::waitUntil([&] { return item("shareCount")->property("text").toInt() == count + 12; }));
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(testing::waitUntil([&] { return controller.model()->savedSuccessfully(); }));
    EXPECT_TRUE(takeSavedContent() == "Note: " + start + " [cut]" + shared.substr(start.size()));
  }
}

// A text with a run longer than kLongRun without white space wraps
// anywhere; once no such run is left, it breaks between words again.
TEST_F(ShareWindowTest, ALongRunWrapsAnywhereAndWordsBreakBetweenWordsAgain) {
  context.items = {{"", QString(ShareComposerModel::kLongRun + 1, QLatin1Char('a')), {}}};
  ShareViewController controller;
  controller.loadSharedInput();
  ASSERT_TRUE(show(controller));
  auto* editor = item("shareEditor");
  ASSERT_TRUE(testing::waitUntil([&] { return editor->isVisible(); }));
  EXPECT_EQ(editor->property("wrapMode").toInt(), QTextOption::WrapAnywhere);
  controller.setText("words " + QString(ShareComposerModel::kLongRun, QLatin1Char('w')));
  EXPECT_EQ(editor->property("wrapMode").toInt(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  controller.setText("words " + QString(ShareComposerModel::kLongRun + 1, QLatin1Char('w')));
  EXPECT_EQ(editor->property("wrapMode").toInt(), QTextOption::WrapAnywhere);
  window.reset();
}

// A text larger than a dot holds is not put in the editor: the window
// shows the refusal at once, and neither Save nor Ctrl+Enter saves.
TEST_F(ShareWindowTest, ATextLargerThanADotHoldsShowsTheRefusal) {
  context.items = {{"", QString(kMaxDotTextBytes + 1, QLatin1Char('a')), {}}};
  ShareViewController controller;
  auto* editor = typingInto(controller);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->property("text").toString(), "");
  EXPECT_TRUE(item("sharePlaceholder")->isVisible());
  EXPECT_FALSE(item("shareRest")->isVisible());
  auto* error = item("shareError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->property("text").toString(), "The text is too large to save (at most 16 MiB).");
  auto* save = item("shareSave");
  EXPECT_FALSE(save->isEnabled());
  QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, save->mapToScene(save->boundingRect().center()).toPoint());
  testing::spin(50);
  EXPECT_TRUE(inboxFiles().isEmpty());
  window.reset();
}

// Pasted by keys: a short text is the editor's own paste; a text too long
// for the editor keeps its start in the editor (after the words before the
// caret) and the rest after it, and the caret at the editor's end, where
// the next key goes; a paste that would make the draft larger than a dot
// holds is refused in the error line and changes nothing; Save writes all.
TEST_F(ShareWindowTest, PastingALongTextKeepsItsStartInTheEditorAndSavesAll) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  context.items = {{"", "a thought", {}}};
  ShareViewController controller;
  auto* editor = typingInto(controller);
  ASSERT_TRUE(editor);
  QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
  clipboard->setText(" and");
  QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(controller.model()->text(), "a thought and");
  EXPECT_FALSE(item("shareRest")->isVisible());

  const std::string pasted = " " + longSharedText(TextShape::Lines, 4 << 20);
  clipboard->setText(QString::fromStdString(pasted));
  QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(testing::waitUntil([&] { return item("shareRest")->isVisible(); }));
  const std::string start = editor->property("text").toString().toStdString();
  const std::string whole = "a thought and" + pasted;
  EXPECT_EQ(whole.compare(0, start.size(), start), 0);
  EXPECT_LE(start.size(), kEditorStartBytes);
  EXPECT_EQ(editor->property("cursorPosition").toInt(), editor->property("length").toInt());
  QTest::keyClick(window.get(), 'x');

  clipboard->setText(QString(kMaxDotTextBytes, QLatin1Char('z')));
  QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_TRUE(testing::waitUntil([&] { return item("shareError")->isVisible(); }));
  EXPECT_EQ(item("shareError")->property("text").toString(), "The text is too large to save (at most 16 MiB).");
  EXPECT_EQ(editor->property("text").toString().toStdString(), start + "x");

  QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(testing::waitUntil([&] { return controller.model()->savedSuccessfully(); }));
  EXPECT_TRUE(takeSavedContent() == start + "x" + whole.substr(start.size()));
  window.reset();
}

// In the editor, Ctrl with either Return key saves what was typed; a Return
// alone types a line.
TEST_F(ShareWindowTest, CtrlEnterInTheEditorSavesWhatWasTyped) {
  context.items = {{"", "a thought", {}}};
  ShareViewController controller;
  ASSERT_TRUE(typingInto(controller));
  QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_Return);
  QTest::keyClick(window.get(), 'x');
  EXPECT_EQ(controller.model()->text(), "a thought\nx");
  EXPECT_TRUE(inboxFiles().isEmpty());
  QTest::keyClick(window.get(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  ASSERT_TRUE(testing::waitUntil([&] { return controller.model()->savedSuccessfully(); }));
  ASSERT_EQ(inboxFiles().size(), 1);
  QFile file(dir.filePath("group/inbox/" + inboxFiles().front()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object()["content"].toString(), "a thought\nx");
  window.reset();
}

// Part of the input refused (standard input that is not UTF-8): the error
// line shows, and neither Save nor Ctrl+Enter saves the untouched draft.
// Once the user types, Save follows the editor's text, and what it holds is
// saved; the refused part never is.
TEST_F(ShareWindowTest, AfterARefusedInputWhatTheUserTypesIsSaved) {
  const QString refusal = "The text is not valid UTF-8: byte 0xFF at index 3.";
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "Ctrl+Enter" : "Save");
    auto refused = text("", /*immediate=*/false);
    context.items = {{"", "", {text("kept words"), refused}}};
    ShareViewController controller;
    const auto closeFirst = qScopeGuard([&] { window.reset(); });  // the window goes before its controller
    controller.loadSharedInput();
    refused->finish(LoadError::invalidUtf8("abc\xff", 3));
    ASSERT_TRUE(typingInto(controller));
    auto* save = item("shareSave");
    auto tapSave = [&] {
      if (byKeys) {
        QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
      } else {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, save->mapToScene(save->boundingRect().center()).toPoint());
      }
    };
    EXPECT_EQ(item("shareError")->property("text").toString(), refusal);
    EXPECT_FALSE(save->isEnabled());
    tapSave();
    testing::spin(50);
    EXPECT_TRUE(inboxFiles().isEmpty()) << "the untouched draft is not saved";
    EXPECT_FALSE(saveReadAsEnabled()) << "drawn disabled, read as enabled";

    QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
    for (char c : QByteArray(" and mine")) QTest::keyClick(window.get(), c);
    ASSERT_TRUE(testing::waitUntil([&] { return save->isEnabled(); }));
    EXPECT_TRUE(saveReadAsEnabled());
    EXPECT_TRUE(item("shareError")->isVisible()) << "the refusal stays told";
    tapSave();
    ASSERT_TRUE(testing::waitUntil([&] { return controller.model()->savedSuccessfully(); }));
    const QStringList files = inboxFiles();
    ASSERT_EQ(files.size(), 1);
    QFile file(dir.filePath("group/inbox/" + files.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object()["content"].toString(), "kept words and mine");
    ASSERT_TRUE(QFile::remove(file.fileName()));
  }
}

// A shared text's emoji in the editor, as the program sets its fonts up: in
// colour, and one made of several characters (a flag, a skin tone, a woman
// joined to a rocket) drawn as one, no wider than a single emoji. The editor takes the
// shaper only for such a text.
TEST_F(ShareWindowTest, TheEditorDrawsEmojiInColourAndAsOne) {
  ASSERT_FALSE(platform::colourEmojiFamily().isEmpty()) << "no colour emoji font: run scripts/setup-deps";
  platform::preferColourEmoji();
  context.items = {{"", "a thought", {}}};
  ShareViewController controller;
  controller.loadSharedInput();
  ASSERT_TRUE(show(controller));
  auto* editor = item("shareEditor");
  ASSERT_TRUE(testing::waitUntil([&] { return editor->isVisible(); }));
  const auto shown = [&](const QString& text) {
    controller.setText(text);
    testing::spin(50);
    return editor->property("contentWidth").toReal();
  };
  const qreal single = shown(QStringLiteral("\U0001F642"));
  ASSERT_GT(single, 10);

  const struct {
    const char* name;
    QString text;
    bool shaped;
  } cases[] = {
      {"no face of the system has it", QStringLiteral("\U0001F642"), false},
      {"a CJK face draws it in black", QStringLiteral("\U0001F198"), false},
      {"a flag", QStringLiteral("\U0001F1E9\U0001F1EA"), true},
      {"a skin tone", QStringLiteral("\U0001F44D\U0001F3FD"), true},
      {"a joined pair", QStringLiteral("\U0001F469\u200D\U0001F680"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(shown(c.text), single * 1.3);
    EXPECT_EQ(controller.model()->shapesText(), c.shaped);
    EXPECT_EQ(!(editor->property("font").value<QFont>().styleStrategy() & QFont::PreferNoShaping), c.shaped);
    const QRect box = editor->mapRectToScene(editor->boundingRect()).toAlignedRect();
    EXPECT_GE(velmor::testing::colouredPixels(window->grabWindow(), box), 30);
  }
  shown(QStringLiteral("words again"));
  EXPECT_FALSE(controller.model()->shapesText());
  window.reset();
}

// The program's window at a phone's width fills it as it always has; on a
// wide window its content (the header, the card with the editor and the
// line under it, Save) stands in the app's readable column, centred.
TEST_F(ShareWindowTest, ContentStandsInTheReadableColumnOnAWideWindow) {
  providers.scope().put<ShareStrings>(std::make_unique<ShareStrings>(app::ProviderToken{}, "de"));
  context.items = {{"", QString::fromStdString(longSharedText(TextShape::Paragraph, 2 * kEditorWholeBytes)), {}}};
  ShareViewController controller;
  ASSERT_TRUE(showProgramsWindow(controller));
  controller.loadSharedInput();
  ASSERT_TRUE(testing::waitUntil([&] { return item("shareRest")->isVisible(); }));
  constexpr double kColumn = app::DSLayout::kMaxContentWidth;
  struct Case {
    int width;
    double left;  // of the content, 20 px inside its column
    double right;
  };
  for (const Case& c : {Case{390, 20, 370}, Case{1200, (1200 - kColumn) / 2 + 20, (1200 + kColumn) / 2 - 20}}) {
    SCOPED_TRACE(c.width);
    window->resize(c.width, 560);
    ASSERT_TRUE(testing::waitUntil([&] { return window->contentItem()->width() == c.width; }));
    testing::spin(50);
    auto box = [&](const char* name) { return item(name)->mapRectToScene(item(name)->boundingRect()); };
    EXPECT_EQ(box("shareSave").left(), c.left);
    EXPECT_EQ(box("shareSave").right(), c.right);
    EXPECT_EQ(box("shareCancel").left(), c.left);
    for (const char* name : {"shareEditor", "shareRest", "shareCount"}) {
      SCOPED_TRACE(name);
      EXPECT_GT(box(name).left(), c.left);
      EXPECT_LT(box(name).right(), c.right);
    }
    EXPECT_GT(box("shareEditor").width(), c.right - c.left - 60) << "the editor takes the card's width";
    velmor::testing::saveScreenshot(window.get(), QStringLiteral("share_window_column_%1").arg(c.width));
  }
  window.reset();
}

// The window asks for the keyboard as it shows, and its editor takes the
// keys once the draft is in, without a click first.
TEST_F(ShareWindowTest, TheEditorTakesTheKeysAsTheDraftShows) {
  context.items = {{"", "a thought", {}}};
  ShareViewController controller;
  ASSERT_TRUE(showProgramsWindow(controller));
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  controller.loadSharedInput();
  auto* editor = item("shareEditor");
  ASSERT_TRUE(testing::waitUntil([&] { return editor->hasActiveFocus(); }));
  QTest::keyClick(window.get(), Qt::Key_Home, Qt::ControlModifier);
  for (char c : QByteArray("new ")) QTest::keyClick(window.get(), c);
  EXPECT_EQ(controller.model()->text(), "new a thought");
  window.reset();
}

TEST_F(ShareWindowTest, ClosingTheWindowCancelsTheRequest) {
  context.items = {{"", "a thought", {}}};
  ShareViewController controller;
  ASSERT_TRUE(showProgramsWindow(controller));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  controller.loadSharedInput();
  window->close();
  ASSERT_EQ(context.cancelled.size(), 1u);
  EXPECT_EQ(context.cancelled[0].code, 3072);
  window.reset();
}

}  // namespace
}  // namespace velmor::dropquill
