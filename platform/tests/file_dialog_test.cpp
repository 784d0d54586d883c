/*
 * Tests for the file chooser: the name filter each file type and locale gets, the FileDialogChoice
 * object that turns the user's acceptances into one chosen path, and the in-window dialog that
 * chooseInWindow shows. DialogFixture builds an offscreen QML window over a temporary folder.
 * ShownDialog runs chooseInWindow as a coroutine and records its answer. Each GUI test builds a
 * fixture first, then shows a dialog, waits until the wanted items exist, and drives them by taps,
 * keys or screen-reader actions. It then calls ended() so the coroutine has finished before the
 * objects are destroyed.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

#include "file_bytes.h"
#include "file_dialog/file_dialog.h"
#include "qt_wait.h"
#include "strings/platform_strings.h"
#include "task_wait.h"

namespace velmor::platform {
namespace {

using velmor::testing::await;
using velmor::testing::waitUntil;
using velmor::testing::writeBytes;

// Each case pairs an extension and a locale with the exact filter text expected; the "PNG" case
// expects the same filter as "png", so the lookup must ignore the extension's case.
TEST(FileDialogTest, EachFileTypeHasItsFilter) {
  const struct {
    const char* extension;
    const char* locale;
    QString filter;
  } cases[] = {
      {"json", "en", "JSON (*.json)"},    {"md", "en", "Markdown (*.md)"},   {"png", "en", "PNG image (*.png)"},
      {"PNG", "en", "PNG image (*.png)"}, {"png", "de", "PNG-Bild (*.png)"}, {"csv", "en", "CSV (*.csv)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    // The locale is set per case because the filter's label is translated, for example "PNG image"
    // in English against "PNG-Bild" in German.
    setPlatformLocale(c.locale);
    EXPECT_EQ(nameFilterFor(c.extension), c.filter);
  }
  // The locale is put back to English so that later tests see English texts.
  setPlatformLocale("en");
}

// globsOf is expected to split what stands in parentheses on spaces, and to fall back to "*" when
// a filter has none.
TEST(FileDialogTest, TheChoiceMakesOnePathAndEndsOnce) {
  FileDialogChoice choice;
  EXPECT_EQ(choice.globsOf("JSON (*.json)"), QStringList{"*.json"});
  EXPECT_EQ(choice.globsOf("Files (*.json *.md)"), (QStringList{"*.json", "*.md"}));
  EXPECT_EQ(choice.globsOf("anything"), QStringList{"*"});

  QStringList answers;
  // Every emission is collected, so the later check on a one-element list also proves that chosen
  // fired exactly once.
  QObject::connect(&choice, &FileDialogChoice::chosen, [&](const QString& path) { answers << path; });
  // A blank name is no answer; a typed path stands as typed, a name joins the folder.
  choice.acceptName(QUrl::fromLocalFile("/home/u/Documents"), "  ");
  EXPECT_TRUE(answers.isEmpty());
  choice.acceptName(QUrl::fromLocalFile("/home/u/Documents"), " notes.json ");
  // After the first accepted name, both reject and a second acceptFile must emit nothing; the
  // choice ends once.
  choice.reject();
  choice.acceptFile(QUrl::fromLocalFile("/x.json"));
  EXPECT_EQ(answers, QStringList{"/home/u/Documents/notes.json"});

  const auto pathOf = [](const QString& name) {
    FileDialogChoice one;
    QString path = "<none>";
    QObject::connect(&one, &FileDialogChoice::chosen, [&](const QString& p) { path = p; });
    one.acceptName(QUrl::fromLocalFile("/home/u/Documents"), name);
    return path;
  };
  EXPECT_EQ(pathOf("/tmp/elsewhere.json"), "/tmp/elsewhere.json");
  // The name is joined to the folder and then cleaned: "/home/u/Documents/sub/../b.json" becomes
  // "/home/u/Documents/b.json".
  EXPECT_EQ(pathOf("sub/../b.json"), "/home/u/Documents/b.json");

  // The portal's dialog has asked about a file that is there itself: its
  // answer is taken as it is.
  QTemporaryDir dir;
  const QString there = dir.filePath("important.json");
  writeBytes(there, "the user's own");
  FileDialogChoice portal;
  QStringList asked, portalAnswers;
  QObject::connect(&portal, &FileDialogChoice::replaceAsked, [&](const QString& q) { asked << q; });
  QObject::connect(&portal, &FileDialogChoice::chosen, [&](const QString& p) { portalAnswers << p; });
  // A portal response with code 0 and a "uris" list naming an existing file must yield the path
  // directly, without emitting replaceAsked.
  portal.portalResponse(0, {{"uris", QStringList{QUrl::fromLocalFile(there).toString()}}});
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(portalAnswers, QStringList{there});
}

// The dialog in an offscreen window of a given size, over a folder with a
// subfolder and files of several types.
struct DialogFixture {
  // The engine is declared before the window, so members are destroyed in reverse order and the
  // window goes while its engine still exists.
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
  QTemporaryDir dir;
  QString folder;

  // The height defaults to 844; the tests vary only the width.
  explicit DialogFixture(int width, int height = 844) {
    QQmlComponent component(&engine);
    // The inline QML gives the window a single filling Item, which host() returns as the context
    // the dialog is placed in.
    component.setData(QStringLiteral("import QtQuick\nWindow { width: %1; height: %2; visible: true; "
                                     "Item { anchors.fill: parent } }")
                          .arg(width)
                          .arg(height)
                          .toUtf8(),
                      QUrl("window.qml"));
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    // A constructor cannot use ASSERT, so creation failure is only recorded, and each test asserts
    // on f.window itself.
    if (!window) ADD_FAILURE() << component.errorString().toStdString();
    folder = dir.path() + "/Documents";
    QDir().mkpath(folder + "/Archive");
    // list.json holds 2048 bytes so that a later test can prove the link's target was never
    // rewritten; Old.JSON checks that filtering ignores case; notes.md must be hidden by the JSON
    // filter.
    writeBytes(folder + "/list.json", QByteArray(2048, '['));
    writeBytes(folder + "/Old.JSON", "[]");
    writeBytes(folder + "/notes.md", "# notes");
    writeBytes(folder + "/Archive/2025.json", "[]");
  }

  QQuickItem* host() const { return window->contentItem()->childItems().front(); }

  // Depth-first and pre-order: a parent is tested before its children, and the first match wins.
  QQuickItem* find(const std::function<bool(QQuickItem*)>& matches, QQuickItem* root = nullptr) const {
    if (!root) root = window->contentItem();
    for (QQuickItem* child : root->childItems()) {
      if (matches(child)) return child;
      if (QQuickItem* found = find(matches, child)) return found;
    }
    return nullptr;
  }
  QQuickItem* named(const QString& objectName) const {
    // Only visible items count, so an item that is hidden in the current mode reads as null.
    return find([&](QQuickItem* item) { return item->objectName() == objectName && item->isVisible(); });
  }
  // The list's row of `fileName`.
  QQuickItem* row(const QString& fileName) const {
    return find([&](QQuickItem* item) {
      // A list row is recognised by its delegate type together with its fileName property.
      return item->inherits("QQuickItemDelegate") && item->property("fileName").toString() == fileName;
    });
  }
  // The names the list shows, in order.
  QStringList rows() const {
    QQuickItem* list = named("fileDialogList");
    QStringList names;
    if (!list) return names;
    // Rows are read through ListView's count and itemAtIndex; a delegate that has not been created
    // yields null and shows up as an empty name.
    const int count = list->property("count").toInt();
    for (int i = 0; i < count; ++i) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
      names << (item ? item->property("fileName").toString() : QString());
    }
    return names;
  }

  void tap(QQuickItem* item) const {
    // The click lands at the item's centre, mapped to scene coordinates, which are the window's
    // coordinates.
    QTest::mouseClick(window.get(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  }

  FileDialogRequest request(FileDialogRequest::Mode mode) const {
    FileDialogRequest r;
    r.mode = mode;
    r.nameFilters = {nameFilterFor("json")};
    r.startFolder = folder;
    // Only save mode gets a suggested name; open mode leaves it empty.
    r.suggestedName = mode == FileDialogRequest::Mode::save ? "velmor_20261215_0520.json" : QString();
    // The context ties the dialog to this window; the last test shows that an item outside any
    // window gets no dialog.
    r.context = host();
    return r;
  }
};

// A dialog on screen and, once it has ended, its answer.
struct ShownDialog {
  // The answer stays empty until run reaches the end of the coroutine.
  std::optional<QString> answer;
  bool finished = false;
  QCoro::Task<void> task;

  explicit ShownDialog(FileDialogRequest request) : task(run(std::move(request))) {}
  // The coroutine writes to this object's members, so copying, and with it the implicit move, is
  // disabled to keep its address fixed.
  ShownDialog(const ShownDialog&) = delete;

  QCoro::Task<void> run(FileDialogRequest request) {
    auto choosing = chooseInWindow(std::move(request));
    answer = co_await std::move(choosing);
    finished = true;
  }
  // Waits for the end of the dialog; false when it did not end.
  bool ended() {
    if (!waitUntil([&] { return finished; })) return false;
    // The task is awaited only after finished is set, so the coroutine's end is collected before
    // the object is destroyed.
    await(std::move(task));
    return true;
  }
};

QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Every visible text of `row`, none cut short and none over another.
void expectReadable(QQuickItem* row) {
  // Visible texts are collected at any depth; a hidden item is skipped together with its whole
  // subtree, because the continue also skips the recursion.
  std::vector<QQuickItem*> texts;
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (!child->isVisible()) continue;
      if (child->inherits("QQuickText") && !child->property("text").toString().isEmpty()) texts.push_back(child);
      collect(child);
    }
  };
  collect(row);
  // At least the file's name and one detail text must be present; ASSERT inside a void function
  // returns early.
  ASSERT_GE(texts.size(), 2u) << "the name and its details";
  const QRectF rowRect = sceneRect(row);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QString text = texts[i]->property("text").toString();
    EXPECT_FALSE(texts[i]->property("truncated").toBool()) << text.toStdString();
    EXPECT_TRUE(rowRect.contains(sceneRect(texts[i]))) << text.toStdString();
    // Starting j at i + 1 checks each pair of texts exactly once.
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(sceneRect(texts[i]).intersects(sceneRect(texts[j])))
          << text.toStdString() << " over " << texts[j]->property("text").toString().toStdString();
    }
  }
}

TEST(FileDialogTest, TheSaveDialogFitsTheWindowAtEachSize) {
  // At 390 the dialog must span the window less two 8-pixel margins, which is at least 374; at
  // 1200 it must be at least 700 wide.
  for (const int width : {390, 1200}) {
    SCOPED_TRACE(width);
    DialogFixture f(width);
    ASSERT_TRUE(f.window);
    ShownDialog shown(f.request(FileDialogRequest::Mode::save));
    QQuickItem* dialog = nullptr;
    // The folder listing arrives after the dialog appears, so the wait covers both the dialog and
    // the list.json row.
    ASSERT_TRUE(waitUntil([&] { return (dialog = f.named("fileChooserDialog")) && f.row("list.json"); }));
    // Inside the window with a margin, and the whole of it on screen.
    const QRectF box = sceneRect(dialog);
    EXPECT_GE(box.left(), 8);
    EXPECT_LE(box.right(), width - 8);
    EXPECT_GE(box.width(), width < 600 ? width - 16 : 700);

    EXPECT_EQ(f.named("fileDialogTitle")->property("text").toString(), "Save As");
    EXPECT_EQ(f.named("fileDialogFolder")->property("text").toString(), f.folder);
    QQuickItem* filter = f.named("fileDialogFilter");
    EXPECT_EQ(filter->property("count").toInt(), 1);
    EXPECT_EQ(filter->property("currentText").toString(), "JSON (*.json)");
    // The suggested name, whole.
    QQuickItem* name = f.named("fileDialogName");
    EXPECT_EQ(name->property("text").toString(), "velmor_20261215_0520.json");
    // The suggested name fits inside the field once its paddings are subtracted, so none of it is
    // scrolled out of view.
    EXPECT_LE(name->property("contentWidth").toReal(),
              name->width() - name->property("leftPadding").toReal() - name->property("rightPadding").toReal());
    EXPECT_GE(name->width(), 200);
    // Folders first, then the files of the filter, whatever their case.
    EXPECT_EQ(f.rows(), (QStringList{"Archive", "list.json", "Old.JSON"}));
    expectReadable(f.row("list.json"));
    expectReadable(f.row("Archive"));

    // Into the folder and back up, then a file's name into the field.
    f.tap(f.row("Archive"));
    // Archive holds only 2025.json, so the list becomes exactly that one row.
    ASSERT_TRUE(waitUntil([&] { return f.rows() == QStringList{"2025.json"}; }));
    EXPECT_EQ(f.named("fileDialogFolder")->property("text").toString(), f.folder + "/Archive");
    f.tap(f.named("fileDialogUp"));
    ASSERT_TRUE(waitUntil([&] { return f.row("list.json") != nullptr; }));
    // In save mode, tapping a file copies its name into the field without ending the dialog.
    f.tap(f.row("list.json"));
    EXPECT_EQ(name->property("text").toString(), "list.json");
    EXPECT_FALSE(shown.finished);

    // The file is there: the question names it, whole, inside the window.
    QSignalSpy drawn(f.window.get(), &QQuickWindow::frameSwapped);
    f.tap(f.named("fileDialogAccept"));
    QQuickItem* question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = f.named("fileDialogReplaceText")) && drawn.count() > 0; }));
    EXPECT_EQ(question->property("text").toString(), "list.json already exists.\nDo you want to replace it?");
    EXPECT_FALSE(question->property("truncated").toBool());
    const QRectF questionBox = sceneRect(f.named("fileDialogReplaceQuestion"));
    EXPECT_GE(questionBox.left(), 8);
    EXPECT_LE(questionBox.right(), width - 8);
    // The Yes button must lie wholly inside the question's box.
    EXPECT_TRUE(questionBox.contains(sceneRect(f.named("fileDialogReplaceYes"))));
    EXPECT_FALSE(shown.finished);
    f.tap(f.named("fileDialogReplaceYes"));
    ASSERT_TRUE(shown.ended());
    // Confirming the replacement answers with the full path of the existing file.
    EXPECT_EQ(shown.answer, f.folder + "/list.json");
    EXPECT_TRUE(waitUntil([&] { return f.named("fileChooserDialog") == nullptr; }));
  }
}

// What a name typed in the save dialog leads to: a folder's name opens the
// folder; an entry that is there (a file, a link, one that leads nowhere)
// asks first; a new name is the answer at once.
TEST(FileDialogTest, ANameThatIsThereAsksFirst) {
  DialogFixture f(390);
  ASSERT_TRUE(f.window);
  // The link's target is relative and resolves to list.json beside it; dangling.json points at
  // "nowhere", which does not exist.
  ASSERT_EQ(::symlink("list.json", QFile::encodeName(f.folder + "/link.json").constData()), 0);
  ASSERT_EQ(::symlink("nowhere", QFile::encodeName(f.folder + "/dangling.json").constData()), 0);
  const struct {
    const char* typed;
    bool asks;
    // An empty answer marks the folder case, in which the dialog stays open.
    std::optional<QString> answer;  // none: the dialog stays
    QString folder;                 // the folder shown after
  } cases[] = {
      {"fresh.json", false, f.folder + "/fresh.json", f.folder},
      {"link.json", true, f.folder + "/link.json", f.folder},
      {"dangling.json", true, f.folder + "/dangling.json", f.folder},
      {"Archive", false, std::nullopt, f.folder + "/Archive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ShownDialog shown(f.request(FileDialogRequest::Mode::save));
    QQuickItem* name = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (name = f.named("fileDialogName")) != nullptr; }));
    f.tap(name);
    // Ctrl+A selects the suggested name so that the typed characters replace it.
    QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier);
    for (const char key : QByteArray(c.typed)) QTest::keyClick(f.window.get(), key);
    QTest::keyClick(f.window.get(), Qt::Key_Return);
    // The question is checked right after Return, with no wait, so it must appear synchronously.
    EXPECT_EQ(f.named("fileDialogReplaceText") != nullptr, c.asks);
    if (c.asks) f.tap(f.named("fileDialogReplaceYes"));
    if (c.answer) {
      ASSERT_TRUE(shown.ended());
      EXPECT_EQ(shown.answer, c.answer);
      continue;
    }
    // Typing a folder's name opens that folder and restores the suggested name in the field.
    EXPECT_EQ(f.named("fileDialogFolder")->property("text").toString(), c.folder);
    EXPECT_EQ(name->property("text").toString(), "velmor_20261215_0520.json") << "the suggested name again";
    EXPECT_FALSE(shown.finished);
    // Cancel ends the dialog, so each case starts with a fresh one.
    f.tap(f.named("fileDialogCancel"));
    ASSERT_TRUE(shown.ended());
  }
  // The link's file was never touched by the question.
  EXPECT_EQ(velmor::testing::readBytes(f.folder + "/list.json"), QByteArray(2048, '['));
}

// The button named `name` that a screen reader finds walking down from the
// window, or null.
QAccessibleInterface* buttonFor(QQuickWindow* window, const QString& name) {
  // The walk returns the first visible Button whose accessible name matches exactly; the depth
  // limit of 60 bounds the recursion.
  std::function<QAccessibleInterface*(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
    if (!node || depth > 60) return static_cast<QAccessibleInterface*>(nullptr);
    if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == name && !node->state().invisible)
      return node;
    for (int i = 0; i < node->childCount(); ++i) {
      if (QAccessibleInterface* found = walk(node->child(i), depth + 1)) return found;
    }
    return static_cast<QAccessibleInterface*>(nullptr);
  };
  return walk(QAccessible::queryAccessibleInterface(window), 0);
}

// The buttons that grey out (Up at the top folder, Open before a file is
// picked, Save without a name) read as disabled while they are, and as
// enabled again after; a press on a disabled one does nothing.
TEST(FileDialogTest, GreyedOutButtonsReadAsDisabled) {
  DialogFixture f(390);
  ASSERT_TRUE(f.window);
  // A missing button yields nullopt, so comparing it with true or false then fails as well.
  const auto disabled = [&](const QString& name) {
    QAccessibleInterface* button = buttonFor(f.window.get(), name);
    EXPECT_TRUE(button) << name.toStdString();
    return button ? std::optional<bool>(button->state().disabled) : std::nullopt;
  };
  {
    SCOPED_TRACE("open");
    ShownDialog shown(f.request(FileDialogRequest::Mode::open));
    ASSERT_TRUE(waitUntil([&] { return f.row("list.json") != nullptr; }));
    EXPECT_EQ(disabled("Open"), true);
    // A screen reader's press on the disabled Open button must not end the dialog.
    buttonFor(f.window.get(), "Open")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(shown.finished);
    f.tap(f.row("list.json"));
    EXPECT_EQ(disabled("Open"), false);
    // Up, pressed as a screen reader presses it, to the top folder, where it
    // greys out at once (whenever the folder's listing comes).
    const auto folder = [&] { return f.named("fileDialogFolder")->property("text").toString(); };
    // Up to 20 presses climb from the temporary folder to "/"; the loop stops as soon as the root
    // is reached.
    for (int up = 0; up < 20 && folder() != "/"; ++up) {
      EXPECT_EQ(disabled("Parent Directory"), false) << folder().toStdString();
      const QString before = folder();
      buttonFor(f.window.get(), "Parent Directory")
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::pressAction());
      // Each press waits until the shown folder changes, so no press is lost while a listing is
      // still pending.
      ASSERT_TRUE(waitUntil([&] { return folder() != before; }));
    }
    ASSERT_EQ(folder(), "/");
    EXPECT_EQ(disabled("Parent Directory"), true);
    buttonFor(f.window.get(), "Parent Directory")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // A press at the root leaves the folder at "/".
    EXPECT_EQ(folder(), "/");
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    ASSERT_TRUE(shown.ended());
  }
  {
    SCOPED_TRACE("save");
    ShownDialog shown(f.request(FileDialogRequest::Mode::save));
    QQuickItem* name = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (name = f.named("fileDialogName")) != nullptr; }));
    EXPECT_EQ(disabled("Save"), false);
    f.tap(name);
    QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier);
    // Deleting the selected text empties the field, and an empty name disables Save.
    QTest::keyClick(f.window.get(), Qt::Key_Delete);
    ASSERT_EQ(name->property("text").toString(), QString());
    EXPECT_EQ(disabled("Save"), true);
    for (const char c : QByteArray("kept.json")) QTest::keyClick(f.window.get(), c);
    EXPECT_EQ(disabled("Save"), false);
    buttonFor(f.window.get(), "Save")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(shown.ended());
    EXPECT_EQ(shown.answer, f.folder + "/kept.json");
  }
}

// With Qt's German translation loaded, as the app loads it for a German UI.
TEST(FileDialogTest, ItsTextsAreQtsInTheUiLanguage) {
  QTranslator german;
  // Qt's own German qtbase translation is loaded from Qt's translations folder; the test stops if
  // that translation is not installed.
  ASSERT_TRUE(german.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  QCoreApplication::installTranslator(&german);
  setPlatformLocale("de");
  DialogFixture f(390);
  ASSERT_TRUE(f.window);
  FileDialogRequest request = f.request(FileDialogRequest::Mode::save);
  request.nameFilters = {nameFilterFor("png")};
  ShownDialog dialog(request);
  ASSERT_TRUE(waitUntil([&] { return f.named("fileDialogTitle") != nullptr; }));
  QStringList shown;
  // The predicate always returns false, so find visits every item and gathers all visible texts.
  f.find([&](QQuickItem* item) {
    if (item->isVisible() && item->inherits("QQuickText")) shown << item->property("text").toString();
    return false;
  });
  for (const char* text : {"Speichern unter", "Dateiname:", "Dateien des Typs:", "Speichern", "Abbrechen"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_EQ(f.named("fileDialogFilter")->property("currentText").toString(), "PNG-Bild (*.png)");
  // Qt's own question of its file dialog, and its buttons.
  f.tap(f.named("fileDialogName"));
  QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier);
  for (const char c : QByteArray("list.json")) QTest::keyClick(f.window.get(), c);
  f.tap(f.named("fileDialogAccept"));
  // Accepting the existing list.json must raise Qt's German replace question at once.
  ASSERT_TRUE(f.named("fileDialogReplaceText"));
  EXPECT_EQ(f.named("fileDialogReplaceText")->property("text").toString(),
            QString::fromUtf8("Die Datei list.json existiert bereits.\nSoll sie überschrieben werden?"));
  EXPECT_EQ(f.named("fileDialogReplaceYes")->property("text").toString(), "Ja");
  EXPECT_EQ(f.named("fileDialogReplaceNo")->property("text").toString(), "Nein");
  // Answering No keeps the dialog open; only Cancel ends it.
  f.tap(f.named("fileDialogReplaceNo"));
  EXPECT_FALSE(dialog.finished);
  f.tap(f.named("fileDialogCancel"));
  EXPECT_TRUE(dialog.ended());
  // The translator and locale are restored so that later tests run in English.
  QCoreApplication::removeTranslator(&german);
  setPlatformLocale("en");
}

TEST(FileDialogTest, TheOpenDialogAnswersAFileOrNothing) {
  DialogFixture f(390);
  ASSERT_TRUE(f.window);
  const struct {
    const char* how;
    // Cancel and Escape are expected to answer with an empty string, while a dialog that never
    // appears answers with nullopt.
    std::optional<QString> answer;
  } cases[] = {
      {"open", f.folder + "/Old.JSON"},
      {"cancel", QString()},
      {"escape", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ShownDialog shown(f.request(FileDialogRequest::Mode::open));
    ASSERT_TRUE(waitUntil([&] { return f.row("Old.JSON") != nullptr; }));
    EXPECT_EQ(f.named("fileDialogTitle")->property("text").toString(), "Open");
    // Open mode shows no name field, so named returns null.
    EXPECT_EQ(f.named("fileDialogName"), nullptr) << "opening has no name field";
    QQuickItem* accept = f.named("fileDialogAccept");
    EXPECT_EQ(accept->property("text").toString(), "Open");
    // Open stays disabled until a file is picked.
    EXPECT_FALSE(accept->isEnabled()) << "nothing picked yet";
    if (QByteArray(c.how) == "open") {
      f.tap(f.row("Old.JSON"));
      EXPECT_TRUE(accept->isEnabled());
      f.tap(accept);
    } else if (QByteArray(c.how) == "cancel") {
      f.tap(f.named("fileDialogCancel"));
    } else {
      QTest::keyClick(f.window.get(), Qt::Key_Escape);
    }
    ASSERT_TRUE(shown.ended());
    EXPECT_EQ(shown.answer, c.answer);
    // After any ending, the dialog must leave the window.
    EXPECT_TRUE(waitUntil([&] { return f.named("fileChooserDialog") == nullptr; }));
  }

  // Without a window there is no dialog to wait for.
  QQuickItem loose;
  FileDialogRequest request = f.request(FileDialogRequest::Mode::open);
  // This item belongs to no window, so there is nothing to show the dialog in and the answer is
  // nullopt.
  request.context = &loose;
  EXPECT_EQ(await(chooseInWindow(request)), std::nullopt);
}

}  // namespace
}  // namespace velmor::platform
