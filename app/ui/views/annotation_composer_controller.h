#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace velmor::app {

// The state of the inline composer in which an annotation is written or a
// dot is edited: Save is possible while the trimmed text is not empty and no
// save is running; a save that is not accepted returns to editing with the
// text intact, an accepted one stays saving until the caller removes the
// composer.
class AnnotationComposerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
  // function(trimmedText) → true/false, or undefined when the caller answers
  // later through submitFinished().
  Q_PROPERTY(QJSValue submitAction READ submitAction WRITE setSubmitAction NOTIFY submitActionChanged)

 public:
  using Submit = std::function<QCoro::Task<bool>(QString)>;

  explicit AnnotationComposerController(QObject* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  bool canSave() const;
  bool saving() const { return saving_; }
  QJSValue submitAction() const { return submitAction_; }
  void setSubmitAction(const QJSValue& action);
  // C++ callers: the submission as a task.
  void setOnSubmit(Submit submit) { onSubmit_ = std::move(submit); }

  Q_INVOKABLE void save();
  // The answer to a submission that was not answered at once.
  Q_INVOKABLE void submitFinished(bool accepted);

  // Quotes show on one line: runs of white space become one space, trimmed.
  Q_INVOKABLE static QString oneLine(const QString& text);

 signals:
  void textChanged();
  void stateChanged();
  void submitActionChanged();

 private:
  void setSaving(bool saving);

  QString text_;
  bool saving_ = false;
  QJSValue submitAction_;
  Submit onSubmit_;
};

}  // namespace velmor::app
