#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmor::app {

// The common face of every provider: a value (held by the subclass) plus an
// explicit loading / value / error state and one change signal, emitted
// whenever the state or the value changes.
class Provider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("providers are owned by the root container")
  Q_PROPERTY(State state READ state NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  enum State { Loading, Value, Error };
  Q_ENUM(State)

  explicit Provider(QObject* parent = nullptr) : QObject(parent) {}

  State state() const { return state_; }
  bool loading() const { return state_ == Loading; }
  bool hasValue() const { return state_ == Value; }
  bool hasError() const { return state_ == Error; }
  const QString& error() const { return error_; }

 signals:
  void changed();

 protected:
  // The subclass stores its new value first, then calls this.
  void setValueState() {
    state_ = Value;
    error_.clear();
    emit changed();
  }
  void setErrorState(const QString& error) {
    state_ = Error;
    error_ = error;
    emit changed();
  }
  void setLoadingState() {
    state_ = Loading;
    error_.clear();
    emit changed();
  }

 private:
  State state_ = Loading;
  QString error_;
};

}  // namespace velmor::app
