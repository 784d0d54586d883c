// The first-run guide and the paste guide, loaded offscreen in both palettes
// and both picture languages. Every page is also saved as a PNG beside the
// test binary, for a look by eye.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "appearance/fake_appearance.h"
#include "config/app_global.h"
#include "ds/components/ds_sheet.h"
#include "ds/components/ds_toast.h"
#include "ds/design_system.h"
#include "ds/ds_theme.h"
#include "haptics/recording_haptics.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "main/root_controller.h"
#include "preferences/memory_preference_store.h"
#include "qt_wait.h"
#include "state/settings_provider.h"
#include "stepped_animations.h"
#include "strings/platform_strings.h"
#include "system_settings/system_settings.h"
#include "ui/onboarding/paste_guide.h"
#include "url_opener/url_opener.h"
#include "util/date_format_qml.h"
#include "util/system_settings_link.h"

namespace velmor::app {
namespace {

using platform::Appearance;
using platform::Haptics;
using velmor::testing::spin;
using velmor::testing::waitUntil;

using testing::findItem;

// Whether `item` lies fully inside the window and is shown.
bool insideWindow(QQuickItem* item) {
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const QRectF window(0, 0, item->window()->width(), item->window()->height());
  return item->isVisible() && window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
}

QString shotPath(const QString& name) { return QCoreApplication::applicationDirPath() + "/" + name + ".png"; }

class OnboardingViewTest : public ::testing::Test {
 protected:
  static LocalizedStrings& strings() {
    static LocalizedStrings* texts = [] {
      auto* t = new LocalizedStrings;
      registerQmlSingleton(t);
      return t;
    }();
    return *texts;
  }

  // The screen's locale, as the root view sets it.
  void useLocale(const QString& name) {
    strings().load(name);
    ProviderScope::current().get<DateFormat>().setLocale(name);
  }

  void SetUp() override {
    providers.scope().provide<platform::PreferenceStore>(&prefs);
    startDesignSystem();
    DSTheme::instance().install(&appearance);
    strings().load(QStringLiteral("en"));
  }
  void TearDown() override {
    engine.reset();
    strings().load(QStringLiteral("en"));
    DSTheme::instance().install(nullptr);
  }

  void useScheme(Appearance::Scheme scheme) {
    appearance.setScheme(scheme);
    // the theme cross-fades its palette
    ASSERT_TRUE(waitUntil([] { return !DSTheme::instance().property("animating").toBool(); }));
    spin(50);
  }

  QQuickWindow* load(const QByteArray& content, int width, int height) {
    engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*engine);
    registerDesignSystem(*engine);
    engine->loadData(
        "import QtQuick\nimport QtQuick.Controls.Basic\nimport Velmor.Onboarding\nimport Velmor.DesignSystem\n"
        "ApplicationWindow { width: " +
            QByteArray::number(width) + "; height: " + QByteArray::number(height) + "; visible: true\n" + content +
            "\n}",
        QUrl(QStringLiteral("qrc:/qt/qml/Velmor/test/GuideShot.qml")));
    if (engine->rootObjects().isEmpty()) return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  void tap(QQuickWindow* window, QQuickItem* item) {
    const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, c.toPoint());
  }

  // A value of the design system's palette or texts, as QML sees it.
  QVariant qml(QQuickItem* in, const QString& expression) {
    QQmlExpression e(qmlContext(in), in, expression);
    const QVariant v = e.evaluate();
    EXPECT_FALSE(e.hasError()) << e.error().toString().toStdString();
    return v;
  }

  ScopedProviderScope providers;
  platform::MemoryPreferenceStore prefs;
  platform::FakeAppearance appearance;
  platform::RecordingHaptics haptics;
  // Glides, flicks and sheets pass through the same frames however busy the
  // machine is.
  velmor::testing::SteppedAnimations animations;
  std::unique_ptr<QQmlApplicationEngine> engine;
};

// The guide page in a window, with handles on its parts.
struct Guide {
  QQuickWindow* window = nullptr;
  QQuickItem* page = nullptr;
  QQuickItem* pages = nullptr;
  QQuickItem* button = nullptr;
  QQuickItem* label = nullptr;
  QList<QQuickItem*> dots;

  int current() const { return page->property("currentPage").toInt(); }
  // The page the view shows, by its scroll position.
  double shownPage() const {
    return (pages->property("contentX").toDouble() - pages->property("originX").toDouble()) / pages->width();
  }
  QQuickItem* shownSlide() const { return pages->property("currentItem").value<QQuickItem*>(); }
};

class OnboardingPageTest : public OnboardingViewTest {
 protected:
  Guide open(int width = 390, int height = 844) {
    Guide g;
    g.window = load("OnboardingPage { anchors.fill: parent }", width, height);
    if (!g.window) {
      ADD_FAILURE() << "the guide did not load";
      return g;
    }
    g.page = findItem(g.window->contentItem(), "onboardingPage");
    g.pages = findItem(g.page, "onboardingPages");
    g.button = findItem(g.page, "onboardingButton");
    g.label = findItem(g.page, "onboardingButtonLabel");
    for (int i = 0; i < 4; ++i) g.dots << findItem(g.page, "onboardingDot" + QString::number(i));
    EXPECT_TRUE(g.page && g.pages && g.button && g.label && !g.dots.contains(nullptr));
    return g;
  }

  // A finger drag from right to left across the page view.
  void swipeLeft(const Guide& g) {
    const QPointF at = g.pages->mapToScene(QPointF(g.pages->width() * 0.8, g.pages->height() / 2));
    QTest::mousePress(g.window, Qt::LeftButton, {}, at.toPoint());
    for (int i = 1; i <= 10; ++i) {
      QTest::mouseMove(g.window, (at - QPointF(g.pages->width() * 0.06 * i, 0)).toPoint(), 16);
    }
    QTest::mouseRelease(g.window, Qt::LeftButton, {}, (at - QPointF(g.pages->width() * 0.6, 0)).toPoint(), 16);
  }

  bool settledOn(const Guide& g, int page) {
    return waitUntil([&] { return g.current() == page && std::abs(g.shownPage() - page) < 0.001; }, 30000);
  }
};

// Pages walked by dot taps and a swipe, in both palettes and both picture
// languages: the right picture loads on every page, the texts and the
// button follow the page, and nothing leaves the window even when it is short.
TEST_F(OnboardingPageTest, EveryPageShowsItsPictureTextsAndButton) {
  struct Case {
    const char* locale;
    Appearance::Scheme scheme;
    int height;
    const char* infix;  // of the picture names: "" for Chinese, "en_" otherwise
  };
  const Case cases[] = {
      {"en", Appearance::Scheme::Light, 844, "en_"},  {"en", Appearance::Scheme::Dark, 844, "en_"},
      {"zh_Hant", Appearance::Scheme::Dark, 844, ""}, {"zh", Appearance::Scheme::Light, 844, ""},
      {"ja", Appearance::Scheme::Light, 600, "en_"},  {"zh", Appearance::Scheme::Dark, 480, ""},
  };
  LocalizedStrings& s = strings();
  for (const Case& c : cases) {
    const bool dark = c.scheme == Appearance::Scheme::Dark;
    const QString name = QStringLiteral("onboarding_%1_%2_%3").arg(c.locale, dark ? "dark" : "light").arg(c.height);
    SCOPED_TRACE(name.toStdString());
    useScheme(c.scheme);
    useLocale(QString::fromLatin1(c.locale));
    const Guide g = open(390, c.height);
    ASSERT_TRUE(g.page && g.pages && g.button && g.label && !g.dots.contains(nullptr));
    const QColor accent = qml(g.page, "DSContext.ds.accent").value<QColor>();
    const QColor inkSecondary = qml(g.page, "DSContext.ds.inkSecondary").value<QColor>();
    ASSERT_NE(accent, inkSecondary);

    const QString titles[] = {s.onboarding_title_1(), s.onboarding_title_1(), s.onboarding_title_2(),
                              s.onboarding_title_3()};
    const QString bodies[] = {s.onboarding_body_1(), s.onboarding_body_1(), s.onboarding_body_2(),
                              s.onboarding_body_3()};
    QList<QImage> shots;
    for (int n = 0; n < 4; ++n) {
      SCOPED_TRACE("page " + std::to_string(n));
      if (n == 1) tap(g.window, g.dots[1]);
      if (n == 2) swipeLeft(g);
      if (n == 3) tap(g.window, g.dots[3]);
      ASSERT_TRUE(settledOn(g, n)) << "on page " << g.current() << " at " << g.shownPage();
      QQuickItem* slide = g.shownSlide();
      ASSERT_TRUE(slide);
      QQuickItem* title = findItem(slide, "slideTitle");
      QQuickItem* body = findItem(slide, "slideBody");
      QQuickItem* picture = findItem(slide, "guidePicture");
      ASSERT_TRUE(title && body && picture);
      EXPECT_EQ(title->property("text").toString(), titles[n]);
      EXPECT_EQ(body->property("text").toString(), bodies[n]);

      if (n > 0) {
        const QString expected =
            QStringLiteral("/images/guide%1_%2%3.svg").arg(n).arg(c.infix, dark ? "dark" : "light");
        EXPECT_TRUE(picture->property("source").toUrl().toString().endsWith(expected))
            << picture->property("source").toUrl().toString().toStdString();
        EXPECT_TRUE(waitUntil([&] { return picture->property("status").toInt() == 1; }))  // Image.Ready
            << "picture status " << picture->property("status").toInt();
        EXPECT_GE(picture->property("paintedHeight").toDouble(), 200.0);
        EXPECT_LE(picture->height(), 280.0);
        // picture, title and body stacked without overlap, inside the page view
        const QRectF pic = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
        const QRectF t = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
        EXPECT_LE(pic.bottom(), t.top());
        EXPECT_GE(pic.top(), g.pages->mapToScene(QPointF(0, 0)).y() - 0.5);
      } else {
        EXPECT_FALSE(picture->isVisible());
      }
      const QRectF b = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
      EXPECT_LE(b.bottom(), g.pages->mapToScene(QPointF(0, g.pages->height())).y() + 0.5);
      EXPECT_LE(b.bottom(), g.button->mapToScene(QPointF(0, 0)).y());
      EXPECT_TRUE(insideWindow(title) && insideWindow(body) && insideWindow(g.button) && insideWindow(g.dots[3]));

      // the one button: "Skip" until the last page, then the accent call to action
      const bool last = n == 3;
      EXPECT_EQ(g.label->property("text").toString(), last ? s.onboarding_cta_start() : s.common_skip());
      EXPECT_EQ(g.label->property("color").value<QColor>(), last ? accent : inkSecondary);
      EXPECT_EQ(g.label->property("font").value<QFont>().weight(), last ? QFont::DemiBold : QFont::Normal);
      EXPECT_EQ(g.button->property("semanticLabel").toString(), g.label->property("text").toString());

      const QImage shot = g.window->grabWindow();
      EXPECT_TRUE(shot.save(shotPath(name + "_p" + QString::number(n))));
      shots << shot;
    }
    // the four pages side by side, for one look
    QImage strip(shots[0].width() * 4 + 30, shots[0].height(), QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    QPainter painter(&strip);
    for (int n = 0; n < 4; ++n) painter.drawImage(n * (shots[0].width() + 10), 0, shots[n]);
    painter.end();
    EXPECT_TRUE(strip.save(shotPath(name)));
  }
}

// A tap on the fourth dot glides from the first page to the last in about
// 280 ms, passing the pages between; each page change is a selection haptic,
// a swipe's as well.
TEST_F(OnboardingPageTest, DotsAndSwipesChangePageWithASelectionEach) {
  const Guide g = open();
  ASSERT_TRUE(g.page);
  ASSERT_EQ(g.current(), 0);
  haptics.clear();
  QList<double> seen;
  const qint64 tapped = animations.now();
  tap(g.window, g.dots[3]);
  qint64 arrived = -1;
  while (animations.now() - tapped < 2000) {
    ASSERT_TRUE(animations.wait(animations.kFrameMs));
    seen << g.shownPage();
    if (arrived < 0 && std::abs(g.shownPage() - 3) < 0.001) arrived = animations.now() - tapped;
  }
  ASSERT_GE(arrived, 0) << "never reached the last page";
  EXPECT_GE(arrived, 150);
  EXPECT_LE(arrived, 1000);  // not the view's default glide, which takes seconds here
  EXPECT_EQ(g.current(), 3);
  EXPECT_EQ(g.pages->property("currentIndex").toInt(), 3);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0.2 && p < 2.8; }))
      << "jumped without gliding";
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>(3, Haptics::Kind::SelectionClick));
  EXPECT_EQ(g.label->property("text").toString(), strings().onboarding_cta_start());

  // back one page by a swipe to the right, then the last page again by a swipe
  haptics.clear();
  const QPointF at = g.pages->mapToScene(QPointF(g.pages->width() * 0.2, g.pages->height() / 2));
  QTest::mousePress(g.window, Qt::LeftButton, {}, at.toPoint());
  for (int i = 1; i <= 10; ++i)
    QTest::mouseMove(g.window, (at + QPointF(g.pages->width() * 0.06 * i, 0)).toPoint(), 16);
  QTest::mouseRelease(g.window, Qt::LeftButton, {}, (at + QPointF(g.pages->width() * 0.6, 0)).toPoint(), 16);
  ASSERT_TRUE(settledOn(g, 2));
  EXPECT_EQ(g.label->property("text").toString(), strings().common_skip());
  swipeLeft(g);
  ASSERT_TRUE(settledOn(g, 3));
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>(2, Haptics::Kind::SelectionClick));

  // a dot tap after a swipe still lands where it should
  tap(g.window, g.dots[1]);
  ASSERT_TRUE(settledOn(g, 1));
  EXPECT_EQ(g.pages->property("currentIndex").toInt(), 1);

  // a window made narrower or wider keeps its page, and that is no page change
  tap(g.window, g.dots[2]);
  ASSERT_TRUE(settledOn(g, 2));
  haptics.clear();
  for (const int width : {300, 700, 390}) {
    g.window->setWidth(width);
    spin(100);
    EXPECT_TRUE(settledOn(g, 2)) << "width " << width << ": page " << g.current() << " at " << g.shownPage();
  }
  EXPECT_TRUE(haptics.calls.empty());
}

// The button ends the guide from any page (it never pages on), once the
// preference is written; a failed write keeps the guide on screen.
TEST_F(OnboardingPageTest, TheButtonEndsTheGuideOnceThePreferenceIsWritten) {
  for (const int startPage : {0, 3}) {
    SCOPED_TRACE("from page " + std::to_string(startPage));
    // a start of its own: settings read afresh, the window gone before them
    ScopedProviderScope start;
    struct DropWindow {
      std::unique_ptr<QQmlApplicationEngine>& e;
      ~DropWindow() { e.reset(); }
    } dropWindow{engine};
    prefs.setBool(QStringLiteral("guide"), true);
    ASSERT_TRUE(settingsProvider().showOnboarding());
    const Guide g = open();
    ASSERT_TRUE(g.page);
    if (startPage) {
      tap(g.window, g.dots[startPage]);
      ASSERT_TRUE(settledOn(g, startPage));
    }
    QSignalSpy finished(g.page, SIGNAL(finished()));

    prefs.failWrites = true;
    haptics.clear();
    tap(g.window, g.button);
    spin(50);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(settingsProvider().showOnboarding());
    EXPECT_EQ(g.current(), startPage);
    EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::LightImpact});

    prefs.failWrites = false;
    tap(g.window, g.button);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(settingsProvider().showOnboarding());
    EXPECT_EQ(prefs.getBool(QStringLiteral("guide")), std::optional<bool>(false));
    EXPECT_EQ(g.current(), startPage);
  }
}

// The paste guide as a sheet: its texts, the marked choice, and "Open
// Settings" reaching the system settings while the sheet stays open.
TEST_F(OnboardingViewTest, PasteGuideOpensTheSystemSettingsAndStaysOpen) {
  platform::FakeUrlOpener opener;
  providers.scope().provide<platform::UrlOpener>(&opener);
  LocalizedStrings& s = strings();
  struct Case {
    Appearance::Scheme scheme;
    int height;
  };
  for (const Case c : {Case{Appearance::Scheme::Light, 844}, Case{Appearance::Scheme::Dark, 844},
                       Case{Appearance::Scheme::Light, 480}}) {
    const bool dark = c.scheme == Appearance::Scheme::Dark;
    const QString name = QStringLiteral("paste_guide_%1_%2").arg(dark ? "dark" : "light").arg(c.height);
    SCOPED_TRACE(name.toStdString());
    useScheme(c.scheme);
    opener.opened.clear();
    QQuickWindow* window = load("Item { objectName: \"host\"; anchors.fill: parent }", 390, c.height);
    ASSERT_TRUE(window);
    QQuickItem* host = findItem(window->contentItem(), "host");
    ASSERT_TRUE(host);
    QPointer<DSSheetRequest> request = PasteGuide::open(host);
    ASSERT_TRUE(request);
    QQuickItem* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = findItem(window->contentItem(), "pasteGuideSheet")); }));
    ASSERT_TRUE(animations.wait(400));  // the sheet slides in

    QStringList shown;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* i) {
      if (i->isVisible() && i->inherits("QQuickText")) shown << i->property("text").toString();
      for (QQuickItem* child : i->childItems()) collect(child);
    };
    collect(sheet);
    const QStringList expected = {s.paste_guide_title(),
                                  s.paste_guide_body(),
                                  "1",
                                  s.paste_guide_path(),
                                  s.paste_guide_row(),
                                  s.paste_guide_ask(),
                                  "2",
                                  s.paste_guide_row(),
                                  s.paste_guide_ask(),
                                  s.paste_guide_deny(),
                                  s.paste_guide_allow(),
                                  s.paste_guide_note(),
                                  s.paste_guide_open()};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(s.paste_guide_path(), QString::fromUtf8("Settings › velmor"));

    // the sheet within the window; what does not fit scrolls into view
    EXPECT_TRUE(insideWindow(sheet));
    QQuickItem* scroll = findItem(sheet, "pasteGuideScroll");
    ASSERT_TRUE(scroll);
    const double overflow = scroll->property("contentHeight").toDouble() - scroll->height();
    EXPECT_EQ(overflow > 0.5, c.height < 700) << "overflow " << overflow;
    EXPECT_TRUE(window->grabWindow().save(shotPath(name)));
    if (overflow > 0) {
      scroll->setProperty("contentY", overflow);
      spin(50);
      EXPECT_TRUE(window->grabWindow().save(shotPath(name + "_end")));
    }

    // no text cut short or outside the window, except where scrolled away
    QList<QQuickItem*> texts;
    std::function<void(QQuickItem*)> gather = [&](QQuickItem* i) {
      if (i->isVisible() && i->inherits("QQuickText")) texts << i;
      for (QQuickItem* child : i->childItems()) gather(child);
    };
    gather(sheet);
    for (QQuickItem* t : texts) {
      EXPECT_FALSE(t->property("truncated").toBool()) << t->property("text").toString().toStdString();
      if (overflow <= 0) {
        EXPECT_TRUE(insideWindow(t)) << t->property("text").toString().toStdString();
      }
    }

    QQuickItem* open = findItem(sheet, "pasteGuideOpen");
    ASSERT_TRUE(open);
    EXPECT_TRUE(insideWindow(open));
    haptics.clear();
    tap(window, open);
    spin(50);
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("app-settings:")});
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->isFinished());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(std::count(haptics.calls.begin(), haptics.calls.end(), Haptics::Kind::LightImpact) >= 1);

    // a failing opener is the opener's matter: the sheet carries on
    opener.error = QStringLiteral("no settings here");
    tap(window, open);
    spin(50);
    EXPECT_FALSE(request->isFinished());
    opener.error.reset();

    // a tap on the barrier closes it (Escape where the sheet fills the window)
    if (sheet->mapToScene(QPointF(0, 0)).y() > 20) {
      QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(195, 10));
    } else {
      QTest::keyClick(window, Qt::Key_Escape);
    }
    ASSERT_TRUE(waitUntil([&] { return !request || request->isFinished(); }));
  }
  providers.scope().provide<platform::UrlOpener>(nullptr);
}

// When the desktop has no settings to start, the tap on "Open Settings" says
// so in a toast, in the platform's language.
TEST_F(OnboardingViewTest, PasteGuideTellsWhenTheSettingsDoNotOpen) {
  platform::FakeSystemSettings settings;
  settings.opens = false;
  platform::DesktopUrlOpener opener(settings);
  providers.scope().provide<platform::UrlOpener>(&opener);
  for (const char* locale : {"en", "de"}) {
    SCOPED_TRACE(locale);
    platform::setPlatformLocale(locale);
    const QString expected = QString::fromUtf8(platformText(platform::PlatformText::settingsNotOpened));
    QQuickWindow* window = load("Item { objectName: \"host\"; anchors.fill: parent }\nDSToastHost {}", 390, 844);
    ASSERT_TRUE(window);
    QPointer<DSSheetRequest> request = PasteGuide::open(findItem(window->contentItem(), "host"));
    ASSERT_TRUE(request);
    QQuickItem* open = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (open = findItem(window->contentItem(), "pasteGuideOpen")); }));
    ASSERT_TRUE(animations.wait(400));  // the sheet slides in
    tap(window, open);
    EXPECT_EQ(settings.openCount, 1);
    std::function<bool(QQuickItem*)> shows = [&](QQuickItem* i) {
      if (i->isVisible() && i->inherits("QQuickText") && i->property("text").toString() == expected) return true;
      for (QQuickItem* child : i->childItems())
        if (shows(child)) return true;
      return false;
    };
    ASSERT_TRUE(waitUntil([&] { return shows(window->contentItem()); })) << expected.toStdString();
    EXPECT_FALSE(request->isFinished()) << "the guide stays open";
    DSToast::dismiss();
    settings.openCount = 0;
  }
  platform::setPlatformLocale("en");
  providers.scope().provide<platform::UrlOpener>(nullptr);
}

}  // namespace
}  // namespace velmor::app
