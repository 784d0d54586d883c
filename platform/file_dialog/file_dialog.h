#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <optional>

namespace velmor::platform {

// What a file dialog asks the user for.
struct FileDialogRequest {
  enum class Mode { open, save };
  Mode mode = Mode::open;
  // Empty: Qt's "Open" or "Save As" in the UI language.
  QString title;
  // "JSON (*.json)", …; the first one is selected.
  QStringList nameFilters;
  QString startFolder;
  // The name the file-name field starts with (save only).
  QString suggestedName;
  // An item in the window the dialog belongs to.
  QPointer<QQuickItem> context;
};

// The filter of one extension: "JSON (*.json)", "Markdown (*.md)",
// "PNG image (*.png)" (the word in the UI language), else "XYZ (*.xyz)".
QString nameFilterFor(const QString& extension);

// The folder a dialog of documents starts in: the documents folder when it
// exists, else the home folder.
QString documentsStartFolder();

// Our own file dialog in the window of the request's item, laid out to fit
// that window at any size, its texts from Qt's translations. The chosen path,
// empty when cancelled; nothing when it cannot be shown (no window).
QCoro::Task<std::optional<QString>> chooseInWindow(FileDialogRequest request);

// Between the dialog (ours or the portal's) and the waiting flow: the first
// answer ends the wait; an empty path means cancelled.
class FileDialogChoice : public QObject {
  Q_OBJECT
  // The dialog's own texts, from Qt's translations: "save", "open",
  // "cancel", "fileName", "fileType", "parentFolder", "name", "size",
  // "modified", "yes", "no".
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

 public:
  using QObject::QObject;

  static QVariantMap texts();

  // The folder as a path to show.
  Q_INVOKABLE QString displayPath(const QUrl& folder) const;
  // The folder above `folder`; none at the top (the root folder).
  Q_INVOKABLE QUrl parentOf(const QUrl& folder) const;
  // The patterns of a filter: {"*.json"} for "JSON (*.json)".
  Q_INVOKABLE QStringList globsOf(const QString& filter) const;

 public slots:
  // A file picked in the list.
  void acceptFile(const QUrl& file);
  // Saving: a name typed (or picked) in `folder`. A blank name is ignored;
  // the name of a folder opens that folder (folderNamed); the name of an
  // entry that is there (a file, a link, anything but a folder) asks first
  // whether to replace it (replaceAsked); any other name is the answer.
  void acceptName(const QUrl& folder, const QString& name);
  // The question's answers: Yes makes the named entry the answer; No leaves
  // the dialog open with no answer.
  void replace();
  void keep();
  void reject();
  // The portal's org.freedesktop.portal.Request.Response.
  void portalResponse(uint response, const QVariantMap& results);

 signals:
  void chosen(const QString& path);
  void folderNamed(const QUrl& folder);
  // Qt's own question of its file dialog, naming the file.
  void replaceAsked(const QString& question);

 private:
  void finish(const QString& path);
  bool done_ = false;
  // The path the question is about.
  QString asked_;
};

}  // namespace velmor::platform
