#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoro/QCoroTask>

namespace velmor::app {

// The web pages of the About rows: the build's settings, unless the
// container provides others (ProviderScope::provide<AboutPages>).
struct AboutPages {
  QString feedback, rate, privacy, terms;
  static const AboutPages& fromBuild();
};

// The settings sheet: the three switches (each writes its preference at
// once; automatic paste switched on then explains the paste permission), the
// rows to the data screens, the About rows (web pages that are build
// settings; a row without an address is not shown) and the version line. It holds no state of its own: switch
// positions come from SettingsNotifier, the Trash count from the Trash list.
class SettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* contextItem MEMBER contextItem_ NOTIFY contextItemChanged)
  Q_PROPERTY(bool openCreateOnLaunch READ openCreateOnLaunch NOTIFY settingsChanged)
  Q_PROPERTY(bool autoPaste READ autoPaste NOTIFY settingsChanged)
  Q_PROPERTY(bool showFormerMe READ showFormerMe NOTIFY settingsChanged)
  // The number of dots in the Trash when at least 1, else empty.
  Q_PROPERTY(QString trashCount READ trashCount NOTIFY trashChanged)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)

 public:
  enum Page { Feedback, Rate, Privacy, Terms };
  Q_ENUM(Page)

  explicit SettingsController(QObject* parent = nullptr);

  bool openCreateOnLaunch() const;
  bool autoPaste() const;
  bool showFormerMe() const;
  QString trashCount() const;
  static QString versionText();
  // The address of an About row (a build setting; may be empty).
  QString pageUrl(Page page) const;
  // Whether the row has an address to open; a row without one is not shown.
  Q_INVOKABLE bool hasPage(velmor::app::SettingsController::Page page) const;

  Q_INVOKABLE void setOpenCreateOnLaunch(bool value);
  Q_INVOKABLE void setShowFormerMe(bool value);
  // Writes, then (switched on, the sheet still shown) opens the paste guide.
  Q_INVOKABLE void setAutoPaste(bool value);
  QCoro::Task<void> setAutoPasteAsync(bool value);
  Q_INVOKABLE void showPasteGuide();

  Q_INVOKABLE void openBackupRestore();
  Q_INVOKABLE void openLocalSnapshots();
  Q_INVOKABLE void openTrash();
  Q_INVOKABLE void openImportExport();
  // A web page in the external browser (through the URL opener).
  Q_INVOKABLE void openPage(velmor::app::SettingsController::Page page);
  Q_INVOKABLE void done();

 signals:
  void contextItemChanged();
  void settingsChanged();
  void trashChanged();

 private:
  QPointer<QQuickItem> contextItem_;
  AboutPages pages_;
};

}  // namespace velmor::app
