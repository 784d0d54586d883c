#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

#include <QCoro/QCoroTask>

namespace velmor::app {

class DSSheetRequest;

// Opens the paste guide as a bottom sheet over `context` (closable by a tap
// outside and by dragging down); resumes when it has closed.
QCoro::Task<void> showPasteGuideSheet(QQuickItem* context);

// showPasteGuideSheet for QML: PasteGuide.show(contextItem) → the sheet's request.
class PasteGuide : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit PasteGuide(QObject* parent = nullptr) : QObject(parent) {}
  static DSSheetRequest* open(QQuickItem* context);
  Q_INVOKABLE QObject* show(QQuickItem* context) const;
};

}  // namespace velmor::app
