/*
 * Shows the app's own file dialog for a document pick and turns its answer into the picker's
 * result: an open-mode request with one name filter per requested extension, started in the
 * documents folder, giving at most one file.
 */
#include "document_picker/document_picker.h"

#include <QFileInfo>

#include <stdexcept>

#include "file_dialog/file_dialog.h"

namespace velmor::platform {

QCoro::Task<std::optional<std::vector<PickedFile>>> QuickDocumentPicker::pickFiles(DocumentPickRequest request) {
  FileDialogRequest dialog;
  dialog.mode = FileDialogRequest::Mode::open;
  dialog.title = request.title;
  for (const QString& extension : request.extensions) dialog.nameFilters << nameFilterFor(extension);
  dialog.startFolder = documentsStartFolder();
  dialog.context = request.context;
  auto choosing = chooseInWindow(std::move(dialog));
  const std::optional<QString> chosen = co_await std::move(choosing);
  // No answer from chooseInWindow is treated as having no window to show the dialog in; an empty
  // path is a cancel.
  if (!chosen) throw std::runtime_error("the document picker needs a window");
  if (chosen->isEmpty()) co_return std::nullopt;
  co_return std::vector<PickedFile>{{QFileInfo(*chosen).fileName(), *chosen}};
}

}  // namespace velmor::platform
