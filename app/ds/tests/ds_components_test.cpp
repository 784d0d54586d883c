/*
 * Tests of the design-system components in QML. Each test loads a snippet into an offscreen window
 * through DSQmlTest, drives it with QTest mouse and key events, and then checks properties, the
 * accessibility interface, the haptics recorded and pixels of grabbed frames. Toast, sheet and
 * theme tests go through their C++ entry points too (DSToast::show, DSSheetRequest, DSTheme), so
 * the state shared between C++ and QML is checked from both sides.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "appearance/fake_appearance.h"
#include "ds/components/ds_sheet.h"
#include "ds/components/ds_toast.h"
#include "ds/design_system.h"
#include "ds/ds_theme.h"
#include "ds/tokens.h"
#include "haptics/recording_haptics.h"
#include "l10n/localized_strings.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using platform::Haptics;

// A window of QML offscreen on the palette's background.
class DSQmlTest : public testing::ViewsQmlTest {
 protected:
  // The toast is dismissed after the base teardown, so a toast one test showed does not stay shown
  // into the next.
  void TearDown() override {
    ViewsQmlTest::TearDown();
    DSToast::dismiss();
  }

  QQuickWindow* load(const QByteArray& body, int width = 400, int height = 700) {
    // Every window gets the palette's background colour, which the pixel checks here compare
    // against.
    return ViewsQmlTest::load("color: DSContext.ds.background\n" + body, width, height);
  }

  QQuickItem* item(const char* name) { return find(name); }

  // A control that names a separate accessibleItem is queried through that item; otherwise the
  // control itself is queried.
  static QAccessibleInterface* a11y(QQuickItem* squish) {
    auto* accessibleItem = squish->property("accessibleItem").value<QQuickItem*>();
    return QAccessible::queryAccessibleInterface(accessibleItem ? accessibleItem : squish);
  }

  // Whether the button's element in the accessibility tree reports it enabled.
  static bool accessibleEnabled(QQuickItem* squish) {
    QAccessibleInterface* iface = a11y(squish);
    // A control with no accessible interface counts as not enabled.
    return iface && !iface->state().disabled;
  }

  // The tests compare its `calls` to the exact list of haptic kinds they expect.
  platform::RecordingHaptics haptics;
};

TEST_F(DSQmlTest, SquishButtonScalesWhilePressedOnlyWhenInteractive) {
  load(R"(
    property int taps: 0
    Column {
      SquishButton { objectName: "active"; width: 100; height: 40; semanticLabel: "Go"; tapAction: () => taps++ }
      SquishButton { objectName: "noAction"; width: 100; height: 40; semanticLabel: "Idle" }
      SquishButton { objectName: "off"; width: 100; height: 40; enabled: false; tapAction: () => taps++ }
      DSChip { objectName: "chip"; label: "#idea"; tapAction: () => taps++ }
    })");
  // A pressed scale of 1.0 means the control does not squish at all; the chip squishes a little
  // more than the plain button.
  const struct {
    const char* name;
    double pressedScale;
    bool interactive;
  } cases[] = {{"active", 0.97, true}, {"noAction", 1.0, false}, {"off", 1.0, false}, {"chip", 0.96, true}};
  // Cumulative, because every case shares the window's `taps`: only "active" and "chip" add one
  // each.
  int expectedTaps = 0;
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* button = item(c.name);
    auto* body = button->property("body").value<QQuickItem*>();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, centre(button));
    // Lets the press animation run out before the scale is read.
    ASSERT_TRUE(animations.wait(250));
    EXPECT_NEAR(body->scale(), c.pressedScale, 0.001);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, centre(button));
    if (c.interactive) ++expectedTaps;
    EXPECT_EQ(window->property("taps").toInt(), expectedTaps);
    // The scale must come back to exactly 1 after the release before the next case presses.
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->scale() == 1.0; }, 30000));
    QAccessibleInterface* iface = a11y(button);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    // A SquishButton without a tapAction is reported disabled, just like one with enabled: false.
    EXPECT_EQ(accessibleEnabled(button), c.interactive);
  }
  EXPECT_EQ(a11y(item("active"))->text(QAccessible::Name), "Go");
  EXPECT_EQ(a11y(item("chip"))->text(QAccessible::Name), "#idea");
  // The chip plays the light haptic; plain SquishButtons play none.
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::LightImpact});
}

// A button's element in the accessibility tree follows the button: disabled
// while it is, its press action taps only then, and it stands in the tree
// where a screen reader walking down from the window finds it.
TEST_F(DSQmlTest, AButtonsAccessibleElementFollowsTheButton) {
  // The button starts disabled because `on` is false.
  load(R"(
    property int taps: 0
    property bool on: false
    SquishButton { objectName: "button"; width: 100; height: 40; enabled: on; semanticLabel: "Save"; tapAction: () => taps++ })");
  QQuickItem* button = item("button");
  QAccessibleInterface* element = a11y(button);
  ASSERT_TRUE(element);
  QAccessibleActionInterface* actions = element->actionInterface();
  ASSERT_TRUE(actions);
  // The element offers exactly one action: press.
  EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(button));
  // A click while the button is disabled leaves it reported disabled and taps nothing.
  EXPECT_TRUE(element->state().disabled);
  // The accessible press is ignored while the button is disabled, so taps stays 0.
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(window->property("taps").toInt(), 0);

  // Enabling through the binding flips the state of the same element interface.
  window->setProperty("on", true);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(button));
  EXPECT_EQ(window->property("taps").toInt(), 1);
  EXPECT_FALSE(element->state().disabled);
  actions->doAction(QAccessibleActionInterface::pressAction());
  // Now the accessible press taps too: one click plus one action give 2.
  EXPECT_EQ(window->property("taps").toInt(), 2);

  EXPECT_EQ(element->role(), QAccessible::Button);
  EXPECT_EQ(element->text(QAccessible::Name), "Save");
  EXPECT_FALSE(element->state().invisible);
  EXPECT_EQ(element->rect().size(), QSize(100, 40));
  // The parent lists the element among its children, and the child at that index is the very same
  // interface.
  QAccessibleInterface* above = element->parent();
  ASSERT_TRUE(above);
  EXPECT_GE(above->indexOfChild(element), 0);
  EXPECT_EQ(above->child(above->indexOfChild(element)), element);
}

TEST_F(DSQmlTest, CtaButtonStates) {
  load(R"(
    property int presses: 0
    Column {
      CTAButton { objectName: "ready"; label: "Save"; pressAction: () => presses++ }
      CTAButton { objectName: "loading"; label: "Save"; loading: true; pressAction: () => presses++ }
      CTAButton { objectName: "none"; label: "Save"; compact: true }
    })");
  QQuickItem* ready = item("ready");
  QQuickItem* loading = item("loading");
  QQuickItem* none = item("none");
  // A regular CTA is 48 high and a compact one 36.
  EXPECT_EQ(ready->height(), 48);
  EXPECT_EQ(none->height(), 36);

  // Neither the loading button nor the one without pressAction reacts to a click, so presses stays
  // 0.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(loading));
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(none));
  EXPECT_EQ(window->property("presses").toInt(), 0);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(ready));
  EXPECT_EQ(window->property("presses").toInt(), 1);
  // Only the ready button's press played a haptic, the medium one.
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::MediumImpact});

  // Loading keeps the accent fill and shows the spinner; no action gives the grey fill.
  const QImage shot = window->grabWindow();
  const QColor accent = DSContext::current().accent;
  const QColor grey = DSContext::current().inkSecondary;
  // Samples 8 pixels in from the button's left edge at half its height, in scene coordinates, so
  // the fill is read beside the label.
  auto pixelAt = [&](QQuickItem* i) { return shot.pixelColor(i->mapToScene(QPointF(8, i->height() / 2)).toPoint()); };
  EXPECT_EQ(pixelAt(loading).rgb(), accent.rgb());
  EXPECT_EQ(pixelAt(none).rgb(), grey.rgb());
  EXPECT_TRUE(loading->findChild<QQuickItem*>("ctaSpinner")->isVisible());
  // A loading button is reported disabled even though its fill stays the accent.
  EXPECT_FALSE(accessibleEnabled(loading));
  EXPECT_TRUE(accessibleEnabled(ready));
}

TEST_F(DSQmlTest, SwitchReportsNegatedValueAndKeepsItsOwn) {
  load(R"(
    property var got: []
    DSSwitch { objectName: "sw"; value: false; semanticLabel: "Auto paste"; changeAction: v => got.push(v) })");
  QQuickItem* sw = item("sw");
  // The click reports the flipped value (true), but `value` stays false: the switch does not
  // change it itself.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(sw));
  const QVariantList got = window->property("got").toList();
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0].toBool(), true);
  EXPECT_FALSE(sw->property("value").toBool());
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::LightImpact});
  QAccessibleInterface* iface = a11y(sw);
  ASSERT_TRUE(iface);
  EXPECT_EQ(iface->text(QAccessible::Name), "Auto paste");
  EXPECT_TRUE(iface->state().checkable);
  // Still unchecked, because `value` was never changed.
  EXPECT_FALSE(iface->state().checked);
}

// Ctrl with either Return key asks to save and types nothing; a Return alone
// types a line feed, which is reported as an edit.
TEST_F(DSQmlTest, EditorSavesOnCtrlEnterAndTypesLinesOnReturn) {
  load(R"(
    property int saves: 0
    property int textEdits: 0
    DSEditor { objectName: "editor"; width: 300; height: 200; onSaveRequested: saves++; onTextEdited: textEdits++ })");
  QQuickItem* editor = item("editor");
  // Clicks into the editor and waits for its active focus before typing.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(editor));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }));
  // The cases build on each other: each types "a" and then its key, so the text grows and the
  // saves add up (1, 2, then 2 again for the plain Return).
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int saves;
    const char* text;
  } cases[] = {
      {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 1, "a"},
      {"Ctrl+Enter on the keypad", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 2, "aa"},
      {"Return", Qt::Key_Return, Qt::NoModifier, 2, "aaa\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClick(window.get(), 'a');
    QTest::keyClick(window.get(), c.key, c.modifiers);
    EXPECT_EQ(window->property("saves").toInt(), c.saves);
    EXPECT_EQ(editor->property("text").toString(), c.text);
  }
  // Three typed letters and one line feed make 4 edits; the Ctrl combinations add none.
  EXPECT_EQ(window->property("textEdits").toInt(), 4);
}

// A text put in is not reported back; the caret stays where the user is
// typing when the text is the same, and goes where it is told otherwise.
TEST_F(DSQmlTest, EditorReportsTheUserButNotATextPutIn) {
  // syncing is set; put() reaches the editor's putText from C++ through invokeMethod.
  load(R"(
    property var got: []
    property int textEdits: 0
    function put(text, cursor) { editor.putText(text, cursor) }
    DSEditor {
      id: editor
      objectName: "editor"; width: 300; height: 200; syncing: true
      onEdited: got.push(text + "|" + selectionStart + "-" + selectionEnd)
      onTextEdited: textEdits++
    })");
  QQuickItem* editor = item("editor");
  const auto put = [&](const QString& text, int cursor) {
    QMetaObject::invokeMethod(window.get(), "put", Q_ARG(QVariant, text), Q_ARG(QVariant, cursor));
  };
  put("hello", -1);
  EXPECT_EQ(editor->property("text").toString(), "hello");
  // Putting in "hello" emits no `edited`.
  EXPECT_TRUE(window->property("got").toList().isEmpty());

  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(editor));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }));
  // Ctrl+End moves the caret to the end, so "!" lands at 6 and the report reads 6-6.
  QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(window.get(), '!');
  EXPECT_EQ(window->property("got").toList().last().toString(), "hello!|6-6");
  EXPECT_EQ(window->property("textEdits").toInt(), 1);

  QTest::keyClick(window.get(), Qt::Key_Left);
  // Moving the caret alone is reported too, as 5-5.
  EXPECT_EQ(window->property("got").toList().last().toString(), "hello!|5-5");
  // The count is kept so the checks below can show that putText reports nothing.
  const qsizetype reports = window->property("got").toList().size();
  put("hello!", -1);
  // The same text put in with -1 leaves the caret where the user had it, at 5.
  EXPECT_EQ(editor->property("cursorPosition").toInt(), 5);
  put("hi", 9);
  EXPECT_EQ(editor->property("text").toString(), "hi");
  // A new, shorter text with cursor 9 puts the caret at its end, 2.
  EXPECT_EQ(editor->property("cursorPosition").toInt(), 2);
  EXPECT_EQ(window->property("got").toList().size(), reports);
  EXPECT_EQ(window->property("textEdits").toInt(), 1);
}

TEST_F(DSQmlTest, IconsButtonsAndAppBarLayout) {
  load(R"(
    Column {
      DSSvg { objectName: "plain"; name: "search" }
      DSSvg { objectName: "chevron"; name: "arrow"; width: 6; height: 12 }
      CircleIconButton { objectName: "both"; svg: "icon_share"; icon: "edit"; tooltip: "Share" }
      DSAppBar { objectName: "bar"; width: 400; title: "A very long title that cannot possibly fit into the bar at all" }
    })");
  // An icon with no size given is 24 by 24; an explicit size is kept.
  EXPECT_EQ(item("plain")->size(), QSizeF(24, 24));
  EXPECT_EQ(item("chevron")->size(), QSizeF(6, 12));
  QQuickItem* both = item("both");
  bool svgShown = false;
  // With both set, the svg is drawn and the `icon` name appears on no child.
  for (QQuickItem* child : both->findChildren<QQuickItem*>()) {
    if (child->property("name").toString() == "icon_share") svgShown = true;
    EXPECT_NE(child->property("name").toString(), "edit");
  }
  EXPECT_TRUE(svgShown);
  // Without pressAction it is inert and reported disabled, labelled by its tooltip.
  EXPECT_FALSE(accessibleEnabled(both));
  EXPECT_EQ(a11y(both)->text(QAccessible::Name), "Share");

  QQuickItem* title = item("appBarTitle");
  EXPECT_TRUE(title->property("truncated").toBool());
  // The long title is truncated and kept at least 64 pixels clear of each side of the 400-wide
  // bar.
  const QRectF r = title->mapRectToItem(item("bar"), QRectF(0, 0, title->width(), title->height()));
  EXPECT_GE(r.left(), 64);
  EXPECT_LE(r.right(), 400 - 64);
  // The back button is hidden without showBack.
  EXPECT_FALSE(item("appBarBack")->isVisible());
}

TEST_F(DSQmlTest, ToastShowsAboveAModalSheetAndTakesTaps) {
  load(R"(
    property var sheet: null
    property int undone: 0
    DSToastHost {}
    Item { id: anchor; objectName: "anchor"; anchors.fill: parent }
    Component {
      id: content
      DSSheet { property DSSheetRequest sheet; Item { implicitHeight: 300 } }
    }
    function openSheet(dismissible) { sheet = DSSheets.showDSSheet(anchor, content, { isDismissible: dismissible, enableDrag: dismissible }) }
  )");
  // Opens a sheet that is neither dismissible nor draggable.
  QMetaObject::invokeMethod(window.get(), "openSheet", Q_ARG(QVariant, false));
  auto* request = window->property("sheet").value<DSSheetRequest*>();
  ASSERT_TRUE(request);
  ASSERT_TRUE(animations.wait(400));  // the sheet has slid in

  // A barrier tap leaves a sheet that is not dismissible open.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 50));
  ASSERT_TRUE(animations.wait(100));
  // The sheet is still open after the tap on the barrier.
  EXPECT_FALSE(request->isFinished());

  int undone = 0;
  DSToast::show("Moved to Trash", {.actionLabel = "Undo", .icon = "icon_delete", .onAction = [&] { ++undone; }});
  ASSERT_TRUE(animations.wait(300));
  QQuickItem* action = item("dsToastAction");
  ASSERT_TRUE(action->isVisible());
  // Above the barrier and the sheet: the toast's surface is what is drawn there.
  const QImage shot = window->grabWindow();
  QQuickItem* toastContent = item("dsToastContent");
  // A point 8 pixels left of the toast content, at half its height, must show the toast's surface
  // colour, not the barrier or the sheet.
  const QPoint corner = toastContent->mapToScene(QPointF(-8, toastContent->height() / 2)).toPoint();
  EXPECT_EQ(shot.pixelColor(corner).rgb(), DSContext::current().surface.rgb());
  // The tap on the action runs onAction once and hides the toast, and the sheet stays open, so the
  // tap never reached the barrier.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(action));
  EXPECT_EQ(undone, 1);
  EXPECT_FALSE(DSToastState::instance().shown());
  EXPECT_FALSE(request->isFinished());

  // A value passed to close becomes the request's result.
  request->close(QStringLiteral("saved"));
  EXPECT_EQ(request->result().toString(), "saved");
}

TEST_F(DSQmlTest, DismissibleSheetClosesOnBarrierWithNone) {
  load(R"(
    property var sheet: null
    Item { id: anchor; anchors.fill: parent }
    Component { id: content; DSSheet { Item { implicitHeight: 200 } } }
    function openSheet() { sheet = DSSheets.showDSSheet(anchor, content, {}) }
  )");
  QMetaObject::invokeMethod(window.get(), "openSheet");
  // A QPointer, because the request is deleted once the sheet has closed.
  QPointer<DSSheetRequest> request = window->property("sheet").value<DSSheetRequest*>();
  ASSERT_TRUE(request);
  // Starts at 42, so an invalid value afterwards shows that finished was emitted with no result.
  QVariant result(42);
  QObject::connect(request, &DSSheetRequest::finished, [&](const QVariant& v) { result = v; });
  ASSERT_TRUE(animations.wait(400));
  // A tap at (200, 50), above the sheet, on the barrier.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 50));
  ASSERT_TRUE(QTest::qWaitFor([&] { return request.isNull() || request->isFinished(); }, 30000));
  EXPECT_FALSE(result.isValid());
  // The sheet goes away after its closing animation.
  EXPECT_TRUE(QTest::qWaitFor([&] { return request.isNull(); }, 30000));
}

// The popup is held by the window while it opens: a garbage collection while
// the content is being made must not take it (the content then never got its
// request and the sheet never showed).
TEST_F(DSQmlTest, SheetSurvivesGarbageCollectionWhileItsContentIsMade) {
  // gc() runs both when the content completes and right after showDSSheet returns.
  load(R"(
    property var sheet: null
    property var received: null
    Item { id: anchor; anchors.fill: parent }
    Component {
      id: content
      DSSheet {
        property DSSheetRequest sheet
        onSheetChanged: window.received = sheet
        Component.onCompleted: gc()
        Item { implicitHeight: 200 }
      }
    }
    id: window
    function openSheet() { sheet = DSSheets.showDSSheet(anchor, content, {}); gc() }
  )");
  QMetaObject::invokeMethod(window.get(), "openSheet");
  // Performs deletions that are already posted, so anything the collections let go is gone before
  // the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QPointer<DSSheetRequest> request = window->property("sheet").value<DSSheetRequest*>();
  ASSERT_TRUE(request);
  // The content received the very request that showDSSheet returned.
  EXPECT_EQ(window->property("received").value<DSSheetRequest*>(), request.data());
  ASSERT_TRUE(animations.wait(50));
  // The request still exists after the 50 ms wait and is not finished.
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->isFinished());
  request->close();
  // Closing with no value removes the request after the sheet's closing animation.
  EXPECT_TRUE(QTest::qWaitFor([&] { return request.isNull(); }, 30000));
}

TEST_F(DSQmlTest, BindingsFollowTheAnimatedThemeAndToastSingletonIsShared) {
  // The theme follows this fake appearance, starting light.
  platform::FakeAppearance appearance(platform::Appearance::Scheme::Light);
  DSTheme::instance().install(&appearance);
  load(R"(
    property color bg: DSContext.ds.background
    property bool toastShown: DSToast.shown
    DSToastHost {})");
  EXPECT_EQ(window->property("bg").value<QColor>(), DSColors::light().background);
  // The palette's cross-fade runs on a clock of the test's.
  qint64 nowMs = 0;
  // The theme's clock reads nowMs, so the test sets the time by hand.
  DSTheme::Clock clock{[&nowMs] { return nowMs; }};
  providers.scope().provide<DSTheme::Clock>(&clock);
  // Its destructor provides nullptr for the clock again when the test body ends, whichever way it
  // ends.
  struct RealClock {
    ScopedProviderScope& providers;
    ~RealClock() { providers.scope().provide<DSTheme::Clock>(nullptr); }
  } realClockAfter{providers};
  appearance.setScheme(platform::Appearance::Scheme::Dark);
  // A quarter of the way into the cross-fade, the background is neither light nor dark.
  nowMs = DSTheme::kAnimationMs / 4;
  DSTheme::instance().tick();
  const QColor midway = window->property("bg").value<QColor>();
  EXPECT_NE(midway, DSColors::light().background);
  EXPECT_NE(midway, DSColors::dark().background);
  // At the full duration the animation has stopped and the background is dark.
  nowMs = DSTheme::kAnimationMs;
  DSTheme::instance().tick();
  EXPECT_FALSE(DSTheme::instance().animating());
  EXPECT_EQ(window->property("bg").value<QColor>(), DSColors::dark().background);

  // A toast shown from C++ turns DSToast.shown true in QML, so both use one state.
  DSToast::show("Copied");
  EXPECT_TRUE(window->property("toastShown").toBool());
  // The window goes first, then the fake appearance is uninstalled before it leaves scope.
  window.reset();
  DSTheme::instance().install(nullptr);
}

// Every component in both palettes, written to PNGs beside the test binary
// for a look by eye.
TEST_F(DSQmlTest, GalleryInBothThemes) {
  // Each scheme gets its own appearance, window and screenshot.
  for (auto scheme : {platform::Appearance::Scheme::Light, platform::Appearance::Scheme::Dark}) {
    platform::FakeAppearance appearance(scheme);
    DSTheme::instance().install(&appearance);
    load(R"(
      DSToastHost {}
      Column {
        x: 16; y: 8; width: parent.width - 32; spacing: 10
        DSAppBar { title: "Settings"; showBack: true; trailing: CircleIconButton { svg: "menu"; pressAction: () => {} } }
        SectionHeader { title: "Capture"; trailing: DSTextLink { text: "See all"; tapAction: () => {} } }
        SectionHeader { title: "Emphasised"; emphasized: true }
        DSCard {
          radius: 12
          Row { spacing: 12
            DSSvg { name: "create_open"; color: DSContext.ds.inkTertiary }
            DSText { text: "Open editor on launch"; textStyle: DSFont.body(DSContext.ds.ink, 16) }
            DSSwitch { value: true }
            DSSwitch { value: false } } }
        Row { spacing: 8
          DSChip { label: "#idea"; selected: true; tapAction: () => {} }
          DSChip { label: "#work"; tapAction: () => {} }
          DSChip { label: "compact"; compact: true; tapAction: () => {} }
          DSIconLabel { text: "3" } }
        Row { spacing: 8
          CTAButton { label: "Save"; pressAction: () => {} }
          CTAButton { label: "Save"; compact: true; loading: true; pressAction: () => {} }
          CTAButton { label: "Restore"; compact: true; icon: "restore" } }
        Flow { width: parent.width; spacing: 6
          Repeater { model: DSIcons.all; DSSvg { name: modelData; size: 24 } } }
        DSText { text: "1234567890 · 14:05"; textStyle: DSFont.number(DSContext.ds.ink, 16, 600) }
        DSSheet { width: parent.width; Item { implicitHeight: 60 } }
      }
    )");
    // A toast with the success accent and an action is shown, so it appears in the gallery too.
    DSToast::show(
        "Dot restored",
        {.accentColor = DSContext::current().success, .actionLabel = "Undo", .icon = "restore", .onAction = [] {}});
    ASSERT_TRUE(animations.wait(400));
    const QImage shot = window->grabWindow();
    // The PNG is named after the scheme and written next to the test binary.
    const QString path =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(scheme == platform::Appearance::Scheme::Dark ? "ds_gallery_dark.png" : "ds_gallery_light.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    // The pixel at (2, height - 2) shows the window's own colour, the palette background that
    // load() sets.
    EXPECT_EQ(shot.pixelColor(2, shot.height() - 2).rgb(), DSContext::current().background.rgb());
    window.reset();
    // The window is released and the appearance uninstalled before the next scheme installs its
    // own.
    DSTheme::instance().install(nullptr);
  }
}

}  // namespace
}  // namespace velmor::app
