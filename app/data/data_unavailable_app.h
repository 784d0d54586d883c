#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

namespace velmor::app {

// The stand-alone screen shown when the database exists but cannot be opened:
// its texts (Chinese when the system's primary language is Chinese, English
// otherwise), the cause as a detail line, and the retry action.
class DataUnavailableApp : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by start-up")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString bodyFirst READ bodyFirst CONSTANT)
  Q_PROPERTY(QString bodySecond READ bodySecond CONSTANT)
  Q_PROPERTY(QString buttonText READ buttonText CONSTANT)
  Q_PROPERTY(QString detail READ detail NOTIFY detailChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // The light palette only: the screen follows no theme.
  Q_PROPERTY(QColor background READ background CONSTANT)
  Q_PROPERTY(QColor surface READ surface CONSTANT)
  Q_PROPERTY(QColor ink READ ink CONSTANT)
  Q_PROPERTY(QColor inkSecondary READ inkSecondary CONSTANT)
  Q_PROPERTY(QColor inkTertiary READ inkTertiary CONSTANT)
  Q_PROPERTY(QColor onInk READ onInk CONSTANT)

 public:
  // `systemLanguage` is the language code of the system's primary locale.
  DataUnavailableApp(QString detail, std::function<void()> onRetry, const QString& systemLanguage,
                     QObject* parent = nullptr);

  static bool chineseFor(const QString& systemLanguage);

  QString title() const;
  QString bodyFirst() const;
  QString bodySecond() const;
  QString buttonText() const;
  const QString& detail() const { return detail_; }
  void setDetail(const QString& detail);
  bool busy() const { return busy_; }
  QColor background() const;
  QColor surface() const;
  QColor ink() const;
  QColor inkSecondary() const;
  QColor inkTertiary() const;
  QColor onInk() const;

  Q_INVOKABLE void retry();

 signals:
  void detailChanged();
  void busyChanged();

 private:
  QString detail_;
  std::function<void()> onRetry_;
  bool chinese_;
  bool busy_ = false;
};

}  // namespace velmor::app
