#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace velmor::platform {

// Whether the system asks for a light or a dark look, and when that changes.
class Appearance : public QObject {
  Q_OBJECT

 public:
  enum class Scheme { Light, Dark };
  Q_ENUM(Scheme)

  using QObject::QObject;
  ~Appearance() override = default;

  virtual Scheme scheme() const = 0;
  bool isDark() const { return scheme() == Scheme::Dark; }

 signals:
  // Emitted after scheme() has taken the new value; only on a real change.
  void schemeChanged(velmor::platform::Appearance::Scheme scheme);
};

// The appearance of this desktop: VELMOR_APPEARANCE ("light" or "dark") when
// set to one of those, else the desktop portal on the session bus (light when
// no portal answers).
std::unique_ptr<Appearance> createSystemAppearance(QObject* parent = nullptr);

// The scheme forced by VELMOR_APPEARANCE, if it names one.
std::optional<Appearance::Scheme> appearanceOverrideFromEnvironment();

// An appearance that never changes.
class FixedAppearance : public Appearance {
  Q_OBJECT

 public:
  explicit FixedAppearance(Scheme scheme, QObject* parent = nullptr) : Appearance(parent), scheme_(scheme) {}
  Scheme scheme() const override { return scheme_; }

 private:
  Scheme scheme_;
};

}  // namespace velmor::platform
