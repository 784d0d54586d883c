#pragma once

#include "document_picker/document_picker.h"

#include <QCoro/QCoroSignal>

#include <QObject>

#include <stdexcept>

namespace velmor::platform {

// Answers with `result` (nothing: cancelled), or raises `failWith`. With
// `holdOpen` the dialog stays open until answer() is called.
class FakeDocumentPicker : public QObject, public DocumentPicker {
  Q_OBJECT

 public:
  QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(DocumentPickRequest request) override {
    requests.push_back(request);
    if (!failWith.isEmpty()) throw std::runtime_error(failWith.toStdString());
    if (holdOpen) {
      open_ = true;
      auto answered = qCoro(this, &FakeDocumentPicker::answered);
      co_await std::move(answered);
      open_ = false;
    }
    co_return result;
  }

  // Picks one file (or cancels, with an empty path list).
  static std::optional<std::vector<PickedFile>> one(const QString& path) {
    return std::vector<PickedFile>{{path.section(QLatin1Char('/'), -1), path}};
  }

  bool isOpen() const { return open_; }
  void answer() { emit answered(); }

  std::vector<DocumentPickRequest> requests;
  std::optional<std::vector<PickedFile>> result;
  QString failWith;
  bool holdOpen = false;

 signals:
  void answered();

 private:
  bool open_ = false;
};

}  // namespace velmor::platform
