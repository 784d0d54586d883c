#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace velmor::platform {

// Links that ask the app to do something: the one the app was launched with
// and those that arrive while it runs. The host fills it; tests use it as is.
class LinkSource : public QObject {
  Q_OBJECT

 public:
  explicit LinkSource(std::optional<QString> initialLink = std::nullopt, QObject* parent = nullptr);

  // The link the app was launched with, or nullopt.
  std::optional<QString> initialLink() const { return initialLink_; }

  // Hands over a link that arrived while the app runs (emits linkReceived).
  void receive(const QString& url);

 signals:
  void linkReceived(const QString& url);

 private:
  std::optional<QString> initialLink_;
};

}  // namespace velmor::platform
