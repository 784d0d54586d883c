#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmor::app {

// The first-run guide: four pages, one button that ends it on every page.
class OnboardingController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int page READ page NOTIFY pageChangedSignal)
  Q_PROPERTY(bool lastPage READ lastPage NOTIFY pageChangedSignal)

 public:
  static constexpr int kPages = 4;

  explicit OnboardingController(QObject* parent = nullptr) : QObject(parent) {}

  int page() const { return page_; }
  bool lastPage() const { return page_ == kPages - 1; }

  // The page view now mostly shows `page` (swipe or dot): a selection
  // haptic when that is a different page.
  Q_INVOKABLE void pageChanged(int page);
  // Marks the guide as seen ("guide" = false) and then emits finished; a
  // failed write leaves the guide on screen and answers false.
  Q_INVOKABLE bool finish();

  // "images/guideN_mode" for Chinese, "images/guideN_en_mode" otherwise
  // (mode "light" or "dark"), as a resource URL.
  Q_INVOKABLE static QString guideAsset(int n, bool dark, const QString& languageCode);

 signals:
  void pageChangedSignal();
  void finished();

 private:
  int page_ = 0;
};

}  // namespace velmor::app
