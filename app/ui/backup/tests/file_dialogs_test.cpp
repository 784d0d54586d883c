// The app's file dialogs as a user meets them, offscreen at a phone's width
// and a desktop's: the import's "Choose JSON File", "Save a copy…" of the
// exports and of a share card. Each is opened by the control a user taps,
// shows its title, its type filter, its start folder and the whole suggested
// name, and goes again by its Cancel button; an export saved onto a file that
// is there asks first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <vector>

#include "app_start_fixture.h"
#include "document_picker/document_picker.h"
#include "fake_screen_popups.h"
#include "item_search.h"
#include "qt_wait.h"
#include "share_sheet/desktop_share_sheet.h"
#include "window_touch.h"

namespace velmor::app {
namespace {

using velmor::testing::waitUntil;

// The first shown item under `root` that `matches`.
QQuickItem* findShownIf(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches) {
  for (QQuickItem* child : root->childItems()) {
    if (!child->isVisible()) continue;
    if (matches(child)) return child;
    if (QQuickItem* found = findShownIf(child, matches)) return found;
  }
  return nullptr;
}

QQuickItem* findShown(QQuickItem* root, const QString& name) {
  return findShownIf(root, [&](QQuickItem* item) {
    return item->objectName() == name ||
           (item->inherits("QQuickAbstractButton") && item->property("text").toString() == name);
  });
}

class FileDialogsTest : public testing::AppStartTest {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    // The user's folders in the test's own home.
    home = dir.path() + "/home";
    for (const char* sub : {"Documents/Archive", "Pictures"}) QDir().mkpath(home + "/" + sub);
    // Something to list: a file of each type in each folder.
    for (const char* name :
         {"Documents/velmor_20261201_0900.json", "Documents/velmor_20261201_0900.md", "Pictures/velmor_white_1.png"}) {
      QFile file(home + "/" + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(2048, ' '));
    }
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) saved.push_back({name, qgetenv(name)});
    qputenv("HOME", home.toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("XDG_PICTURES_DIR", (home + "/Pictures").toLocal8Bit());
    // The desktop's sheet and picker, without asking a portal.
    auto hooks = platform::DesktopShareSheet::systemHooks();
    hooks.chooseSaveTarget = [](const platform::ShareSheetRequest& request, const QString& folder,
                                const QString& name) -> QCoro::Task<QString> {
      auto choosing = platform::chooseInQmlSaveDialog(request, folder, name);
      const std::optional<QString> chosen = co_await std::move(choosing);
      co_return chosen.value_or(QString());
    };
    sheet.emplace(hooks);
    auto& popups = providers.scope().put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>());
    popups.shareSheetGiven = &*sheet;
    popups.pickerGiven = &picker;
  }

  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
    AppStartTest::TearDown();
  }

  QQuickItem* root() const { return window->contentItem(); }

  void settle() {
    animations.wait(450);
    auto* stack = testing::findItem(root(), "navigator");
    ASSERT_TRUE(stack && waitUntil([&] { return !stack->property("busy").toBool(); }));
  }

  // Taps the shown item named (or labelled) `name` once it is there and
  // enabled, scrolling it into view by the wheel.
  void touch(const QString& name) {
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (item = findShown(root(), name)) && item->isEnabled(); }))
        << "nothing named " << name.toStdString() << " to tap";
    for (int i = 0; i < 20 && testing::centreOf(item).y() >= window->height(); ++i) {
      testing::wheelDown(window, animations);
      animations.wait(300);
    }
    testing::tap(window, item);
    settle();
  }

  void startAt(int width);
  void runAt(int width);
  void exportOntoAFileThatIsThere(int width);

  QString home;
  std::vector<std::pair<const char*, QByteArray>> saved;
  std::optional<platform::DesktopShareSheet> sheet;
  platform::QuickDocumentPicker picker;
  QQuickWindow* window = nullptr;
};

// The app with five dots, its home screen in a window `width` wide.
void FileDialogsTest::startAt(int width) {
  createReturningUser(5);
  ASSERT_EQ(appMain(host), 0);
  window = qobject_cast<QQuickWindow*>(currentWindow());
  ASSERT_NE(window, nullptr);
  window->resize(width, 844);
  ASSERT_TRUE(waitUntil([&] { return findShown(root(), "homePage") && window->width() == width; }));
  settle();
}

void FileDialogsTest::runAt(int width) {
  startAt(width);
  if (HasFatalFailure()) return;

  const QString saveCopy = QString::fromUtf8("Save a copy…");
  const QString stamp = "velmor_[0-9]{8}_[0-9]{4}";
  const struct {
    const char* name;
    std::vector<QString> taps;
    QString title;
    QString filter;
    QString folder;
    QString suggested;  // a pattern; empty: no name field
  } cases[] = {
      {"import",
       {"settingsButton", "settingsImportExport", "importButton"},
       "Choose JSON File",
       "JSON (*.json)",
       home + "/Documents",
       {}},
      {"export-json",
       {"settingsButton", "settingsImportExport", "exportJsonTile", saveCopy},
       "Save As",
       "JSON (*.json)",
       home + "/Documents",
       stamp + "\\.json"},
      {"export-markdown",
       {"settingsButton", "settingsImportExport", "exportMarkdownTile", saveCopy},
       "Save As",
       "Markdown (*.md)",
       home + "/Documents",
       stamp + "\\.md"},
      {"share-card",
       {"insightsButton", "heatmapShareButton", "shareSystemButton", saveCopy},
       "Save As",
       "PNG image (*.png)",
       home + "/Pictures",
       "velmor_.*\\.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& name : c.taps) {
      touch(name);
      if (HasFatalFailure()) return;
    }
    QQuickItem* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = findShown(root(), "fileChooserDialog")) != nullptr; }));
    settle();
    const QRectF box = dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()));
    EXPECT_TRUE(QRectF(0, 0, window->width(), window->height()).contains(box));
    EXPECT_EQ(findShown(root(), "fileDialogTitle")->property("text").toString(), c.title);
    EXPECT_EQ(findShown(root(), "fileDialogFolder")->property("text").toString(), c.folder);
    QQuickItem* filter = findShown(root(), "fileDialogFilter");
    EXPECT_EQ(filter->property("count").toInt(), 1);
    EXPECT_EQ(filter->property("currentText").toString(), c.filter);
    QQuickItem* name = findShown(root(), "fileDialogName");
    if (c.suggested.isEmpty()) {
      EXPECT_EQ(name, nullptr);
    } else {
      ASSERT_NE(name, nullptr);
      const QString text = name->property("text").toString();
      EXPECT_TRUE(QRegularExpression("^" + c.suggested + "$").match(text).hasMatch()) << text.toStdString();
      // All of it in view.
      EXPECT_LE(name->property("contentWidth").toReal(),
                name->width() - name->property("leftPadding").toReal() - name->property("rightPadding").toReal());
    }
    const QString shots = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR");
    if (!shots.isEmpty()) window->grabWindow().save(QString("%1/file-dialog-%2-%3.png").arg(shots, c.name).arg(width));

    touch("fileDialogCancel");
    EXPECT_TRUE(waitUntil([&] { return findShown(root(), "fileChooserDialog") == nullptr; }));
    // Back to the home screen for the next one: each page by Escape, the
    // settings by their Done button.
    for (int i = 0; i < 6; ++i) {
      if (findShown(root(), "importExportPage") || findShown(root(), "shareComposerPage") ||
          findShown(root(), "insightsPage")) {
        window->requestActivate();
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
      } else if (findShown(root(), "settingsPage")) {
        touch("settingsDone");
      }
    }
    ASSERT_TRUE(waitUntil([&] { return findShown(root(), "settingsButton") != nullptr; }));
  }
  window->close();
}

// The JSON export saved onto a file of the user's that the dialog lists: the
// dialog asks first, naming it; No leaves it as it was; Yes replaces it with
// the whole export, nothing else left in the folder.
void FileDialogsTest::exportOntoAFileThatIsThere(int width) {
  const QString documents = home + "/Documents";
  const QString mine = documents + "/important.json";
  {
    QFile file(mine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own");
  }
  const QStringList before = QDir(documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const auto mineNow = [&] {
    QFile file(mine);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  startAt(width);
  if (HasFatalFailure()) return;
  for (const QString& name : {QString("settingsButton"), QString("settingsImportExport"), QString("exportJsonTile"),
                              QString::fromUtf8("Save a copy…")}) {
    touch(name);
    if (HasFatalFailure()) return;
  }
  QQuickItem* row = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    return (row = findShownIf(root(), [](QQuickItem* item) {
              return item->inherits("QQuickItemDelegate") && item->property("fileName") == "important.json";
            }));
  }));
  testing::tap(window, row);
  touch("fileDialogAccept");
  QQuickItem* question = findShown(root(), "fileDialogReplaceText");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->property("text").toString(), "important.json already exists.\nDo you want to replace it?");
  touch("fileDialogReplaceNo");
  EXPECT_EQ(findShown(root(), "fileDialogReplaceText"), nullptr);
  EXPECT_NE(findShown(root(), "fileChooserDialog"), nullptr);
  EXPECT_EQ(mineNow(), "the user's own");

  touch("fileDialogAccept");
  touch("fileDialogReplaceYes");
  ASSERT_TRUE(waitUntil([&] { return findShown(root(), "fileChooserDialog") == nullptr; }));
  const QJsonDocument saved = QJsonDocument::fromJson(mineNow());
  ASSERT_TRUE(saved.isArray());
  EXPECT_EQ(saved.array().size(), 5);
  EXPECT_EQ(QDir(documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
  window->close();
}

TEST_F(FileDialogsTest, FitAPhoneWideWindow) { runAt(390); }

TEST_F(FileDialogsTest, FitADesktopWindow) { runAt(1200); }

TEST_F(FileDialogsTest, AnExportOntoAFileThatIsThereAsksFirstAtAPhonesWidth) { exportOntoAFileThatIsThere(390); }

TEST_F(FileDialogsTest, AnExportOntoAFileThatIsThereAsksFirstAtADesktopsWidth) { exportOntoAFileThatIsThere(1200); }

}  // namespace
}  // namespace velmor::app
