// Every screen, sheet, menu, dialog and toast of the running app keeps its
// texts inside their boxes and apart from each other, in every language of
// the catalogue at the phone's 390 px and on a wide window, on long data:
// long tags, long dots and threads, cloud backups, dots in the trash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app_start_fixture.h"
#include "data/app_data.h"
#include "document_picker/fake_document_picker.h"
#include "item_search.h"
#include "main/app_main.h"
#include "qt_wait.h"
#include "share_sheet/fake_share_sheet.h"
#include "text_fit.h"
#include "ui/navigation/navigator.h"

namespace velmor::app {
namespace {

using testing::findItem;
using velmor::testing::waitUntil;

constexpr char kLongTag[] = "#internationalisierungsprojekt";
const std::string kRootText =
    "Internationalisierungsprojekt: Übersetzungen prüfen, Terminologie abstimmen und die Rückmeldungen der "
    "Prüferinnen einarbeiten, bevor die Veröffentlichung im Frühjahr ansteht. #internationalisierungsprojekt "
    "#verantwortlichkeitsbereich";
const std::string kNotes[] = {
    "Glossar mit 1,234,567 Einträgen abgeglichen; die Hälfte der Begriffe braucht noch eine zweite Meinung.",
    "Rückfrage an das Lektorat: Anführungszeichen „so“ oder »so«? #internationalisierungsprojekt",
};
const std::string kRelated[] = {
    "Besprechung zur Terminologie am Donnerstag vorbereiten #internationalisierungsprojekt #besprechungsvorbereitung",
    "Zeichensätze für Kyrillisch und Japanisch prüfen #internationalisierungsprojekt",
};
const std::string kTrashed[] = {
    "Entwurf der Ankündigung, verworfen: zu lang und zu förmlich #öffentlichkeitsarbeit",
    "Alte Aufgabenliste Verantwortlichkeitsbereichsübersicht 2025",
};

struct FitRun {
  const char* locale;  // the catalogue's name
  const char* system;  // the system's preferred locale that resolves to it
  int width;
};

void PrintTo(const FitRun& run, std::ostream* os) { *os << run.locale << " at " << run.width << " px"; }

std::string runName(const ::testing::TestParamInfo<FitRun>& info) {
  return std::string(info.param.locale) + "_" + std::to_string(info.param.width);
}

class ScreensFitTest : public testing::AppStartTest, public ::testing::WithParamInterface<FitRun> {
 protected:
  void SetUp() override {
    AppStartTest::SetUp();
    providers.scope().provide<platform::DocumentPicker>(&picker);
    providers.scope().provide<platform::ShareSheet>(&sheet);
    const QString system = QString::fromLatin1(GetParam().system);
    host.systemLanguage = system.section('-', 0, 0);
    host.preferredLocales = {system};
    // Two backups in the cloud folder, for the backup screen's list.
    cloud = dir.path() + "/cloud";
    QDir().mkpath(cloud);
    for (const char* name : {"1765800000000_3_v2.db", "1734200000000_3_v2.db"}) {
      QFile file(cloud + "/" + name);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("VELMOR_CLOUD_DIR", cloud.toUtf8());
  }
  void TearDown() override { qunsetenv("VELMOR_CLOUD_DIR"); }

  // The app started on the data above, its window as wide as the run asks.
  QQuickWindow* start() {
    createReturningUser(2);
    if (appMain(host) != 0) return nullptr;
    window = qobject_cast<QQuickWindow*>(currentWindow());
    if (!window || !waitUntil([&] { return findItem(window->contentItem(), "homePage") != nullptr; })) return nullptr;
    window->resize(GetParam().width, 1300);
    MemoStore& store = AppData::store();
    root = store.add(kRootText, "app").id();
    for (const auto& text : kNotes) store.annotate(root, text);
    for (const auto& text : kRelated) store.add(text, "app");
    store.setPinned(root, true);
    for (const auto& text : kTrashed) store.moveToTrash(store.add(text, "app").id());
    return settles() ? window : nullptr;
  }

  bool settles() {
    auto* stack = findItem(window->contentItem(), "navigator");
    const bool idle = stack && waitUntil([&] { return !stack->property("busy").toBool(); });
    animations.wait(450);  // entrances, cascades and fades
    return idle;
  }

  QQuickItem* shown(const QString& name) {
    QQuickItem* item = nullptr;
    waitUntil([&] {
      item = findItem(window->contentItem(), name);
      qreal opacity = 1;
      for (QQuickItem* up = item; up; up = up->parentItem()) opacity *= up->opacity();
      return item && item->isVisible() && opacity > 0.99;
    });
    return item;
  }

  void tap(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window, button, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  }

  void back() {
    window->requestActivate();
    QTest::keyClick(window, Qt::Key_Escape);
  }

  // Checks what is on screen (or under `part`) and saves a picture of it.
  void check(const QString& screen, QQuickItem* part = nullptr) {
    SCOPED_TRACE(screen.toStdString());
    const FitRun& run = GetParam();
    velmor::testing::TextFitRules rules;
    rules.screen = run.width > 600 ? screen + "-" + QString::number(run.width) : screen;
    rules.locale = QString::fromLatin1(run.locale);
    rules.under = part;
    rules.mayElide = {QString::fromStdString(kRootText).left(30), QString::fromLatin1(kLongTag)};
    for (const auto* list : {&kNotes, &kRelated, &kTrashed}) {
      for (const auto& text : *list) rules.mayElide << QString::fromStdString(text).left(30);
    }
    rules.mayElide << "#verantwortlichkeitsbereich"
                   << "#besprechungsvorbereitung"
                   << "#öffentlichkeitsarbeit";
    const auto fit = velmor::testing::checkTextsFit(window, rules);
    EXPECT_THAT(fit.faults, ::testing::IsEmpty());
    EXPECT_GT(fit.checked, 0) << "texts were looked at";
    velmor::testing::saveScreenshot(window, "fit_" + screen + "_" + rules.locale + "_" + QString::number(run.width));
  }

  // Pushes a screen as the app does, checks it, and leaves it again.
  void visit(const PageRoute& route, const QString& page, const QString& screen,
             const std::function<void()>& more = {}) {
    SCOPED_TRACE(page.toStdString());
    ASSERT_NE(Navigator::instance().push(route), nullptr);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), page) != nullptr; }));
    ASSERT_TRUE(settles());
    check(screen);
    if (more) more();
    back();
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), page) == nullptr; }));
    ASSERT_TRUE(settles());
  }

  // Taps `control`, checks the part `part` that it opens, and closes it by Escape.
  void openAndCheck(const QString& control, const QString& part, const QString& screen,
                    Qt::MouseButton button = Qt::LeftButton) {
    SCOPED_TRACE(part.toStdString());
    QQuickItem* item = shown(control);
    ASSERT_NE(item, nullptr) << control.toStdString();
    tap(item, button);
    QQuickItem* opened = shown(part);
    ASSERT_NE(opened, nullptr) << part.toStdString();
    animations.wait(400);
    check(screen, opened);
    back();
    ASSERT_TRUE(waitUntil([&] {
      QQuickItem* gone = findItem(window->contentItem(), part);
      return !gone || !gone->isVisible();
    }));
    animations.wait(300);
  }

  QString cloud;
  platform::FakeDocumentPicker picker;
  platform::FakeShareSheet sheet;
  QQuickWindow* window = nullptr;
  std::string root;
};

// The dot's screen with its thread and related dots, its composer, More sheet
// and context menu; search browsing, with results and with none.
TEST_P(ScreensFitTest, DetailAndSearch) {
  ASSERT_TRUE(start());
  const QString id = QString::fromStdString(root);
  visit(routes::noteDetail(id), "noteDetailPage", "detail", [&] {
    openAndCheck("annotateButton", "detailComposer", "detail-composer");
    openAndCheck("detailMore", "detailMoreSheet", "detail-more");
    openAndCheck("detailRootCard", "contextMenuPanel", "detail-menu", Qt::RightButton);
  });
  visit(routes::search(), "searchPage", "search-browse");
  visit(routes::search(kLongTag), "searchPage", "search-results");
  visit(routes::search("qqqzzzxxx"), "searchPage", "search-empty");
}

// Trash with its confirm dialog and a toast, the insights screen and its day
// sheet, and the share composer with each of its three cards.
TEST_P(ScreensFitTest, TrashInsightsAndShare) {
  ASSERT_TRUE(start());
  visit(routes::trash(), "trashPage", "trash", [&] {
    openAndCheck("trashEmptyAll", "confirmDialogConfirm", "trash-confirm");
    QQuickItem* restore = shown("trashRestore");
    ASSERT_NE(restore, nullptr);
    tap(restore);
    QQuickItem* toast = shown("dsToastContent");
    ASSERT_NE(toast, nullptr);
    check("toast", toast);
  });
  visit(routes::insights(), "insightsPage", "insights", [&] {
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    openAndCheck("heatCell_" + today, "insightsDaySheet", "insights-day");
  });
  const int year = QDate::currentDate().year();
  visit(routes::shareComposer(QString::fromStdString(root)), "shareComposerPage", "share-memo");
  visit(routes::shareDataCard("heatmap", year), "shareComposerPage", "share-heatmap");
  visit(routes::shareDataCard("yearReview", year), "shareComposerPage", "share-year");
}

// Backup and restore with the cloud's list, import and export, local snapshots.
TEST_P(ScreensFitTest, DataScreens) {
  ASSERT_TRUE(start());
  visit(routes::backupRestore(), "backupRestorePage", "backup", [&] {
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "backupRow") != nullptr; }));
    animations.wait(300);
    check("backup");
  });
  visit(routes::importExport(), "importExportPage", "import-export");
  visit(routes::localSnapshots(), "localSnapshotsPage", "snapshots");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ScreensFitTest,
    ::testing::Values(FitRun{"de", "de-DE", 390}, FitRun{"es", "es-ES", 390}, FitRun{"fr", "fr-FR", 390},
                      FitRun{"it", "it-IT", 390}, FitRun{"nl", "nl-NL", 390}, FitRun{"pl", "pl-PL", 390},
                      FitRun{"pt_BR", "pt-BR", 390}, FitRun{"ru", "ru-RU", 390}, FitRun{"tr", "tr-TR", 390},
                      FitRun{"ja", "ja-JP", 390}, FitRun{"ko", "ko-KR", 390}, FitRun{"zh", "zh-Hans-CN", 390},
                      FitRun{"zh_Hant", "zh-Hant-TW", 390}, FitRun{"en", "en-US", 390}, FitRun{"en", "en-US", 1200}),
    runName);

}  // namespace
}  // namespace velmor::app
