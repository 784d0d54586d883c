# The data screens: backup and restore, import and export, local snapshots;
# their controllers and the services they share (describeBackupInvalid, the
# confirm dialog, the document picker and the share sheet).
list(APPEND VELMOR_APP_SOURCES
  ui/backup/data_screen_services.h ui/backup/data_screen_services.cpp
  ui/backup/backup_restore_controller.h ui/backup/backup_restore_controller.cpp
  ui/backup/import_export_controller.h ui/backup/import_export_controller.cpp
  ui/backup/local_snapshots_controller.h ui/backup/local_snapshots_controller.cpp
)
list(APPEND VELMOR_APP_LIBS velmor_io)
list(APPEND VELMOR_APP_QML
  ui/backup/BackupRestorePage.qml
  ui/backup/ImportExportPage.qml
  ui/backup/LocalSnapshotsPage.qml
)
