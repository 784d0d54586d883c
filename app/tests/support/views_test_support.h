#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "ds/design_system.h"
#include "item_search.h"
#include "kit/provider_scope.h"
#include "l10n/localized_strings.h"
#include "stepped_animations.h"

namespace velmor::app::testing {

// The texts for QML, registered once per process.
inline void registerTestTexts() {
  static LocalizedStrings strings;
  static const bool registered = (registerQmlSingleton(&strings), true);
  (void)registered;
}

// The imports of every QML module of the app (Velmor, Velmor.Home, …, the
// design system), so a test's QML names any of their types.
inline QByteArray appModuleImports() {
  QByteArray imports = "import Velmor\n";
  const QDir root(QStringLiteral(":/qt/qml/Velmor"));
  for (const QString& module : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (root.exists(module + QStringLiteral("/qmldir"))) imports += "import Velmor." + module.toUtf8() + '\n';
  }
  return imports;
}

// Loads a window of QML offscreen, with the app's modules and the texts.
class ViewsQmlTest : public ::testing::Test {
 protected:
  ViewsQmlTest() {
    registerTestTexts();
    registerDesignSystem(engine);
  }

  void TearDown() override { window.reset(); }

  QQuickWindow* load(const QByteArray& body, int width = 400, int height = 700) {
    QQmlComponent component(&engine);
    engine.clearComponentCache();
    component.setData("import QtQuick\nimport QtQuick.Controls.Basic\n" + appModuleImports() +
                          "Window { width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height) +
                          "; visible: true\n" + body + "\n}",
                      QUrl("qrc:/views_test/Test.qml"));
    QObject* made = component.create();
    if (!made) {
      for (const auto& e : component.errors()) ADD_FAILURE() << e.toString().toStdString();
    }
    window.reset(qobject_cast<QQuickWindow*>(made));
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return window.get();
  }

  template <class T = QQuickItem>
  T* find(const char* name) {
    auto* found = window->findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no object " << name;
    return found;
  }

  // Items of popups and repeaters are found through the item tree.
  static QQuickItem* findItem(QQuickItem* from, const QString& name) { return testing::findItem(from, name); }
  QQuickItem* findItem(const QString& name) const {
    return window ? findItem(window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                 : window->contentItem(),
                             name)
                  : nullptr;
  }

  static QPoint centre(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }

  ScopedProviderScope providers;
  // Made after the test's providers and gone before them: the QML singletons
  // the engine keeps are this test's own.
  QQmlEngine engine;
  // Sheets, dialogs and presses pass through the same frames however busy the
  // machine is; pauses count animation time (never less than wall time).
  velmor::testing::SteppedAnimations animations;
  std::unique_ptr<QQuickWindow> window;
};

}  // namespace velmor::app::testing
