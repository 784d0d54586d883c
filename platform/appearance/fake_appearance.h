#pragma once

#include "appearance/appearance.h"

namespace velmor::platform {

// Test stand-in: the scheme is whatever the test sets.
class FakeAppearance : public Appearance {
  Q_OBJECT

 public:
  explicit FakeAppearance(Scheme scheme = Scheme::Light, QObject* parent = nullptr)
      : Appearance(parent), scheme_(scheme) {}

  Scheme scheme() const override { return scheme_; }

  void setScheme(Scheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    emit schemeChanged(scheme_);
  }

 private:
  Scheme scheme_;
};

}  // namespace velmor::platform
