#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include "velmor_data/memo.h"

// The route table: the one place that knows where a page's or a sheet's QML
// lives. Each lives in its screen's QML module, qrc:/qt/qml/Velmor/<Module>/<Name>.qml
// (Qt 6.4 loads a component by URL, not by module and type name).
namespace velmor::app {

// A page of the app and the properties it starts with.
struct PageRoute {
  QString page;  // "SearchPage"
  QVariantMap properties;

  QUrl url() const;
  friend bool operator==(const PageRoute&, const PageRoute&) = default;
};

// The routes of the app's screens.
namespace routes {
PageRoute home();
PageRoute noteDetail(const QString& memoId, bool startAnnotating = false);
// With the dot itself, which the page shows until the providers deliver it.
PageRoute noteDetail(const Memo& memo, bool startAnnotating = false);
PageRoute search(const QString& initialQuery = {});
PageRoute settings();
PageRoute insights();
PageRoute shareComposer(const QString& memoId);
// The composer of a data card: kind "heatmap" or "yearReview", for `year`.
PageRoute shareDataCard(const QString& kind, int year);
PageRoute backupRestore();
PageRoute importExport();
PageRoute localSnapshots();
PageRoute trash();

// The sheets C++ opens over a screen: "CaptureSheet", "DetailMoreSheet", ...
QUrl sheet(const QString& name);
}  // namespace routes

}  // namespace velmor::app
