/*
 * Builds PageRoute values for each screen and turns a page or sheet name into its resource URL.
 * screenFile looks the name up in a fixed table of module folders and assembles the qrc path.
 * PageRoute::url and routes::sheet both go through it, so pages and sheets share one table. The
 * route builders only set the page name and its starting properties.
 */
#include "ui/navigation/routes.h"

#include <QHash>

#include "state/memo_variant.h"

namespace velmor::app {

namespace {

// Maps a page or sheet name to its QML file. For example, "TrashPage" finds module "Settings" and
// gives qrc:/qt/qml/Velmor/Settings/TrashPage.qml. A name missing from the table falls back to the
// Home module, so "FooPage" gives .../Home/FooPage.qml; whether that file exists is not checked.
QUrl screenFile(const QString& name) {
  // The page or sheet and the QML module that holds it.
  static const QHash<QString, QString> screens{
      {QStringLiteral("HomePage"), QStringLiteral("Home")},
      {QStringLiteral("NoteDetailPage"), QStringLiteral("Detail")},
      {QStringLiteral("SearchPage"), QStringLiteral("Search")},
      {QStringLiteral("SettingsPage"), QStringLiteral("Settings")},
      {QStringLiteral("TrashPage"), QStringLiteral("Settings")},
      {QStringLiteral("InsightsPage"), QStringLiteral("Insights")},
      {QStringLiteral("ShareComposerPage"), QStringLiteral("ShareComposer")},
      {QStringLiteral("BackupRestorePage"), QStringLiteral("Backup")},
      {QStringLiteral("ImportExportPage"), QStringLiteral("Backup")},
      {QStringLiteral("LocalSnapshotsPage"), QStringLiteral("Backup")},
      {QStringLiteral("OnboardingPage"), QStringLiteral("Onboarding")},
      {QStringLiteral("CaptureSheet"), QStringLiteral("Capture")},
      {QStringLiteral("DetailMoreSheet"), QStringLiteral("Detail")},
      {QStringLiteral("InsightsDaySheet"), QStringLiteral("Insights")},
      {QStringLiteral("PasteGuideSheet"), QStringLiteral("Onboarding")},
      {QStringLiteral("SharePermissionSheet"), QStringLiteral("ShareComposer")},
  };
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmor/") + screens.value(name, QStringLiteral("Home")) + QLatin1Char('/') +
              name + QStringLiteral(".qml"));
}

}  // namespace

QUrl PageRoute::url() const { return screenFile(page); }

namespace routes {
PageRoute home() { return {QStringLiteral("HomePage"), {}}; }
PageRoute noteDetail(const QString& memoId, bool startAnnotating) {
  return {QStringLiteral("NoteDetailPage"),
          {{QStringLiteral("memoId"), memoId}, {QStringLiteral("startAnnotating"), startAnnotating}}};
}
// Builds on the id-only route and adds the memo as a map under "memo". The deleteTime and
// stickTime keys are inserted only when the memo has those values set.
PageRoute noteDetail(const Memo& memo, bool startAnnotating) {
  PageRoute route = noteDetail(QString::fromStdString(memo.id()), startAnnotating);
  QVariantMap map = memoToVariant(memo);
  if (memo.deleteTime()) map.insert(QStringLiteral("deleteTime"), QString::fromStdString(*memo.deleteTime()));
  if (memo.stickTime()) map.insert(QStringLiteral("stickTime"), QString::fromStdString(*memo.stickTime()));
  route.properties.insert(QStringLiteral("memo"), map);
  return route;
}
PageRoute search(const QString& initialQuery) {
  return {QStringLiteral("SearchPage"), {{QStringLiteral("initialQuery"), initialQuery}}};
}
PageRoute settings() { return {QStringLiteral("SettingsPage"), {}}; }
PageRoute insights() { return {QStringLiteral("InsightsPage"), {}}; }
PageRoute shareComposer(const QString& memoId) {
  return {QStringLiteral("ShareComposerPage"), {{QStringLiteral("memoId"), memoId}}};
}

// Uses the same ShareComposerPage as shareComposer, but passes kind and year instead of memoId.
PageRoute shareDataCard(const QString& kind, int year) {
  return {QStringLiteral("ShareComposerPage"), {{QStringLiteral("kind"), kind}, {QStringLiteral("year"), year}}};
}
PageRoute backupRestore() { return {QStringLiteral("BackupRestorePage"), {}}; }
PageRoute trash() { return {QStringLiteral("TrashPage"), {}}; }
PageRoute importExport() { return {QStringLiteral("ImportExportPage"), {}}; }
PageRoute localSnapshots() { return {QStringLiteral("LocalSnapshotsPage"), {}}; }
// Sheets resolve through the same table but come back as bare URLs with no properties.
QUrl sheet(const QString& name) { return screenFile(name); }
}  // namespace routes

}  // namespace velmor::app
