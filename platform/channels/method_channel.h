#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace velmor::platform {

// One call on a named channel: a method name and its arguments (maps are
// QVariantMap, lists QVariantList, texts QString, integers qint64).
struct MethodCall {
  QString method;
  QVariant arguments;
};

// The other end has no handler on the channel, or does not implement the method.
class MissingPluginException : public std::runtime_error {
 public:
  explicit MissingPluginException(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The other end answered with an error.
class PlatformException : public std::runtime_error {
 public:
  PlatformException(QString code, QString message)
      : std::runtime_error(QStringLiteral("PlatformException(%1, %2)").arg(code, message).toStdString()),
        code_(std::move(code)),
        message_(std::move(message)) {}
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }

 private:
  QString code_;
  QString message_;
};

// A handler answers a call with a result, raises MissingPluginException for a
// method it does not implement, or raises PlatformException.
using MethodHandler = std::function<QVariant(const MethodCall&)>;

// The in-process messenger between the app and the host program (which load
// into one process): named channels, each with a handler on the host's side
// and one on the app's side. Calls run on the caller's thread (the UI thread)
// and return the handler's result.
class BinaryMessenger {
 public:
  static BinaryMessenger& instance();

  void setHostHandler(const QString& channel, MethodHandler handler);
  void setAppHandler(const QString& channel, MethodHandler handler);
  // From the app to the host; raises MissingPluginException without a handler.
  QVariant invokeHost(const QString& channel, const MethodCall& call);
  // From the host to the app; raises MissingPluginException without a handler.
  QVariant invokeApp(const QString& channel, const MethodCall& call);
  // Removes every handler (tests).
  void reset();

 private:
  QHash<QString, MethodHandler> host_;
  QHash<QString, MethodHandler> app_;
};

// The app's end of one named channel.
class MethodChannel {
 public:
  MethodChannel(QString name, BinaryMessenger& messenger = BinaryMessenger::instance())
      : name_(std::move(name)), messenger_(messenger) {}

  const QString& name() const { return name_; }
  // Calls the host; raises MissingPluginException or PlatformException.
  QVariant invokeMethod(const QString& method, const QVariant& arguments = {}) {
    return messenger_.invokeHost(name_, {method, arguments});
  }
  // Installs the handler of calls from the host.
  void setMethodCallHandler(MethodHandler handler) { messenger_.setAppHandler(name_, std::move(handler)); }

 private:
  QString name_;
  BinaryMessenger& messenger_;
};

}  // namespace velmor::platform
