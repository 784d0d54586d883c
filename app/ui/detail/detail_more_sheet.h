#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace velmor::app {

// One row of the detail screen's More sheet.
struct DetailSheetRow {
  QString label{};
  QString icon{};  // an icon name of the set
  QString svg{};   // an icon asset, shown instead of `icon` when set
  bool danger = false;
  bool accent = false;
};

inline const QString kDetailMoreSheet = QStringLiteral("DetailMoreSheet");

// Shows the More sheet with `rows` (its content property "rows", one map
// {label, icon, svg, danger, accent} each) through the container's popups and
// gives the chosen row's index, or none when the sheet was dismissed.
QCoro::Task<std::optional<int>> showDetailMoreSheet(QPointer<QQuickItem> context, std::vector<DetailSheetRow> rows);

}  // namespace velmor::app
