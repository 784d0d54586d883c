// velmor_atspi: a screen reader's view of a program over the real AT-SPI bus
// (the accessibility bus of the session bus in DBUS_SESSION_BUS_ADDRESS), for
// the process tests on a private X server:
//
//   velmor_atspi state APP ROLE NAME         prints "enabled" or "disabled",
//                                            and " checked" when checked
//   velmor_atspi act APP ROLE NAME ACTION    runs the element's action
//   velmor_atspi grab APP ROLE NAME          asks the element for the focus
//                                            (GrabFocus), prints its answer
//                                            ("true" or "false")
//   velmor_atspi focused APP ROLE NAME       prints "focused" or "unfocused"
//   velmor_atspi text APP ROLE NAME          prints the element's text
//   velmor_atspi where APP ROLE NAME         prints the screen position of
//                                            the element's centre, "X Y"
//   velmor_atspi watch                       prints "NAME enabled 1|0" for
//                                            each element that says it turned
//                                            enabled or disabled ("NAME
//                                            checked 1|0" for checked), after
//                                            a first line "watching"
//
// APP is the program's name on the bus; ROLE an AT-SPI role name ("push
// button", "check box", "text"); NAME the element's name ("" for Qt Quick's
// editors, which have none). Of several elements of that role and name, the
// one showing is taken. Exit status: 0 once done, 1 when
// the program or the element is not on the bus, 2 on a wrong call.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// AT-SPI's state bits.
constexpr int kChecked = 4;
constexpr int kEnabled = 8;
constexpr int kFocused = 12;
constexpr int kShowing = 25;

struct Ref {
  QString service;
  QString path;
};

class Bus {
 public:
  explicit Bus(QDBusConnection connection) : bus_(std::move(connection)) {}

  QDBusMessage call(const Ref& ref, const QString& interface, const QString& method,
                    const QVariantList& arguments = {}) const {
    QDBusMessage message = QDBusMessage::createMethodCall(ref.service, ref.path, interface, method);
    message.setArguments(arguments);
    return bus_.call(message);
  }

  QString name(const Ref& ref) const {
    const QDBusMessage reply = call(ref, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
    return reply.arguments().isEmpty() ? QString() : reply.arguments().at(0).value<QDBusVariant>().variant().toString();
  }
  QString role(const Ref& ref) const {
    const QDBusMessage reply = call(ref, kAccessible, QStringLiteral("GetRoleName"));
    return reply.arguments().isEmpty() ? QString() : reply.arguments().at(0).toString();
  }
  quint64 state(const Ref& ref) const {
    const QDBusMessage reply = call(ref, kAccessible, QStringLiteral("GetState"));
    if (reply.arguments().isEmpty()) return 0;
    QList<uint> words;
    reply.arguments().at(0).value<QDBusArgument>() >> words;
    return words.size() < 2 ? 0 : (quint64(words[1]) << 32) | words[0];
  }
  QList<Ref> children(const Ref& ref) const {
    const QDBusMessage reply = call(ref, kAccessible, QStringLiteral("GetChildren"));
    QList<Ref> refs;
    if (reply.arguments().isEmpty()) return refs;
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      QString service;
      QDBusObjectPath path;
      list.beginStructure();
      list >> service >> path;
      list.endStructure();
      refs.append({service, path.path()});
    }
    list.endArray();
    return refs;
  }
  QStringList actions(const Ref& ref) const {
    const QDBusMessage reply = call(ref, kAction, QStringLiteral("GetActions"));
    QStringList names;
    if (reply.arguments().isEmpty()) return names;
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      QString actionName, description, keys;
      list.beginStructure();
      list >> actionName >> description >> keys;
      list.endStructure();
      names.append(actionName);
    }
    list.endArray();
    return names;
  }

  std::optional<Ref> app(const QString& appName) const {
    for (const Ref& ref :
         children({QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")})) {
      if (name(ref) == appName) return ref;
    }
    return std::nullopt;
  }

  // The element of `role` and `name` in the tree under `from`, the showing
  // one first.
  std::optional<Ref> find(const Ref& from, const QString& roleName, const QString& elementName) const {
    std::optional<Ref> found;
    findIn(from, roleName, elementName, found);
    return found;
  }

 private:
  // Returns true once a showing element is found.
  bool findIn(const Ref& ref, const QString& roleName, const QString& elementName, std::optional<Ref>& found) const {
    if (name(ref) == elementName && role(ref) == roleName) {
      if (state(ref) & (quint64(1) << kShowing)) {
        found = ref;
        return true;
      }
      if (!found) found = ref;
    }
    for (const Ref& child : children(ref)) {
      if (findIn(child, roleName, elementName, found)) return true;
    }
    return false;
  }

  QDBusConnection bus_;
};

// Prints the events of elements turning enabled or disabled.
class Watcher : public QObject {
  Q_OBJECT

 public:
  explicit Watcher(const Bus& bus) : bus_(bus) {}

 public slots:
  // StateChanged(kind, on, 0, any, properties)
  void stateChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QString kind = arguments[0].toString();
    const int on = arguments[1].toInt();
    if (kind != QLatin1String("enabled") && kind != QLatin1String("checked")) return;
    const QString elementName = bus_.name({message.service(), message.path()});
    std::printf("%s %s %d\n", qPrintable(elementName), qPrintable(kind), on);
    std::fflush(stdout);
  }

 private:
  const Bus& bus_;
};

int usage() {
  std::fputs("usage: velmor_atspi state|grab|focused|text|where APP ROLE NAME | act APP ROLE NAME ACTION | watch\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList args = application.arguments().mid(1);
  if (args.isEmpty()) return usage();
  const QString command = args[0];
  if (!((command == QLatin1String("state") && args.size() == 4) ||
        (command == QLatin1String("act") && args.size() == 5) ||
        (QStringList{"grab", "focused", "text", "where"}.contains(command) && args.size() == 4) ||
        (command == QLatin1String("watch") && args.size() == 1))) {
    return usage();
  }

  // The accessibility bus, as the session bus names it.
  const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
      QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                     QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
  if (!address.isValid()) {
    std::fprintf(stderr, "no accessibility bus: %s\n", qPrintable(address.error().message()));
    return 1;
  }
  const Bus bus(QDBusConnection::connectToBus(address.value(), QStringLiteral("velmor_atspi")));

  if (command == QLatin1String("watch")) {
    QDBusConnection connection(QStringLiteral("velmor_atspi"));
    Watcher watcher(bus);
    if (!connection.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                            QStringLiteral("StateChanged"), &watcher, SLOT(stateChanged(QDBusMessage)))) {
      std::fputs("cannot hear events\n", stderr);
      return 1;
    }
    // The programs send the events that a listener has asked the registry for.
    const QDBusMessage registered =
        bus.call({QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry")},
                 QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                 {QStringLiteral("object:state-changed"), QStringList(), QString()});
    if (registered.type() == QDBusMessage::ErrorMessage) {
      std::fprintf(stderr, "cannot listen: %s\n", qPrintable(registered.errorMessage()));
      return 1;
    }
    std::puts("watching");
    std::fflush(stdout);
    return application.exec();
  }

  const std::optional<Ref> app = bus.app(args[1]);
  if (!app) {
    std::fprintf(stderr, "%s is not on the accessibility bus\n", qPrintable(args[1]));
    return 1;
  }
  const std::optional<Ref> element = bus.find(*app, args[2], args[3]);
  if (!element) {
    std::fprintf(stderr, "no %s \"%s\" on the bus\n", qPrintable(args[2]), qPrintable(args[3]));
    return 1;
  }
  if (command == QLatin1String("state")) {
    const quint64 state = bus.state(*element);
    std::printf("%s%s\n", (state & (quint64(1) << kEnabled)) ? "enabled" : "disabled",
                (state & (quint64(1) << kChecked)) ? " checked" : "");
    return 0;
  }
  if (command == QLatin1String("focused")) {
    std::puts((bus.state(*element) & (quint64(1) << kFocused)) ? "focused" : "unfocused");
    return 0;
  }
  if (command == QLatin1String("grab")) {
    const QDBusMessage reply = bus.call(*element, kComponent, QStringLiteral("GrabFocus"));
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) return 1;
    std::puts(reply.arguments().at(0).toBool() ? "true" : "false");
    return 0;
  }
  if (command == QLatin1String("text")) {
    const QDBusMessage reply = bus.call(*element, kText, QStringLiteral("GetText"), {0, -1});
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) return 1;
    std::puts(qPrintable(reply.arguments().at(0).toString()));
    return 0;
  }
  if (command == QLatin1String("where")) {
    // GetExtents(0: screen coordinates) answers (x, y, width, height).
    const QDBusMessage reply = bus.call(*element, kComponent, QStringLiteral("GetExtents"), {uint(0)});
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) return 1;
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = reply.arguments().at(0).value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    std::printf("%d %d\n", x + width / 2, y + height / 2);
    return 0;
  }
  const int index = static_cast<int>(bus.actions(*element).indexOf(args[4]));
  if (index < 0) {
    std::fprintf(stderr, "\"%s\" has no action %s\n", qPrintable(args[3]), qPrintable(args[4]));
    return 1;
  }
  const QDBusMessage done = bus.call(*element, kAction, QStringLiteral("DoAction"), {index});
  return done.type() == QDBusMessage::ErrorMessage ? 1 : 0;
}

#include "atspi_probe.moc"
