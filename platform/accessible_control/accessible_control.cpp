#include "accessible_control/accessible_control.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

#include "accessible_control/covering_watch.h"
#include "accessible_control/input_reach.h"

namespace velmor::platform {

namespace {

// The item's `Accessible` attached object (a child of the item), or null.
QObject* attachedOf(const QQuickItem* item) {
  for (QObject* child : item->children()) {
    if (child->inherits("QQuickAccessibleAttached")) return child;
  }
  return nullptr;
}

// The element of an AccessibleControl: what Qt Quick's element of a leaf
// item tells (role, name, description, a toggle's checked state, the press
// and toggle actions), and its disabled state: disabled while no press would
// reach the control (inputReaches).
class ControlElement : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit ControlElement(AccessibleControl* control) : QAccessibleObject(control) {}

  QWindow* window() const override { return item()->window(); }

  // The nearest item above with an element of its own, else the window's.
  QAccessibleInterface* parent() const override {
    QQuickWindow* window = item()->window();
    for (QQuickItem* up = item()->parentItem(); up && !(window && up == window->contentItem()); up = up->parentItem()) {
      if (QAccessibleInterface* element = QAccessible::queryAccessibleInterface(up)) return element;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QRect rect() const override {
    QQuickWindow* window = item()->window();
    if (!window) return {};
    const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
    return {window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
  }

  QString text(QAccessible::Text kind) const override {
    const QObject* attached = attachedOf(item());
    if (!attached) return {};
    if (kind == QAccessible::Name) return attached->property("name").toString();
    if (kind == QAccessible::Description) return attached->property("description").toString();
    return {};
  }

  QAccessible::Role role() const override {
    const QObject* attached = attachedOf(item());
    return attached ? attached->property("role").value<QAccessible::Role>() : QAccessible::NoRole;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    const QQuickWindow* window = item()->window();
    state.invisible = !window || !window->isVisible() || !item()->isVisible() || qFuzzyIsNull(item()->opacity());
    state.focusable = item()->activeFocusOnTab();
    state.focused = item()->hasActiveFocus();
    state.disabled = !inputReaches(item());
    if (const QObject* attached = attachedOf(item())) {
      state.checkable = attached->property("checkable").toBool();
      state.checked = attached->property("checked").toBool();
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    switch (role()) {
      case QAccessible::Button:
      case QAccessible::Link:
      case QAccessible::MenuItem:
        return {pressAction()};
      case QAccessible::CheckBox:
        return {pressAction(), toggleAction()};
      default:
        return {};
    }
  }
  // Runs the action's handler (`Accessible.onPressAction`, `onToggleAction`)
  // while a press would reach the control.
  void doAction(const QString& name) override {
    if (!actionNames().contains(name) || !inputReaches(item())) return;
    QObject* attached = attachedOf(item());
    if (!attached) return;
    if (name == pressAction()) QMetaObject::invokeMethod(attached, "pressAction");
    if (name == toggleAction()) QMetaObject::invokeMethod(attached, "toggleAction");
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
};

// Asked before Qt Quick's factory (the newest is asked first), with the
// class names of an object from its own up: a subclass is asked for this
// class too.
QAccessibleInterface* controlElements(const QString& className, QObject* object) {
  if (className != QLatin1String(AccessibleControl::staticMetaObject.className())) return nullptr;
  return new ControlElement(static_cast<AccessibleControl*>(object));
}

}  // namespace

AccessibleControl::AccessibleControl(QQuickItem* parent) : QQuickItem(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&controlElements);
    return true;
  }();
  Q_UNUSED(installed);
  // The item's own `enabled` and visibility follow every item's above it.
  connect(this, &QQuickItem::enabledChanged, this, &AccessibleControl::recheckReach);
  connect(this, &QQuickItem::visibleChanged, this, &AccessibleControl::recheckReach);
  connect(this, &QQuickItem::windowChanged, this, &AccessibleControl::watchReach);
  watchReach();
}

void AccessibleControl::watchReach() {
  for (const QMetaObject::Connection& connection : std::as_const(reachWatches_)) disconnect(connection);
  reachWatches_.clear();
  if (CoveringWatch* coverings = CoveringWatch::of(window())) {
    reachWatches_.append(connect(coverings, &CoveringWatch::changed, this, &AccessibleControl::recheckReach));
  }
  // A page stack takes no press while it moves a page (QQuickStackView is
  // not public: its signal is named).
  for (QQuickItem* up = parentItem(); up; up = up->parentItem()) {
    if (up->inherits("QQuickStackView"))
      reachWatches_.append(connect(up, SIGNAL(busyChanged()), this, SLOT(recheckReach())));
  }
  // Taken as it is now, without an event: nothing has changed for a screen
  // reader yet.
  reaches_ = inputReaches(this);
}

void AccessibleControl::recheckReach() {
  const bool reaches = inputReaches(this);
  if (reaches == reaches_) return;
  reaches_ = reaches;
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace velmor::platform
