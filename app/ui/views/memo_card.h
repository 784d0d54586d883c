#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmor::app {

// Texts of a memo card that are built from the dot.
class MemoCardTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit MemoCardTexts(QObject* parent = nullptr) : QObject(parent) {}

  // The quote strip of an annotation: "Annotation · {snippet}", or the
  // deleted-root text when `hasRoot` is false.
  Q_INVOKABLE QString quote(bool hasRoot, const QString& rootContent) const;

  // The derived flags of a card.
  Q_INVOKABLE static bool showsQuote(bool supportsAnnotations, const QString& parentId) {
    return supportsAnnotations && !parentId.isEmpty();
  }
  Q_INVOKABLE static bool showsBadge(bool supportsAnnotations, const QString& parentId, int annotationCount) {
    return supportsAnnotations && parentId.isEmpty() && annotationCount >= 1;
  }
};

}  // namespace velmor::app
