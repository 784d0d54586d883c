// Opening a popup component for a request: what the popup is given, who owns
// what, and the request going with every failure.
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "kit/popup_opener.h"
#include "printed_lines.h"
#include "qt_wait.h"

namespace velmor::app {
namespace {

// A popup that notes what it was given and that it was opened; close()
// destroys it, as the app's popups do once closed.
constexpr const char* kPopup = R"(import QtQuick
QtObject {
    property QtObject request
    property Item hostItem
    property string label
    property bool opened: false
    function open() { opened = true }
    function close() { destroy() }
}
)";

// Fixture: writes the popup QML into a temporary directory and creates a host Window from inline
// QML, so the host item belongs to a window that has an engine.
class PopupOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary directory must exist before files are written into it.
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("Popup.qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kPopup);
    file.close();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 200; height: 200; Item { objectName: \"host\" } }",
                      QUrl::fromLocalFile(dir.filePath("Host.qml")));
    // qobject_cast yields null if the root is not a QQuickWindow, and the next assertion then
    // reports the component's errors.
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    host = window->findChild<QQuickItem*>("host");
    ASSERT_NE(host, nullptr);
  }
  // The popup's URL as a string, the form openPopup takes.
  QString popupUrl() const { return QUrl::fromLocalFile(dir.filePath("Popup.qml")).toString(); }

  QTemporaryDir dir;
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
  QQuickItem* host = nullptr;
};

// A successful open gives the popup the request, the host item and the extra label. Its open
// method is called, the window becomes its parent, and the request becomes its child.
TEST_F(PopupOpenerTest, ThePopupGetsItsRequestHostAndExtrasIsOpenedAndOwnsTheRequest) {
  QPointer<QObject> request = new QObject;
  QPointer<QObject> popup =
      kit::openPopup("Kit", host, popupUrl(), request, "open", {{QStringLiteral("label"), QStringLiteral("hello")}});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->property("request").value<QObject*>(), request.data());
  EXPECT_EQ(popup->property("hostItem").value<QQuickItem*>(), host);
  EXPECT_EQ(popup->property("label").toString(), "hello");
  EXPECT_TRUE(popup->property("opened").toBool());
  EXPECT_EQ(popup->parent(), window.get()) << "the window holds the open popup";
  EXPECT_EQ(request->parent(), popup.data());
  // Closed: the popup goes, and its request with it.
  QMetaObject::invokeMethod(popup, "close");
  ASSERT_TRUE(testing::waitUntil([&] { return popup.isNull(); }));
  EXPECT_TRUE(request.isNull());
}

// Each case must return null and delete the request; only the file that fails to load prints a
// line, under the category made from Kit.
TEST_F(PopupOpenerTest, EveryFailureGivesNullAndDeletesTheRequest) {
  QQuickItem loose;   // in no window
  QQuickWindow bare;  // a window made in C++: no engine of its own
  struct Case {
    const char* what;
    QQuickItem* context;
    QString url;
    QObject* engineSource;
    bool printed;
  };
  const Case cases[] = {
      {"no context", nullptr, popupUrl(), nullptr, false},
      {"context in no window", &loose, popupUrl(), nullptr, false},
      {"no engine", bare.contentItem(), popupUrl(), nullptr, false},
      {"a file that does not load", host, QUrl::fromLocalFile(dir.filePath("Missing.qml")).toString(), nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    velmor::testing::PrintedLines printed;
    QPointer<QObject> request = new QObject;
    EXPECT_EQ(kit::openPopup("Kit", c.context, c.url, request, "open", {}, c.engineSource), nullptr);
    EXPECT_TRUE(request.isNull());
    ASSERT_EQ(printed.lines.size(), c.printed ? 1u : 0u);
    if (c.printed) {
      EXPECT_TRUE(printed.lines[0].startsWith("velmor.kit: cannot open:")) << printed.lines[0].toStdString();
    }
  }
}

// With host as engineSource, the popup is built with the host's engine and still parented to the
// bare window.
TEST_F(PopupOpenerTest, AContextWithoutAnEngineUsesTheEngineOfTheSource) {
  QQuickWindow bare;
  QPointer<QObject> request = new QObject;
  QPointer<QObject> popup = kit::openPopup("Kit", bare.contentItem(), popupUrl(), request, "open", {}, host);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), &bare);
  EXPECT_TRUE(popup->property("opened").toBool());
  // Deleting the popup directly also deletes the request, its child.
  delete popup.data();
  EXPECT_TRUE(request.isNull());
}

}  // namespace
}  // namespace velmor::app
