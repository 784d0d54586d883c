/*
 * Tests for the share-card feature: the text fitter that picks a font size and line cut for a card
 * box, the exporter that names temporary PNGs and sorts photo-library replies into statuses, the
 * composer controller that builds card maps and runs share and save, and offscreen rendering of
 * the page at export size. TestExporter replaces the capture and the clock, so file names are
 * fixed and a capture can be held open. ExportServices puts it, fake popups, folders, share sheet
 * and photo library into a provider scope. Composer tests seed a memo store, wait for the
 * active-memos provider through settle(), then read the controller's maps.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <QCoro/QCoroSignal>

#include <cmath>

#include "app_env.h"
#include "data/app_data.h"
#include "ds/components/ds_toast.h"
#include "fake_screen_popups.h"
#include "haptics/recording_haptics.h"
#include "kit/provider_scope.h"
#include "photo_library/fake_photo_library.h"
#include "qt_wait.h"
#include "share_sheet/fake_share_sheet.h"
#include "standard_dirs/standard_dirs.h"
#include "state/connect_provider.h"
#include "state/store_providers.h"
#include "task_wait.h"
#include "test_support.h"
#include "ui/share/share_composer_controller.h"
#include "ui/share/share_exporter.h"
#include "ui/share/share_text_fitter.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using platform::Haptics;
using velmor::testing::await;
using velmor::testing::waitUntil;

// ---- The auto-fitting text ---------------------------------------------------

TEST(ShareTextFitterTest, BisectsBetweenElevenAndTheMaximum) {
  // A short text fits at every try: 11 + (max − 11) × 127/128.
  auto shortFit = ShareTextFitter::fit("A short thought.", 280, 200, 11, 16);
  // With a maximum of 16 the gap is 5, so the expected size is 11 + 5 × 127/128, about 15.96.
  EXPECT_DOUBLE_EQ(shortFit.size, 11 + 5 * 127.0 / 128);
  // A text that needs no cut reports maxLines 0.
  EXPECT_EQ(shortFit.maxLines, 0);
  // Annotation rows lower the maximum to 15.
  EXPECT_DOUBLE_EQ(ShareTextFitter::fit("A short thought.", 280, 200, 11, 15).size, 11 + 4 * 127.0 / 128);

  // A very long dot on a 1:1 card ends at 11, cut with an ellipsis at the last
  // line that ends within half a point below the box.
  QString longText;
  // 200 repeats make the text far too long for any size, so the fit falls to the minimum and has
  // to cut.
  for (int i = 0; i < 200; ++i) longText += QStringLiteral("many words in a very long dot ");
  // 180 is a 1:1 card's text box in this test.
  const double boxHeight = 180;
  auto longFit = ShareTextFitter::fit(longText, 280, boxHeight, 11, 16);
  EXPECT_DOUBLE_EQ(longFit.size, 11);
  // At size 11 one line is 11 × 1.65 = 18.15 points high.
  const double line = 11 * 1.65;
  // floor((180 + 0.5) / 18.15) = floor(9.94) = 9 lines, so the half-point slack is not enough for
  // a tenth line here.
  EXPECT_EQ(longFit.maxLines, int(std::floor((boxHeight + 0.5) / line)));

  // The result always fits: size × factor × lines within the box.
  const QString medium = longText.left(240);
  // 240 characters is short enough to grow past the minimum but long enough to wrap.
  auto mediumFit = ShareTextFitter::fit(medium, 280, boxHeight, 11, 16);
  EXPECT_GT(mediumFit.size, 11);
  // The fitted size, multiplied by its own height factor and by the line count at that size, must
  // stay within the box.
  EXPECT_LE(ShareTextFitter::lineCount(medium, mediumFit.size, 280) * mediumFit.size *
                ShareTextFitter::heightFactor(mediumFit.size),
            boxHeight);

  // Every line feed starts a line, as on the card: 30 short lines in a box
  // of ten lines at the minimum size end after the tenth.
  QStringList items;
  for (int i = 1; i <= 30; ++i) items << QStringLiteral("Item %1").arg(i);
  const QString list = items.join(QLatin1Char('\n'));
  // At size 11 and width 280 each "Item n" fits on one line, so the 30 line feeds alone give 30
  // lines.
  EXPECT_EQ(ShareTextFitter::lineCount(list, 11, 280), 30);
  // The box is 10 × 18.15 + 0.2 = 181.7; floor((181.7 + 0.5) / 18.15) = floor(10.04) = 10, so the
  // list is cut after its tenth item.
  auto listFit = ShareTextFitter::fit(list, 280, 10 * line + 0.2, 11, 16);
  EXPECT_DOUBLE_EQ(listFit.size, 11);
  EXPECT_EQ(listFit.maxLines, 10);

  // Nothing to draw: no text or no box.
  EXPECT_TRUE(ShareTextFitter::fit("", 280, 200, 11, 16).empty);
  // A zero width or a zero height is treated like an empty text.
  EXPECT_TRUE(ShareTextFitter::fit("x", 0, 200, 11, 16).empty);
  EXPECT_TRUE(ShareTextFitter::fit("x", 280, 0, 11, 16).empty);
}

// ---- The exporter --------------------------------------------------------------

// An exporter on a fixed clock whose capture can be held open.
class TestExporter : public ShareExporter {
  Q_OBJECT

 public:
  // A default ProviderToken is enough to build the base exporter outside a provider.
  TestExporter() : ShareExporter(ProviderToken{}) {}
  // Counts every call, then waits for release() while hold is set. With realCapture it renders
  // through the base class; otherwise it returns png.
  QCoro::Task<QByteArray> capturePng(QPointer<QQuickItem> card, QSizeF size) override {
    ++captures;
    if (hold) {
      // The awaitable is made before suspending, so a release emitted afterwards resumes every
      // capture that is waiting.
      auto released = qCoro(this, &TestExporter::release);
      co_await std::move(released);
    }
    if (realCapture) {
      auto capturing = ShareExporter::capturePng(card, size);
      QByteArray png = co_await std::move(capturing);
      co_return png;
    }
    QByteArray bytes = png;  // a copy: GCC 12 moves from a member named in co_return
    co_return bytes;
  }

  // Read by the busy test to prove that repeated taps start no second capture.
  int captures = 0;
  bool hold = false;
  bool realCapture = false;
  // 48 bytes handed out as the captured image when realCapture is off; clearing it simulates a
  // capture that produced nothing.
  QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x');
  // File names use this value divided by 1000, giving the 1735689600000 seen in the expected
  // names.
  std::int64_t nowMicros = 1735689600000000;

 signals:
  void release();

 protected:
  // The lambda reads nowMicros at every call, so a test that changes the field changes the next
  // name without a new clock.
  Clock clock() const override {
    return [this] { return nowMicros; };
  }
};

// Members are built in order: dir must exist before dirs reads its path, and both folders point at
// the same temporary directory.
struct ExportServices {
  velmor::testing::TempDir dir;
  platform::FakeStandardDirs dirs{QString::fromStdString(dir.path()), QString::fromStdString(dir.path())};
  platform::FakeShareSheet sheet;
  platform::FakePhotoLibrary photos;
  // References to objects owned by the provider scope, which must outlive this struct.
  TestExporter& exporter;
  testing::FakeScreenPopups& popups;

  // The scope keeps only pointers to dirs and photos, so replacing dirs later (as the gallery test
  // does) changes what the exporter sees.
  explicit ExportServices(ProviderScope& scope)
      : exporter(scope.put<ShareExporter>(std::make_unique<TestExporter>())),
        popups(scope.put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>())) {
    scope.provide<platform::StandardDirs>(&dirs);
    scope.provide<platform::PhotoLibrary>(&photos);
    // Shares opened through the fake popups are recorded on this sheet.
    popups.shareSheetGiven = &sheet;
  }
};

TEST(ShareExporterTest, NamesAndClassification) {
  ScopedProviderScope providers;
  ExportServices services(providers.scope());
  TestExporter& exporter = services.exporter;

  // The name is prefix, underscore, the clock in milliseconds and ".png", written in the fake
  // temporary folder.
  const QString path = exporter.writeTempPng("png", "velmor_white");
  EXPECT_EQ(QFileInfo(path).fileName(), "velmor_white_1735689600000.png");
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(QString::fromStdString(services.dir.path())).absolutePath());

  struct Case {
    const char* what;
    platform::PhotoSaveReply reply;
    std::optional<platform::PlatformCallError> error;
    SaveGalleryStatus status;
    std::optional<QString> message;
  };
  using platform::PlatformCallError;
  // A refusal with any non-empty message counts as a permission refusal and an empty one as a
  // plain failure; a call error is a permission refusal only when its text holds an access keyword
  // in any case. The message passes through unchanged, with a call error shown as code, space,
  // text.
  const Case cases[] = {
      {"saved", {true, {}}, std::nullopt, SaveGalleryStatus::success, std::nullopt},
      {"refused with the library's access error",
       {false, "PHPhotosErrorDomain error 3311"},
       std::nullopt,
       SaveGalleryStatus::permissionDenied,
       "PHPhotosErrorDomain error 3311"},
      {"refused with any message", {false, "nope"}, std::nullopt, SaveGalleryStatus::permissionDenied, "nope"},
      {"refused without a message", {false, ""}, std::nullopt, SaveGalleryStatus::failed, ""},
      {"no permission",
       {},
       PlatformCallError("EACCES", "Permission denied"),
       SaveGalleryStatus::permissionDenied,
       "EACCES Permission denied"},
      {"keywords in any case",
       {},
       PlatformCallError("X", "ACCESS Refused"),
       SaveGalleryStatus::permissionDenied,
       "X ACCESS Refused"},
      {"disk full",
       {},
       PlatformCallError("ENOSPC", "No space left on device"),
       SaveGalleryStatus::failed,
       "ENOSPC No space left on device"},
      {"read-only folder",
       {},
       PlatformCallError("EROFS", "Read-only file system"),
       SaveGalleryStatus::failed,
       "EROFS Read-only file system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services.photos.reply = c.reply;
    services.photos.error = c.error;
    // One millisecond forward per case gives each save its own file name.
    exporter.nowMicros += 1000;
    const SaveGalleryResult result = await(exporter.saveToGallery("png", "velmor_dark"));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.message);
    // Saved under the prefix and the clock read again, without extension.
    EXPECT_EQ(services.photos.calls.back().name, "velmor_dark_" + QString::number(exporter.nowMicros / 1000));
    EXPECT_TRUE(QFile::exists(services.photos.calls.back().path));
  }

  // A temporary file that cannot be written is a failure with its text.
  services.dirs = platform::FakeStandardDirs("/nonexistent", "/nonexistent/tmp");
  const SaveGalleryResult result = await(exporter.saveToGallery("png", "velmor_dark"));
  EXPECT_EQ(result.status, SaveGalleryStatus::failed);
  // The message carries the system's own text for the failed write.
  EXPECT_TRUE(result.message && result.message->contains("No such file"));

  // The keyword test ignores case.
  EXPECT_TRUE(ShareExporter::looksLikePermissionError("Not AUTHORIZED"));
  EXPECT_FALSE(ShareExporter::looksLikePermissionError("EIO Input/output error"));
}

// ---- The composer ----------------------------------------------------------------

class ShareComposerTest : public ::testing::Test {
 protected:
  // Opens the fixture's store, which the provider scope reads.
  MemoStore& store() { return data.open(); }

  // Waits until the active-memos provider lists as many memos as the store holds, then drains
  // events so controllers see the same list.
  void settle() {
    auto& active = providers.scope().get<ActiveMemosProvider>();
    const auto expected = AppData::store().listActive().size();
    ASSERT_TRUE(waitUntil([&] { return active.hasValue() && active.value().size() == expected; }));
    QCoreApplication::processEvents();
  }

  QString toast() const { return DSToastState::instance().message(); }

  // With a registered host, toasts are stored and toast() can read them.
  void SetUp() override { DSToastState::instance().registerHost(&toastHost); }
  void TearDown() override {
    // Dismissing first keeps one test's toast out of the next.
    DSToastState::instance().dismiss();
    DSToastState::instance().unregisterHost(&toastHost);
  }

  // Declared before providers and services, so the data exists when they are built and is
  // destroyed after them.
  testing::AppDataEnv data;
  ScopedProviderScope providers;
  ExportServices services{providers.scope()};
  platform::RecordingHaptics haptics;
  QObject toastHost;
};

TEST_F(ShareComposerTest, AnnotationThreadOnAndOff) {
  MemoStore& s = store();
  const Memo root = s.add("The root #idea", "app");
  // Three days between each step: the root, then three annotations.
  data.clock.advanceSeconds(86400 * 3);
  s.annotate(root.id(), "first note");
  data.clock.advanceSeconds(86400 * 3);
  s.annotate(root.id(), "second note");
  data.clock.advanceSeconds(86400 * 3);
  // The composer is opened on the newest annotation, not on the root.
  const Memo last = s.annotate(root.id(), "third note");
  settle();

  ShareComposerController composer;
  composer.setMemoId(QString::fromStdString(last.id()));
  QCoreApplication::processEvents();
  // Availability arrives asynchronously once the thread is loaded.
  ASSERT_TRUE(waitUntil([&] { return composer.annotationsAvailable(); }));
  EXPECT_EQ(composer.memoCard().value("body").toString(), "third note");
  EXPECT_TRUE(composer.memoCard().value("annotationRows").toList().isEmpty());
  // Without annotation rows the body may reach 16 points.
  EXPECT_EQ(composer.memoCard().value("maxFontSize").toInt(), 16);

  // With the thread on, the body is the root with its tag taken out of the text into tags,
  // followed by only the two newest annotations; "first note" is left out.
  composer.toggleAnnotations();
  const QVariantMap card = composer.memoCard();
  EXPECT_EQ(card.value("body").toString(), "The root");
  EXPECT_EQ(card.value("tags").toStringList(), QStringList{"idea"});
  const QVariantList rows = card.value("annotationRows").toList();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].toMap().value("text").toString(), "second note");
  EXPECT_EQ(rows[1].toMap().value("text").toString(), "third note");
  // The label shows elapsed time as words.
  EXPECT_EQ(rows[1].toMap().value("label").toString(), "1 week later");
  // The default ratio is 4:5, which allows two lines per row.
  EXPECT_EQ(rows[0].toMap().value("lines").toInt(), 2);  // 4:5
  // Annotation rows lower the body's maximum to 15, as the fitter test expects.
  EXPECT_EQ(card.value("maxFontSize").toInt(), 15);

  // Ratio indices are 0 for 9:16, 1 for 4:5 and 2 for 1:1, matching the export sizes in the render
  // test.
  composer.selectRatio(2);  // 1:1 with two rows: one line each
  EXPECT_EQ(composer.memoCard().value("annotationRows").toList()[0].toMap().value("lines").toInt(), 1);
  composer.selectRatio(0);  // 9:16: three lines
  EXPECT_EQ(composer.memoCard().value("annotationRows").toList()[0].toMap().value("lines").toInt(), 3);

  // Toggling again returns to the single note.
  composer.toggleAnnotations();
  EXPECT_EQ(composer.memoCard().value("body").toString(), "third note");

  // The root in the trash: no annotations, whatever the switch says.
  s.moveToTrash(root.id());
  settle();
  // Trashing the root removes the thread from view once the providers update.
  ASSERT_TRUE(waitUntil([&] { return !composer.annotationsAvailable(); }));
  // The switch still flips, but the card stays on the single note.
  composer.toggleAnnotations();
  EXPECT_EQ(composer.memoCard().value("body").toString(), "third note");
  EXPECT_TRUE(composer.memoCard().value("annotationRows").toList().isEmpty());
}

TEST_F(ShareComposerTest, OptionsTitleAndFilePrefixes) {
  // The body shows tags removed, runs of spaces collapsed to one and three line feeds reduced to
  // two.
  const Memo memo = store().add("Idea #Work\n\n\n#work a   b", "app");
  settle();
  ShareComposerController composer;
  composer.setMemoId(QString::fromStdString(memo.id()));
  EXPECT_EQ(composer.title(), "Share Card");
  EXPECT_EQ(composer.filePrefix(), "velmor_white");
  EXPECT_EQ(composer.memoCard().value("body").toString(), "Idea\n\na b");
  EXPECT_FALSE(composer.memoCard().value("date").toString().isEmpty());
  // 450 is the default 4:5 card height.
  EXPECT_EQ(composer.cardHeight(), 450);

  // Template indices follow the render test's names: white, dark, blue, brand, grey; 3 is brand.
  composer.selectTemplate(3);
  EXPECT_EQ(composer.filePrefix(), "velmor_brand");
  // With tags off, the text is shown exactly as written, tags and spacing included.
  composer.toggleTags();
  EXPECT_EQ(composer.memoCard().value("body").toString(), "Idea #Work\n\n\n#work a   b");
  EXPECT_TRUE(composer.memoCard().value("tags").toStringList().isEmpty());
  composer.toggleDate();
  EXPECT_TRUE(composer.memoCard().value("date").toString().isEmpty());
  // Choosing a template gives a selection click; each toggle gives a light impact.
  EXPECT_EQ(haptics.calls, (std::vector<Haptics::Kind>{Haptics::Kind::SelectionClick, Haptics::Kind::LightImpact,
                                                       Haptics::Kind::LightImpact}));
}

TEST_F(ShareComposerTest, BusyStateIgnoresTapsAndLeavingShowsNothing) {
  const Memo memo = store().add("A dot", "app");
  settle();
  // Every capture now waits until release() is emitted.
  services.exporter.hold = true;
  {
    ShareComposerController composer;
    composer.setMemoId(QString::fromStdString(memo.id()));
    composer.share(nullptr, nullptr);
    // busy turns on at once, before the capture ends.
    EXPECT_TRUE(composer.busy());
    composer.share(nullptr, nullptr);
    composer.save(nullptr);
    // The second share and the save, made while busy, start no capture.
    EXPECT_EQ(services.exporter.captures, 1);
    emit services.exporter.release();
    ASSERT_TRUE(waitUntil([&] { return !composer.busy(); }));
    ASSERT_EQ(services.sheet.requests.size(), 1u);
    // Both folders are the same temporary directory, so the shared file carries the fixed clock's
    // name.
    EXPECT_EQ(QFileInfo(services.sheet.requests[0].path).fileName(), "velmor_white_1735689600000.png");
    EXPECT_EQ(services.sheet.requests[0].mimeType, "image/png");
  }
  // Leaving while the capture runs: no toast, no sheet.
  DSToastState::instance().dismiss();
  services.sheet.requests.clear();
  {
    // The next two controllers are destroyed while their captures still wait on release().
    auto composer = std::make_unique<ShareComposerController>();
    composer->setMemoId(QString::fromStdString(memo.id()));
    composer->share(nullptr, nullptr);
    composer.reset();
  }
  {
    auto composer = std::make_unique<ShareComposerController>();
    composer->setMemoId(QString::fromStdString(memo.id()));
    composer->save(nullptr);
    composer.reset();
  }
  // One emit resumes both waiting captures, after their controllers are gone; nothing may reach
  // the sheet, the photo library or the toast.
  emit services.exporter.release();
  QCoreApplication::processEvents();
  EXPECT_TRUE(services.sheet.requests.empty());
  EXPECT_TRUE(services.photos.calls.empty());
  EXPECT_TRUE(toast().isEmpty());
}

TEST_F(ShareComposerTest, PermissionGuideOnlyForAPermissionRefusal) {
  const Memo memo = store().add("A dot", "app");
  settle();
  services.popups.closeSheets = true;
  using platform::PlatformCallError;
  struct Case {
    const char* what;
    platform::PhotoSaveReply reply;
    std::optional<PlatformCallError> error;
    int guides;
    QString toast;
  };
  const Case cases[] = {
      {"saved", {true, {}}, std::nullopt, 0, "Saved to Photos"},
      {"permission refused", {}, PlatformCallError("EACCES", "Permission denied"), 1, ""},
      {"disk full", {}, PlatformCallError("ENOSPC", "No space left on device"), 0, "Could not save image"},
      {"read-only folder", {}, PlatformCallError("EROFS", "Read-only file system"), 0, "Could not save image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no toast and no recorded sheets, so counts and texts belong to that
    // case alone.
    DSToastState::instance().dismiss();
    services.popups.sheets.clear();
    services.photos.reply = c.reply;
    services.photos.error = c.error;
    ShareComposerController composer;
    composer.setMemoId(QString::fromStdString(memo.id()));
    await(composer.handleSaveToGallery(nullptr));
    // Only the permission refusal opens the guide sheet, once, and it shows no toast.
    EXPECT_EQ(services.popups.sheets, std::vector<QString>(static_cast<std::size_t>(c.guides), kSharePermissionSheet));
    EXPECT_EQ(toast(), c.toast);
    // busy is cleared after every outcome, the refusal included.
    EXPECT_FALSE(composer.busy());
  }
  // Nothing captured: the failure toast, nothing saved.
  DSToastState::instance().dismiss();
  // An empty capture is a failure before anything reaches the photo library.
  services.exporter.png.clear();
  // No memo is set on this controller.
  ShareComposerController composer;
  await(composer.handleSaveToGallery(nullptr));
  EXPECT_EQ(toast(), "Could not save image");
}

TEST_F(ShareComposerTest, DataCardsCorrectTheYearAndKeepTheirPalette) {
  // The fixture's clock stands in 2024; dots in 2022 and 2024.
  Clock clock = data.clock.clock();
  // The controller reads this clock from the scope to learn the current year.
  providers.scope().provide<Clock>(&clock);
  MemoStore& s = store();
  // 500 days back is in 2022; stepping forward again returns to 2024 for three more dots.
  data.clock.advanceSeconds(-86400LL * 500);
  s.add("old #trip", "app");
  data.clock.advanceSeconds(86400LL * 500);
  for (int i = 0; i < 3; ++i) s.add("new #work", "app");
  settle();

  // A year without dots and not among the years: the newest year, in the
  // title and the file name.
  ShareComposerController heatmap;
  heatmap.setKindName("heatmap");
  // 2019 has no dots, so the selection is corrected to the newest year with dots.
  heatmap.setYear(2019);
  // Years with dots, newest first.
  EXPECT_EQ(heatmap.years(), (QVariantList{2024, 2022}));
  EXPECT_EQ(heatmap.selectedYear(), 2024);
  EXPECT_EQ(heatmap.title(), "My 2024 Dots");
  EXPECT_EQ(heatmap.filePrefix(), "velmor_heatmap_2024");
  // Counts come back as text.
  EXPECT_EQ(heatmap.dataCard().value("totalDots").toString(), "3");
  EXPECT_EQ(heatmap.dataCard().value("weeks").toList().size(), 26);

  heatmap.selectYear(2022);
  EXPECT_EQ(heatmap.filePrefix(), "velmor_heatmap_2022");
  EXPECT_EQ(heatmap.dataCard().value("totalDots").toString(), "1");

  // The palette follows the option, not the app's appearance.
  EXPECT_EQ(heatmap.dataCard().value("surface").value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
  heatmap.setDarkDataCard(true);
  EXPECT_EQ(heatmap.dataCard().value("surface").value<QColor>(), QColor(0x19, 0x1B, 0x1F));

  ShareComposerController review;
  review.setKindName("yearReview");
  review.setYear(2024);
  EXPECT_EQ(review.filePrefix(), "velmor_year_2024");
  // The most used tag of 2024; "trip" only occurs in 2022.
  EXPECT_EQ(review.dataCard().value("tags").toStringList(), QStringList{"work"});
  review.selectRatio(2);
  EXPECT_TRUE(review.dataCard().value("quote").toString().isEmpty()) << "no quote on 1:1";
  EXPECT_EQ(review.title(), "Year in Review");
  // 2023 has no dots, so the choice falls back to 2024 and the prefix with it.
  review.selectYear(2023);  // not among the years: corrected
  EXPECT_EQ(review.selectedYear(), 2024);
  EXPECT_EQ(review.filePrefix(), "velmor_year_2024");
}

// ---- The page and its images, offscreen --------------------------------------------

class ShareCardRenderTest : public testing::ViewsQmlTest {};

TEST_F(ShareCardRenderTest, ExportsEachRatioAt1080WideAndSavesTheCardsForALook) {
  // The data and providers are local here because the QML fixture owns the window.
  testing::AppDataEnv data;
  // The data opens in this scope, which the page reads.
  ScopedProviderScope providers;
  MemoStore& s = data.open();
  const Memo root = s.add(
      "Most ideas arrive half-formed. Write them down anyway; the other half shows up "
      "when you read them again a month later. #writing #habits",
      "app");
  data.clock.advanceSeconds(86400 * 40);
  s.annotate(root.id(), "Still true: the second half arrived in the shower.");
  // Services are added after the store is filled; realCapture renders the real item.
  ExportServices services(providers.scope());
  services.exporter.realCapture = true;
  auto& active = providers.scope().get<ActiveMemosProvider>();
  // Two memos: the root and its annotation.
  ASSERT_TRUE(waitUntil([&] { return active.hasValue() && active.value().size() == 2; }));

  // A small window: the preview is scaled down, the export is not.
  ASSERT_TRUE(
      load("ShareComposerPage { anchors.fill: parent; memoId: \"" + QByteArray::fromStdString(root.id()) + "\" }", 390,
           700));
  auto* page = find<QQuickItem>("shareComposerPage");
  ASSERT_TRUE(page);
  auto* controller = page->findChild<ShareComposerController*>();
  ASSERT_TRUE(controller);
  QQuickItem* card = findItem("memoShareCard");
  ASSERT_TRUE(card);

  // Images go to the folder named by the environment variable or else to a folder under the system
  // temp directory, so they can be looked at after the run.
  const QString shots = qEnvironmentVariable("VELMOR_SCREENSHOT_DIR", QDir::temp().filePath("velmor-share-cards"));
  QDir().mkpath(shots);
  const QSize expected[] = {{1080, 1920}, {1080, 1350}, {1080, 1080}};
  // Whatever the window size, each ratio exports at 1080 wide: 9:16, 4:5 and 1:1.
  for (int ratio = 0; ratio < 3; ++ratio) {
    controller->selectRatio(ratio);
    const QByteArray png =
        await(services.exporter.capturePng(card, QSizeF(controller->cardWidth(), controller->cardHeight())));
    EXPECT_EQ(ShareExporter::pngSize(png), expected[ratio]) << "ratio " << ratio;
  }
  // The templates are captured with the annotation thread on, at 1:1, the ratio left by the loop
  // above.
  controller->toggleAnnotations();
  const char* names[] = {"white", "dark", "blue", "brand", "grey"};
  for (int t = 0; t < 5; ++t) {
    controller->selectTemplate(t);
    const QByteArray png =
        await(services.exporter.capturePng(card, QSizeF(controller->cardWidth(), controller->cardHeight())));
    ASSERT_EQ(ShareExporter::pngSize(png), QSize(1080, 1080));
    QFile out(QDir(shots).filePath(QStringLiteral("memo_card_%1.png").arg(names[t])));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(png);
  }
  // The data cards, light and dark, for a look.
  for (const char* kind : {"heatmap", "yearReview"}) {
    // Loading again replaces the memo page with a data card page for 2024.
    ASSERT_TRUE(
        load("ShareComposerPage { anchors.fill: parent; kind: \"" + QByteArray(kind) + "\"; year: 2024 }", 390, 700));
    auto* dataPage = find<QQuickItem>("shareComposerPage");
    auto* data = dataPage->findChild<ShareComposerController*>();
    ASSERT_TRUE(data);
    for (const bool dark : {false, true}) {
      data->setDarkDataCard(dark);
      // Light at 4:5, dark at 9:16, so both a palette and a ratio change are checked.
      data->selectRatio(dark ? 0 : 1);
      QQuickItem* dataCard = findItem(QString(kind) + "ShareCard");
      ASSERT_TRUE(dataCard);
      const QByteArray png =
          await(services.exporter.capturePng(dataCard, QSizeF(data->cardWidth(), data->cardHeight())));
      ASSERT_EQ(ShareExporter::pngSize(png).width(), 1080);
      QFile out(QDir(shots).filePath(QStringLiteral("%1_%2.png").arg(kind, dark ? "dark" : "light")));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(png);
    }
  }

  // A card outside any window captures nothing.
  QQuickItem loose;
  // An item with no window has nothing to render, and the capture returns empty.
  EXPECT_TRUE(await(services.exporter.capturePng(&loose, QSizeF(360, 450))).isEmpty());
}

}  // namespace
}  // namespace velmor::app

#include "share_composer_test.moc"
