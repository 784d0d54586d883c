/*
 * Lays out and runs the context menu. partitionMenu sorts the items' flags into quick, list and
 * destructive groups, and placeMenu turns those groups into a panel position. DSContextMenus::open
 * builds a DSContextMenuRequest from both and opens the popup QML. The view reads the groups as
 * maps and calls choose() or dismiss() to start closing. It then calls closed(), which runs the
 * chosen action and finishes the request. The QML entry point first converts a JS array of item
 * objects into DSMenuItem values.
 */
#include "ds/components/ds_context_menu.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include "kit/guard.h"
#include "kit/popup_opener.h"

#include <algorithm>

#include "ds/ds_haptics.h"
#include "ds/pointer_tracker.h"
#include "log/log.h"

namespace velmor::app {

MenuPartition partitionMenu(const std::vector<MenuFlags>& items) {
  MenuPartition out;
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuFlags& f = items[static_cast<std::size_t>(i)];
    // A destructive item is never a quick candidate, even with quick set.
    if (f.quick && !f.destructive) candidates.push_back(i);
  }
  // Example: flags [quick, quick, quick+destructive, plain] give candidates {0,1}, so quick={0,1},
  // list={3} and destructive={2}. If only item 0 is quick, there is no row and 0 goes into list.
  const bool quickRow = candidates.size() >= 2;
  if (quickRow) out.quick = candidates;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuFlags& f = items[static_cast<std::size_t>(i)];
    if (f.destructive) {
      out.destructive.push_back(i);
    } else if (!(quickRow && f.quick)) {
      out.list.push_back(i);
    }
  }
  return out;
}

double estimatedMenuHeight(const MenuPartition& groups) {
  // 44 per list row, plus 70 for the quick row, plus 53 for the whole destructive group. For
  // example, 3 list rows, a quick row and 2 destructive items give 132+70+53 = 255.
  double e = 44.0 * static_cast<double>(groups.list.size());
  if (groups.showsQuickRow()) e += 70;
  if (!groups.destructive.empty()) e += 53;  // one allowance however many
  return e;
}

MenuPlacement placeMenu(const MenuPartition& groups, QSizeF area, QMarginsF safeArea, std::optional<QPointF> anchor) {
  const double w = area.width();
  const double h = area.height();
  const QPointF at = anchor.value_or(QPointF(w / 2, h / 2));
  MenuPlacement p;
  p.estimatedHeight = estimatedMenuHeight(groups);
  const double outer = p.estimatedHeight + 12;

  const double minLeft = safeArea.left() + 12;
  // maxLeft never falls below minLeft, so the clamp range stays valid even in an area narrower
  // than the panel. Example: w=400 gives maxLeft=148, and an anchor at x=380 gives 260, clamped to
  // 148.
  const double maxLeft = std::max(minLeft, w - kMenuWidth - 12 - safeArea.right());
  p.left = std::clamp(at.x() - kMenuWidth / 2, minLeft, maxLeft);

  const double bottomLimit = h - safeArea.bottom() - 12;
  // Opens below when the anchor, a 12 px gap and outer fit above bottomLimit. Otherwise it opens
  // above, at at.y-12-outer, but never lower than bottomLimit-outer, and the top margin wins over
  // both. Example: h=800, E=255, at.y=600 gives 879>788, so top = min(321, 521) = 321.
  p.below = at.y() + 12 + outer <= bottomLimit;
  p.top = p.below ? at.y() + 12 : std::max(safeArea.top() + 12, std::min(at.y() - 12 - outer, bottomLimit - outer));
  // Maps the anchor's x within the panel onto -1..1. With left=148 and at.x=380, (232/240)*2-1 ≈
  // 0.93.
  p.originX = std::clamp((at.x() - p.left) / kMenuWidth * 2 - 1, -1.0, 1.0);
  return p;
}

namespace {
std::vector<MenuFlags> flagsOf(const std::vector<DSMenuItem>& items) {
  std::vector<MenuFlags> flags;
  flags.reserve(items.size());
  for (const auto& item : items) flags.push_back({item.quick, item.destructive});
  return flags;
}
}  // namespace

DSContextMenuRequest::DSContextMenuRequest(std::vector<DSMenuItem> items, MenuPlacement placement, QObject* parent)
    : OneShotRequest(parent),
      items_(std::move(items)),
      groups_(partitionMenu(flagsOf(items_))),
      placement_(placement) {}

QVariantList DSContextMenuRequest::mapsOf(const std::vector<int>& indexes) const {
  QVariantList out;
  for (int i : indexes) {
    const DSMenuItem& item = items_[static_cast<std::size_t>(i)];
    out.append(QVariantMap{{"index", i},
                           {"label", item.label},
                           {"icon", item.icon},
                           {"svg", item.svg},
                           {"destructive", item.destructive},
                           {"quick", item.quick}});
  }
  return out;
}

void DSContextMenuRequest::choose(int index) {
  // Ignored while closing or finished, or for an index outside items_. The first valid choose or
  // dismiss wins, and it only asks the view to animate closed.
  if (closing_ || isFinished() || index < 0 || index >= static_cast<int>(items_.size())) return;
  closing_ = true;
  chosen_ = index;
  emit closeRequested();
}

void DSContextMenuRequest::dismiss() {
  if (closing_ || isFinished()) return;
  closing_ = true;
  emit closeRequested();
}

void DSContextMenuRequest::closed() {
  finishOnce([&] {
    // The menu is gone: the action may open a route of its own.
    if (chosen_ >= 0) {
      const DSMenuItem& item = items_[static_cast<std::size_t>(chosen_)];
      // The action runs before finished is emitted, so an awaiting caller resumes only after it.
      if (item.onTap) kit::guarded("DSContextMenu", "action", item.onTap);
    }
    emit finished();
  });
}

DSContextMenuRequest* DSContextMenus::open(QQuickItem* context, std::vector<DSMenuItem> items) {
  return kit::guardedOr<DSContextMenuRequest*>("DSContextMenu", "open", nullptr, [&]() -> DSContextMenuRequest* {
    // With no window there is no haptic and nothing opens.
    if (!context || !context->window()) return nullptr;
    DSHaptics::medium();
    QQuickItem* area = context->window()->contentItem();
    const QSizeF size(area->width(), area->height());
    // Desktop windows have no safe-area insets.
    const MenuPlacement placement =
        placeMenu(partitionMenu(flagsOf(items)), size, QMarginsF(), PointerTracker::lastDownPosition());
    auto* request = new DSContextMenuRequest(std::move(items), placement);
    QObject* popup = kit::openPopup("DSContextMenu", context,
                                    QStringLiteral("qrc:/qt/qml/Velmor/DesignSystem/components/DSContextMenuPopup.qml"),
                                    request, "openMenu");
    return popup ? request : nullptr;
  });
}

QCoro::Task<> DSContextMenus::showDSContextMenu(QQuickItem* context, std::vector<DSMenuItem> items) {
  // request is null when nothing opened.
  QPointer<DSContextMenuRequest> request = open(context, std::move(items));
  co_await OneShotRequest::wait(request.data());
}

DSContextMenuRequest* DSContextMenus::showDSContextMenu(QQuickItem* context, const QJSValue& items) const {
  std::vector<DSMenuItem> made;
  // The array is read by length and index. destructive and quick use toBool, so any truthy value
  // sets them; icon and svg are copied only when present.
  const int length = items.property(QStringLiteral("length")).toInt();
  for (int i = 0; i < length; ++i) {
    const QJSValue v = items.property(static_cast<quint32>(i));
    DSMenuItem item;
    item.label = v.property(QStringLiteral("label")).toString();
    if (v.hasProperty(QStringLiteral("icon"))) item.icon = v.property(QStringLiteral("icon")).toString();
    if (v.hasProperty(QStringLiteral("svg"))) item.svg = v.property(QStringLiteral("svg")).toString();
    item.destructive = v.property(QStringLiteral("destructive")).toBool();
    item.quick = v.property(QStringLiteral("quick")).toBool();
    QJSValue action = v.property(QStringLiteral("onTap"));
    if (action.isCallable()) {
      // The JS function is captured with the label. An error value it returns is logged under
      // DSContextMenu with that label, not raised.
      item.onTap = [action, label = item.label]() mutable {
        const QJSValue result = action.call();
        if (result.isError())
          qCDebug(velmor::log::category("DSContextMenu")).noquote() << label << "failed:" << result.toString();
      };
    }
    made.push_back(std::move(item));
  }
  return open(context, std::move(made));
}

}  // namespace velmor::app
