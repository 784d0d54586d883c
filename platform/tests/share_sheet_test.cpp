#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "clipboard/qt_clipboard.h"
#include "file_bytes.h"
#include "l10n/qt_translations.h"
#include "qt_wait.h"
#include "share_sheet/desktop_share_sheet.h"
#include "share_sheet/fake_share_sheet.h"
#include "strings/platform_strings.h"
#include "task_wait.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using velmor::testing::await;
using velmor::testing::entries;
using velmor::testing::readBytes;
using velmor::testing::TempDir;
using velmor::testing::waitUntil;
using velmor::testing::writeBytes;

TEST(ShareSheetCopyTest, CopiesReplacesAndLeavesNothingHalfWritten) {
  TempDir dir;
  const QString source = QString::fromStdString(dir.file("card.png"));
  const QString outDir = QString::fromStdString(dir.file("out"));
  ASSERT_TRUE(QDir().mkpath(outDir));
  writeBytes(source, QByteArray(200000, 'x'));

  const QString target = outDir + "/saved.png";
  writeBytes(target, "old");
  copyFileAtomically(source, target);
  EXPECT_EQ(readBytes(target), QByteArray(200000, 'x'));
  EXPECT_EQ(entries(outDir), QStringList{"saved.png"});

  // A missing source fails before anything is created.
  EXPECT_THROW(copyFileAtomically(source + ".missing", outDir + "/other.png"), std::runtime_error);
  // A missing target folder fails, leaving no temporary file anywhere.
  EXPECT_THROW(copyFileAtomically(source, outDir + "/nope/x.png"), std::runtime_error);
  EXPECT_EQ(entries(outDir), QStringList{"saved.png"});
}

TEST(ShareSheetCopyTest, StartFolderIsPicturesForImagesAndDocumentsOtherwise) {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(saveCopyStartFolder("image/png"), pictures);
  EXPECT_EQ(saveCopyStartFolder(""), documents);
  EXPECT_EQ(saveCopyStartFolder("application/json"), documents);

  // With no dialog at all the copy goes into the folder (made when missing)
  // under a free name.
  TempDir dir;
  const QString folder = QString::fromStdString(dir.file("Pictures"));
  const QString first = freeNameIn(folder, "card.png");
  EXPECT_EQ(first, folder + "/card.png");
  writeBytes(first, "taken");
  EXPECT_EQ(freeNameIn(folder, "card.png"), folder + "/card (1).png");
}

// The real sheet and the app's own save dialog in an offscreen window; the
// portal is left out.
struct QmlSaveDialogFixture {
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  QmlSaveDialogFixture() {
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nWindow { width: 390; height: 844; visible: true; Item { anchors.fill: parent } }",
        QUrl("window.qml"));
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) ADD_FAILURE() << component.errorString().toStdString();
  }

  QQuickItem* host() const { return window->contentItem()->childItems().front(); }

  // A click at the centre of `item`, as the user's.
  void tap(QQuickItem* item) const {
    QTest::mouseClick(window.get(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  }

  DesktopShareSheet sheet() const {
    auto hooks = DesktopShareSheet::systemHooks();
    hooks.chooseSaveTarget = [](const ShareSheetRequest& request, const QString& folder,
                                const QString& name) -> QCoro::Task<QString> {
      auto choosing = chooseInQmlSaveDialog(request, folder, name);
      const std::optional<QString> chosen = co_await std::move(choosing);
      co_return chosen.value_or("<no dialog>");
    };
    return DesktopShareSheet(hooks);
  }
};

// The first item under `root` (popups included) that `matches`.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches) {
  for (QQuickItem* child : root->childItems()) {
    if (matches(child)) return child;
    if (QQuickItem* found = findItem(child, matches)) return found;
  }
  return nullptr;
}

QQuickItem* findNamed(QQuickItem* root, const QString& objectName) {
  return findItem(root, [&](QQuickItem* item) { return item->objectName() == objectName && item->isVisible(); });
}

QQuickItem* findButton(QQuickItem* root, const QString& text) {
  return findItem(root, [&](QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text;
  });
}

// Shares a PNG through `sheet` from the fixture's window; `finished` is set,
// with `result`, when the flow ends.
QCoro::Task<void> shareImage(DesktopShareSheet& sheet, ShareSheetRequest request, ShareSheetResult& result,
                             bool& finished) {
  auto sharing = sheet.share(std::move(request));
  result = co_await std::move(sharing);
  finished = true;
}

// Taps "Save a copy…" once the sheet shows it.
bool tapSaveACopy(const QmlSaveDialogFixture& f) {
  QQuickItem* save = nullptr;
  if (!waitUntil(
          [&] { return (save = findButton(f.window->contentItem(), QString::fromUtf8("Save a copy…"))) != nullptr; }))
    return false;
  f.tap(save);
  return true;
}

TEST(DesktopShareSheetTest, SaveACopyGoesThroughTheQmlSaveDialog) {
  QmlSaveDialogFixture f;
  ASSERT_TRUE(f.window);
  TempDir dir;
  const QString png = QString::fromStdString(dir.file("velmor_white_1.png"));
  writeBytes(png, QByteArray(100000, 'p'));
  const QString folder = saveCopyStartFolder("image/png");
  const QString out = QString::fromStdString(dir.file("out"));
  ASSERT_TRUE(QDir().mkpath(out));

  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "cancel");
    writeBytes(out + "/chosen.png", "old");
    auto sheet = f.sheet();
    bool finished = false;
    ShareSheetResult result;
    auto task = shareImage(sheet, {png, "image/png", QRectF(10, 700, 40, 40), f.host()}, result, finished);
    // The sheet is up; "Save a copy…" opens the dialog in the pictures folder
    // with the file's name.
    QQuickItem* save = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (save = findButton(f.window->contentItem(), QString::fromUtf8("Save a copy…"))) != nullptr; }));
    f.tap(save);
    QQuickItem* name = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (name = findNamed(f.window->contentItem(), "fileDialogName")) != nullptr; }));
    EXPECT_EQ(findNamed(f.window->contentItem(), "fileDialogFolder")->property("text").toString(), folder);
    EXPECT_EQ(findNamed(f.window->contentItem(), "fileDialogFilter")->property("currentText").toString(),
              "PNG image (*.png)");
    EXPECT_EQ(name->property("text").toString(), "velmor_white_1.png");
    EXPECT_FALSE(finished);

    // The path as the user would type it; then the dialog's own button.
    if (accept) {
      f.tap(name);
      QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier);
      for (const char c : (out + "/chosen.png").toStdString()) QTest::keyClick(f.window.get(), c);
    }
    QQuickItem* button = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      button = findButton(f.window->contentItem(), accept ? QStringLiteral("Save") : QStringLiteral("Cancel"));
      return button && button->isVisible();
    }));
    f.tap(button);
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    await(std::move(task));
    if (accept) {
      // Replaced whole, with no temporary name left beside it.
      EXPECT_EQ(result.action, ShareSheetAction::savedCopy);
      EXPECT_EQ(result.detail, out + "/chosen.png");
      EXPECT_EQ(readBytes(out + "/chosen.png"), QByteArray(100000, 'p'));
    } else {
      EXPECT_EQ(result.action, ShareSheetAction::dismissed);
      EXPECT_EQ(readBytes(out + "/chosen.png"), "old");
    }
    EXPECT_EQ(entries(out), QStringList{"chosen.png"});
    EXPECT_TRUE(waitUntil([&] { return findNamed(f.window->contentItem(), "fileChooserDialog") == nullptr; }));
  }
}

// Qt's own texts of the dialog (its labels and buttons) follow the UI
// language the programs install.
TEST(DesktopShareSheetTest, TheSaveDialogSpeaksTheUiLanguage) {
  // Qt's own texts, as the app loads them for its UI language.
  const struct {
    const char* locale;
    const char* fileName;
    const char* save;
    const char* cancel;
  } cases[] = {
      {"de", "Dateiname:", "Speichern", "Abbrechen"},
      {"en", "File name:", "Save", "Cancel"},
  };
  QmlSaveDialogFixture f;
  ASSERT_TRUE(f.window);
  TempDir dir;
  const QString png = QString::fromStdString(dir.file("velmor_white_1.png"));
  writeBytes(png, "p");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    installQtTranslations(QString::fromUtf8(c.locale));
    auto sheet = f.sheet();
    bool finished = false;
    ShareSheetResult result;
    auto task = shareImage(sheet, {png, "image/png", QRectF(10, 700, 40, 40), f.host()}, result, finished);
    ASSERT_TRUE(tapSaveACopy(f));
    QQuickItem* cancel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      cancel = findNamed(f.window->contentItem(), "fileDialogCancel");
      return cancel && cancel->isVisible();
    }));
    const auto shown = [&](const char* text) {
      return findItem(f.window->contentItem(), [&](QQuickItem* item) {
        return item->inherits("QQuickText") && item->isVisible() &&
               item->property("text").toString() == QString::fromUtf8(text);
      });
    };
    EXPECT_TRUE(shown(c.fileName));
    EXPECT_EQ(findNamed(f.window->contentItem(), "fileDialogAccept")->property("text").toString(),
              QString::fromUtf8(c.save));
    EXPECT_EQ(cancel->property("text").toString(), QString::fromUtf8(c.cancel));
    f.tap(cancel);
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    await(std::move(task));
  }
  removeQtTranslations();
}

// A sheet on screen that answers the taps of a script, then is closed.
class ScriptedPanel : public ShareSheetPanel {
 public:
  ScriptedPanel(std::vector<ShareSheetAction> taps, QStringList& lines, std::optional<int>& closedAfter)
      : taps_(std::move(taps)), lines_(lines), closedAfter_(closedAfter) {}

  QCoro::Task<ShareSheetAction> nextChoice() override {
    const ShareSheetAction next =
        closedAfter_ || taps_.empty() ? ShareSheetAction::dismissed : taps_[std::exchange(tapped_, tapped_ + 1)];
    if (tapped_ >= taps_.size()) taps_.clear();
    co_return next;
  }
  void showLine(const QString& text) override { lines_ << text; }
  void close(int delayMs) override { closedAfter_ = delayMs; }

 private:
  std::vector<ShareSheetAction> taps_;
  std::size_t tapped_ = 0;
  QStringList& lines_;
  std::optional<int>& closedAfter_;
};

// A desktop sheet whose every outside call is recorded.
struct Recorder {
  std::vector<ShareSheetAction> taps;
  QString saveTarget;
  bool portal = true;
  bool portalSucceeds = true;
  bool openerTakesIt = true;
  QString startFolder, suggestedName;
  int portalCalls = 0;
  bool portalFdReadable = false;
  QStringList started;
  std::unique_ptr<QMimeData> clipboard;
  // What the sheet showed: its lines, and the delay it closed after.
  QStringList lines;
  std::optional<int> closedAfter;

  DesktopShareSheet sheet() {
    DesktopShareSheet::Hooks hooks;
    hooks.openSheet = [this](const ShareSheetRequest&) -> std::unique_ptr<ShareSheetPanel> {
      return std::make_unique<ScriptedPanel>(taps, lines, closedAfter);
    };
    hooks.chooseSaveTarget = [this](const ShareSheetRequest&, const QString& folder,
                                    const QString& name) -> QCoro::Task<QString> {
      startFolder = folder;
      suggestedName = name;
      const QString chosen = saveTarget;  // a copy: GCC 12 moves from a member named in co_return
      co_return chosen;
    };
    hooks.portalAvailable = [this] { return portal; };
    hooks.portalOpenFile = [this](int fd) {
      ++portalCalls;
      char c = 0;
      portalFdReadable = ::pread(fd, &c, 1, 0) == 1;
      return portalSucceeds;
    };
    hooks.openWithProgram = [this](const QString& path) -> QCoro::Task<bool> {
      started << "xdg-open " + path;
      const bool takes = openerTakesIt;
      co_return takes;
    };
    hooks.setClipboard = [this](QMimeData* data) { clipboard.reset(data); };
    return DesktopShareSheet(hooks);
  }
};

TEST(DesktopShareSheetTest, EachActionDoesItsOneThing) {
  TempDir dir;
  const QString png = QString::fromStdString(dir.file("velmor_white_1.png"));
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png, "PNG"));
  const ShareSheetRequest request{png, "image/png", QRectF(10, 20, 30, 40), nullptr};
  using A = ShareSheetAction;

  {  // Closed without a choice: nothing happens.
    Recorder r;
    auto sheet = r.sheet();
    EXPECT_EQ(await(sheet.share(request)).action, A::dismissed);
    EXPECT_EQ(r.portalCalls, 0);
    EXPECT_TRUE(r.started.isEmpty());
    EXPECT_FALSE(r.clipboard);
  }
  {  // Save a copy: the dialog suggests the file's name; the copy lands where chosen.
    Recorder r;
    r.taps = {A::savedCopy};
    r.saveTarget = QString::fromStdString(dir.file("copy.png"));
    auto sheet = r.sheet();
    const auto result = await(sheet.share(request));
    EXPECT_EQ(result.action, A::savedCopy);
    EXPECT_EQ(result.detail, r.saveTarget);
    EXPECT_EQ(r.suggestedName, "velmor_white_1.png");
    EXPECT_EQ(r.startFolder, saveCopyStartFolder("image/png"));
    EXPECT_EQ(readBytes(r.saveTarget), readBytes(png));
    EXPECT_EQ(r.closedAfter, 0);
    EXPECT_TRUE(r.lines.isEmpty());
  }
  {  // Save a copy cancelled in the dialog: the sheet goes too.
    Recorder r;
    r.taps = {A::savedCopy};
    auto sheet = r.sheet();
    EXPECT_EQ(await(sheet.share(request)).action, A::dismissed);
    EXPECT_EQ(r.closedAfter, 0);
  }
  {  // Open with: the portal gets a readable descriptor; no xdg-open.
    Recorder r;
    r.taps = {A::opened};
    auto sheet = r.sheet();
    EXPECT_EQ(await(sheet.share(request)).action, A::opened);
    EXPECT_EQ(r.portalCalls, 1);
    EXPECT_TRUE(r.portalFdReadable);
    EXPECT_TRUE(r.started.isEmpty());
  }
  for (const bool portalRuns : {false, true}) {  // No portal, or a failing one: xdg-open with the path.
    Recorder r;
    r.taps = {A::opened};
    r.portal = portalRuns;
    r.portalSucceeds = false;
    auto sheet = r.sheet();
    EXPECT_EQ(await(sheet.share(request)).action, A::opened);
    EXPECT_EQ(r.started, QStringList{"xdg-open " + png});
  }
  {  // Copy: the image itself and the file's address, confirmed in a line before the sheet goes.
    Recorder r;
    r.taps = {A::copied};
    auto sheet = r.sheet();
    EXPECT_EQ(await(sheet.share(request)).action, A::copied);
    ASSERT_TRUE(r.clipboard);
    EXPECT_TRUE(r.clipboard->hasImage());
    EXPECT_EQ(r.clipboard->urls(), QList<QUrl>{QUrl::fromLocalFile(png)});
    EXPECT_EQ(r.lines, QStringList{"Copied"});
    EXPECT_EQ(r.closedAfter, DesktopShareSheet::kConfirmationMs);
  }
  {  // Copy of a file that is no image: only the address.
    Recorder r;
    r.taps = {A::copied};
    auto sheet = r.sheet();
    await(sheet.share({png, "", std::nullopt, nullptr}));
    ASSERT_TRUE(r.clipboard);
    EXPECT_FALSE(r.clipboard->hasImage());
  }
}

// Copy, tapped in the real sheet, through the desktop's clipboard: other
// programs get the picture and the file, and a reader of text (the capture
// sheet's automatic paste) finds none, not the file's address.
TEST(DesktopShareSheetTest, CopyPutsThePictureAndTheFileButNoText) {
  QmlSaveDialogFixture f;
  ASSERT_TRUE(f.window);
  TempDir dir;
  const QString png = QString::fromStdString(dir.file("velmor_year_2026_1.png"));
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png, "PNG"));
  QGuiApplication::clipboard()->setText("earlier text");

  auto sheet = f.sheet();
  bool finished = false;
  auto run = [&]() -> QCoro::Task<void> {
    auto sharing = sheet.share({png, "image/png", std::nullopt, f.host()});
    co_await std::move(sharing);
    finished = true;
  };
  auto task = run();
  QQuickItem* copy = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    copy = findButton(f.window->contentItem(), "Copy");
    return copy && copy->isVisible() && copy->width() > 0;
  }));
  f.tap(copy);
  ASSERT_TRUE(waitUntil([&] { return finished; }, 5000));
  await(std::move(task));

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(png)});
  EXPECT_FALSE(data->hasFormat("text/plain"));
  QtClipboard clipboard;
  EXPECT_FALSE(clipboard.hasText());
  EXPECT_EQ(clipboard.text(), "");
}

// An action that fails is said in a line of the sheet, which stays open for
// another choice.
TEST(DesktopShareSheetTest, AFailedActionIsToldInTheSheetWhichStaysOpen) {
  TempDir dir;
  const QString png = QString::fromStdString(dir.file("card.png"));
  writeBytes(png, "not an image");
  using A = ShareSheetAction;
  struct Case {
    const char* what;
    std::vector<A> taps;
    QString path;
    QString expectedLine;
  };
  const std::vector<Case> cases = {
      {"no program takes the file", {A::opened}, png, "No program can open this file."},
      {"the file is gone", {A::opened}, png + ".gone", "No program can open this file."},
      {"the image cannot be read", {A::copied}, png, "The file could not be copied."},
      {"the copy cannot be written", {A::savedCopy}, png, "The copy could not be saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r;
    r.taps = c.taps;
    r.portal = false;
    r.openerTakesIt = false;
    r.saveTarget = QString::fromStdString(dir.file("no/such/folder/copy.png"));
    auto sheet = r.sheet();
    EXPECT_EQ(await(sheet.share({c.path, "image/png", std::nullopt, nullptr})).action, A::dismissed);
    EXPECT_EQ(r.lines, QStringList{c.expectedLine});
    EXPECT_FALSE(r.closedAfter) << "the sheet stayed until the user closed it";
    EXPECT_FALSE(r.clipboard);
  }
  // A failure, then another row that works: the sheet closes with its result.
  Recorder r;
  r.taps = {A::opened, A::copied};
  r.portal = false;
  r.openerTakesIt = false;
  auto sheet = r.sheet();
  EXPECT_EQ(await(sheet.share({png, "", std::nullopt, nullptr})).action, A::copied);
  EXPECT_EQ(r.lines, (QStringList{"No program can open this file.", "Copied"}));
}

// The real sheet in a window, tapped: its rows and lines are in the
// platform's language.
TEST(DesktopShareSheetTest, TappedRowsShowTheirLinesInTheSheet) {
  QmlSaveDialogFixture f;
  ASSERT_TRUE(f.window);
  TempDir dir;
  const QString file = QString::fromStdString(dir.file("velmor_20240501_0830.json"));
  writeBytes(file, "[]");
  struct Case {
    const char* locale;
    QString openWith, copy, noProgram, copied;
  };
  const std::vector<Case> cases = {
      {"en", "Open with…", "Copy", "No program can open this file.", "Copied"},
      {"de", "Öffnen mit…", "Kopieren", "Kein Programm kann diese Datei öffnen.", "Kopiert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    setPlatformLocale(c.locale);
    auto hooks = DesktopShareSheet::systemHooks();
    hooks.portalAvailable = [] { return false; };
    hooks.openWithProgram = [](const QString&) -> QCoro::Task<bool> { co_return false; };
    std::unique_ptr<QMimeData> clipboard;
    hooks.setClipboard = [&](QMimeData* data) { clipboard.reset(data); };
    DesktopShareSheet sheet(hooks);
    bool finished = false;
    ShareSheetResult result;
    auto run = [&]() -> QCoro::Task<void> {
      auto sharing = sheet.share({file, "", std::nullopt, f.host()});
      result = co_await std::move(sharing);
      finished = true;
    };
    auto task = run();
    auto click = [&](const QString& label) {
      QQuickItem* row = nullptr;
      ASSERT_TRUE(waitUntil([&] {
        row = findButton(f.window->contentItem(), label);
        return row && row->isVisible() && row->isEnabled() && row->width() > 0;
      }));
      QTest::mouseClick(f.window.get(), Qt::LeftButton, {},
                        row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    };
    auto line = [&] {
      return findItem(f.window->contentItem(), [](QQuickItem* item) { return item->objectName() == "shareSheetLine"; });
    };

    click(c.openWith);
    ASSERT_TRUE(waitUntil([&] { return line() && line()->isVisible(); }));
    EXPECT_EQ(line()->property("text").toString(), c.noProgram);
    auto sheetShown = [&] {
      QQuickItem* row = findButton(f.window->contentItem(), c.copy);
      return row && row->isVisible();
    };
    EXPECT_TRUE(sheetShown()) << "the sheet stays open";
    // Held by the flow, not by the engine's garbage.
    f.engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(sheetShown()) << "still open after a collection";
    EXPECT_FALSE(finished);

    click(c.copy);
    ASSERT_TRUE(waitUntil([&] { return line() && line()->property("text").toString() == c.copied; }));
    EXPECT_TRUE(clipboard);
    ASSERT_TRUE(waitUntil([&] { return finished; }, 5000));
    await(std::move(task));
    EXPECT_EQ(result.action, ShareSheetAction::copied);
    EXPECT_TRUE(waitUntil([&] { return !sheetShown(); })) << "gone after the confirmation";
  }
  setPlatformLocale("en");
}

TEST(FakeShareSheetTest, RecordsAndStaysOpenUntilClosed) {
  FakeShareSheet fake;
  fake.holdOpen = true;
  bool finished = false;
  auto run = [&]() -> QCoro::Task<void> {
    auto sharing = fake.share({"/tmp/a.png", "image/png", std::nullopt, nullptr});
    co_await std::move(sharing);
    finished = true;
  };
  auto task = run();
  EXPECT_TRUE(fake.isOpen());
  EXPECT_FALSE(finished);
  fake.close();
  await(std::move(task));
  EXPECT_TRUE(finished);
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_EQ(fake.requests[0].mimeType, "image/png");
}

}  // namespace
}  // namespace velmor::platform
