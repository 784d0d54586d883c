/*
 * Turns each DetailSheetRow into a QVariantMap and passes the list as the sheet's "rows" content
 * property to the screen popups' sheet. It then awaits the answer. An invalid answer gives none;
 * any other is read as a row index.
 */
#include "ui/detail/detail_more_sheet.h"

#include <QVariantList>
#include <QVariantMap>

#include "ui/views/screen_popups.h"

namespace velmor::app {

QCoro::Task<std::optional<int>> showDetailMoreSheet(QPointer<QQuickItem> context, std::vector<DetailSheetRow> rows) {
  QVariantList maps;
  for (const DetailSheetRow& row : rows) {
    maps.push_back(QVariantMap{{QStringLiteral("label"), row.label},
                               {QStringLiteral("icon"), row.icon},
                               {QStringLiteral("svg"), row.svg},
                               {QStringLiteral("danger"), row.danger},
                               {QStringLiteral("accent"), row.accent}});
  }
  DSSheetOptions options;
  options.contentProperties = {{QStringLiteral("rows"), maps}};
  auto shown = screenPopups().sheet(context, kDetailMoreSheet, std::move(options), "Detail");
  const QVariant chosen = co_await std::move(shown);
  if (!chosen.isValid()) co_return std::nullopt;
  // The index is not range-checked here; the caller checks it against its rows.
  co_return chosen.toInt();
}

}  // namespace velmor::app
