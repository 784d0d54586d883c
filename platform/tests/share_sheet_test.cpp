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
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/posix_fd.h"
#include "clipboard/qt_clipboard.h"
#include "file_bytes.h"
#include "l10n/qt_translations.h"
#include "qt_wait.h"
#include "share_sheet/desktop_share_sheet.h"
#include "share_sheet/fake_share_sheet.h"
#include "strings/platform_strings.h"
#include "task_wait.h"
#include "test_support.h"
#include "text_fit.h"

namespace velmor::platform {
namespace {

using velmor::testing::await;
using velmor::testing::entries;
using velmor::testing::readBytes;
using velmor::testing::TempDir;
using velmor::testing::waitUntil;
using velmor::testing::writeBytes;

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

  explicit QmlSaveDialogFixture(int width = 390) {
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nWindow { width: %1; height: 844; visible: true; "
                                     "Item { anchors.fill: parent } }")
                          .arg(width)
                          .toUtf8(),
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

  // The desktop's sheet with the app's own save dialog; `steps` write the copy.
  DesktopShareSheet sheet(const SavedCopySteps& steps = SavedCopySteps::system()) const {
    auto hooks = DesktopShareSheet::systemHooks();
    hooks.writeCopy = [steps](const QString& source, const QString& target) {
      copyFileAtomically(source, target, steps);
    };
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
    // Cancelled, the user's file stays; a new name is saved without a question.
    QFile::remove(out + "/chosen.png");
    if (!accept) writeBytes(out + "/chosen.png", "old");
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
      // Written whole, with no temporary name left beside it.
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

// One share of a file from the fixture's window, tapped along as a user taps.
struct SavingShare {
  const QmlSaveDialogFixture& f;
  DesktopShareSheet sheet;
  ShareSheetResult result;
  bool finished = false;
  QCoro::Task<void> task;

  SavingShare(const QmlSaveDialogFixture& fixture, const QString& file, const SavedCopySteps& steps)
      : f(fixture), sheet(fixture.sheet(steps)), task(run(file)) {}

  QCoro::Task<void> run(QString file) {
    auto sharing = sheet.share({file, "", std::nullopt, f.host()});
    result = co_await std::move(sharing);
    finished = true;
  }
  QQuickItem* shown(const QString& name) const { return findNamed(f.window->contentItem(), name); }

  // "Save a copy…", then `path` typed over the suggested name.
  bool typeTarget(const QString& path) {
    QQuickItem* name = nullptr;
    if (!tapSaveACopy(f) || !waitUntil([&] { return (name = shown("fileDialogName")) != nullptr; })) return false;
    f.tap(name);
    QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : path.toStdString()) QTest::keyClick(f.window.get(), c);
    return name->property("text").toString() == path;
  }
  // Taps the dialog's Save; the question, laid out and drawn, when one comes.
  QQuickItem* save() {
    QQuickItem* question = nullptr;
    QSignalSpy drawn(f.window.get(), &QQuickWindow::frameSwapped);
    f.tap(shown("fileDialogAccept"));
    waitUntil([&] { return ((question = shown("fileDialogReplaceText")) && drawn.count() > 0) || finished; });
    return question;
  }
  bool ended() {
    if (!waitUntil([&] { return finished; })) return false;
    await(std::move(task));
    return true;
  }
};

// "Save a copy…" onto a file that is there asks first, naming it; No and
// Escape go back to the dialog with nothing written; Yes replaces it whole. A
// write that fails leaves the user's file as it was, no temporary beside it,
// and says why in the sheet.
TEST(DesktopShareSheetTest, SaveACopyAsksBeforeReplacingAFile) {
  TempDir dir;
  const QString exported = QString::fromStdString(dir.file("velmor_20261217_1003.json"));
  const QByteArray bytes(300000, '[');
  writeBytes(exported, bytes);
  const QString folder = QString::fromStdString(dir.file("Documents"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString mine = folder + "/important.json";
  const auto untouched = [&] {
    return readBytes(mine) == "the user's own" && entries(folder) == QStringList{"important.json"};
  };

  for (const int width : {390, 1200}) {
    SCOPED_TRACE(width);
    QmlSaveDialogFixture f(width);
    ASSERT_TRUE(f.window);
    writeBytes(mine, "the user's own");
    {
      SavingShare share(f, exported, SavedCopySteps::system());
      ASSERT_TRUE(share.typeTarget(mine));
      QQuickItem* question = share.save();
      ASSERT_TRUE(question);
      EXPECT_EQ(question->property("text").toString(), "important.json already exists.\nDo you want to replace it?");
      QQuickItem* box = share.shown("fileDialogReplaceQuestion");
      ASSERT_TRUE(box);
      const QRectF inWindow = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
      EXPECT_TRUE(QRectF(8, 8, width - 16, 844 - 16).contains(inWindow));
      EXPECT_FALSE(question->property("truncated").toBool());
      velmor::testing::TextFitRules rules;
      rules.under = box;
      const auto fit = velmor::testing::checkTextsFit(f.window.get(), rules);
      EXPECT_TRUE(fit.faults.empty()) << fit.faults.front();
      velmor::testing::saveScreenshot(f.window.get(), QString("replace-question-%1").arg(width));

      // No, then Escape: back in the dialog with the name, nothing written.
      f.tap(share.shown("fileDialogReplaceNo"));
      ASSERT_TRUE(waitUntil([&] { return !share.shown("fileDialogReplaceText"); }));
      ASSERT_TRUE(share.save());
      QTest::keyClick(f.window.get(), Qt::Key_Escape);
      ASSERT_TRUE(waitUntil([&] { return !share.shown("fileDialogReplaceText"); }));
      EXPECT_TRUE(share.shown("fileChooserDialog"));
      EXPECT_EQ(share.shown("fileDialogName")->property("text").toString(), mine);
      EXPECT_TRUE(share.shown("fileDialogName")->hasActiveFocus());
      EXPECT_FALSE(share.finished);
      EXPECT_TRUE(untouched());

      ASSERT_TRUE(share.save());
      f.tap(share.shown("fileDialogReplaceYes"));
      ASSERT_TRUE(share.ended());
      EXPECT_EQ(share.result.action, ShareSheetAction::savedCopy);
      EXPECT_EQ(share.result.detail, mine);
      EXPECT_EQ(readBytes(mine), bytes);
      EXPECT_EQ(entries(folder), QStringList{"important.json"});
    }
    {
      SCOPED_TRACE("the disk fills while writing");
      writeBytes(mine, "the user's own");
      SavedCopySteps steps = SavedCopySteps::system();
      steps.write = [written = 0](int fd, const char* data, std::size_t size, const std::string& what) mutable {
        if (written++ > 0) posix::raise(ENOSPC, what);
        posix::writeFully(fd, data, size, what);
      };
      SavingShare share(f, exported, steps);
      ASSERT_TRUE(share.typeTarget(mine));
      ASSERT_TRUE(share.save());
      f.tap(share.shown("fileDialogReplaceYes"));
      QQuickItem* line = nullptr;
      ASSERT_TRUE(waitUntil([&] { return (line = share.shown("shareSheetLine")) != nullptr; }));
      EXPECT_EQ(line->property("text").toString(), "The copy could not be saved.\nNo space left on device");
      EXPECT_TRUE(untouched());
      // The sheet stays until a tap beside it.
      QTest::mouseClick(f.window.get(), Qt::LeftButton, {}, QPoint(4, 4));
      ASSERT_TRUE(share.ended());
      EXPECT_EQ(share.result.action, ShareSheetAction::dismissed);
    }
    {
      SCOPED_TRACE("a new name");
      SavingShare share(f, exported, SavedCopySteps::system());
      ASSERT_TRUE(share.typeTarget(folder + "/new.json"));
      EXPECT_EQ(share.save(), nullptr) << "no question";
      ASSERT_TRUE(share.ended());
      EXPECT_EQ(share.result.detail, folder + "/new.json");
      EXPECT_EQ(readBytes(folder + "/new.json"), bytes);
      QFile::remove(folder + "/new.json");
    }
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
      {"the copy cannot be written", {A::savedCopy}, png, "The copy could not be saved.\nNo such file or directory"},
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
