#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include "kit/one_shot_request.h"

#include <functional>
#include <optional>
#include <vector>

namespace velmor::app {

// One entry of a context menu.
struct DSMenuItem {
  QString label{};
  std::function<void()> onTap{};
  QString icon{};            // an icon name of the set, or empty
  QString svg{};             // an icon asset; shown instead of `icon` when set
  bool destructive = false;  // shown last, in the danger colour
  bool quick = false;        // asks for a cell in the row at the top
};

// The groups the panel shows, as indexes into the caller's items, each in
// the caller's order. The quick row exists only with two or more candidates;
// a lone quick item is an ordinary row, and a destructive one is always
// among the destructive rows.
struct MenuPartition {
  std::vector<int> quick;
  std::vector<int> list;
  std::vector<int> destructive;

  bool showsQuickRow() const { return !quick.empty(); }
  friend bool operator==(const MenuPartition&, const MenuPartition&) = default;
};

struct MenuFlags {
  bool quick = false;
  bool destructive = false;
};

MenuPartition partitionMenu(const std::vector<MenuFlags>& items);

// Where the panel goes. The height is an estimate from the groups (the panel
// itself is as high as its content) and serves only this placement.
struct MenuPlacement {
  double estimatedHeight = 0;  // E
  double left = 0;
  double top = 0;
  bool below = true;   // opens below the anchor, else above it
  double originX = 0;  // scale origin, -1 the panel's left edge .. 1 its right edge
  friend bool operator==(const MenuPlacement&, const MenuPlacement&) = default;
};

inline constexpr double kMenuWidth = 240;

double estimatedMenuHeight(const MenuPartition& groups);
// An unset anchor is the centre of the area.
MenuPlacement placeMenu(const MenuPartition& groups, QSizeF area, QMarginsF safeArea, std::optional<QPointF> anchor);

// One open context menu. It finishes exactly once, after the panel has closed:
// the chosen item's action runs first, then `finished` is emitted.
class DSContextMenuRequest : public velmor::app::OneShotRequest {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by DSContextMenus.showDSContextMenu")
  // Items as maps {index, label, icon, svg, destructive, quick}.
  Q_PROPERTY(QVariantList quickItems READ quickItems CONSTANT)
  Q_PROPERTY(QVariantList listItems READ listItems CONSTANT)
  Q_PROPERTY(QVariantList destructiveItems READ destructiveItems CONSTANT)
  Q_PROPERTY(double panelLeft READ panelLeft CONSTANT)
  Q_PROPERTY(double panelTop READ panelTop CONSTANT)
  Q_PROPERTY(bool below READ below CONSTANT)
  Q_PROPERTY(double originX READ originX CONSTANT)
  Q_PROPERTY(int chosen READ chosen NOTIFY finished)

 public:
  DSContextMenuRequest(std::vector<DSMenuItem> items, MenuPlacement placement, QObject* parent = nullptr);

  QVariantList quickItems() const { return mapsOf(groups_.quick); }
  QVariantList listItems() const { return mapsOf(groups_.list); }
  QVariantList destructiveItems() const { return mapsOf(groups_.destructive); }
  double panelLeft() const { return placement_.left; }
  double panelTop() const { return placement_.top; }
  bool below() const { return placement_.below; }
  double originX() const { return placement_.originX; }
  int chosen() const { return chosen_; }  // -1 for none
  const MenuPlacement& placement() const { return placement_; }

  // A cell was tapped: the panel closes with that item.
  Q_INVOKABLE void choose(int index);
  // The backdrop was tapped: the panel closes with nothing.
  Q_INVOKABLE void dismiss();
  // The panel has closed (or gone): runs the chosen action, then finishes.
  Q_INVOKABLE void closed();

 signals:
  void closeRequested();  // the view plays its closing animation
  void finished();

 private:
  QVariantList mapsOf(const std::vector<int>& indexes) const;

  std::vector<DSMenuItem> items_;
  MenuPartition groups_;
  MenuPlacement placement_;
  int chosen_ = -1;
  bool closing_ = false;
};

// showDSContextMenu(context, items): opens the menu at the last press in the
// window of `context` (the window's centre before any press).
//   QML:  DSContextMenus.showDSContextMenu(item, [{label, onTap, icon, svg, destructive, quick}, …])
//   C++:  co_await DSContextMenus::showDSContextMenu(item, {DSMenuItem{…}, …});
class DSContextMenus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Completes once the menu has closed and, when an item was chosen, after its action.
  static QCoro::Task<> showDSContextMenu(QQuickItem* context, std::vector<DSMenuItem> items);
  // Opens without waiting; null when `context` is in no window.
  static DSContextMenuRequest* open(QQuickItem* context, std::vector<DSMenuItem> items);

  Q_INVOKABLE velmor::app::DSContextMenuRequest* showDSContextMenu(QQuickItem* context, const QJSValue& items) const;
};

}  // namespace velmor::app
