# The data screens: backup and restore, import and export, local snapshots;
# their controllers and what they share: the messages of a restore's outcome,
# the toasts of their outcomes and the list model of their rows.
list(APPEND VELMOR_APP_SOURCES
  ui/backup/restore_messages.h ui/backup/restore_messages.cpp
  ui/backup/data_toasts.h ui/backup/data_toasts.cpp
  ui/backup/row_list_model.h ui/backup/row_list_model.cpp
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
