pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem
import Velmor.L10n
import Velmor.Backup

// The cloud backups: status, "Back Up Now", the list with restore and delete.
DSPage {
    id: page
    objectName: "backupRestorePage"
    background: Rectangle { color: DSContext.ds.background }
    appBar: DSAppBar {
        showBack: true
        title: S.backup_title
        trailing: CircleIconButton {
            objectName: "backupRefresh"
            icon: "sync"
            tooltip: S.common_retry
            pressAction: controller.idle ? function() { controller.refresh() } : null
        }
    }

    BackupRestoreController {
        id: controller
        context: page
    }
    // The first refresh once the first frame is drawn.
    Component.onCompleted: Qt.callLater(function() { controller.start() }) // qmllint disable type

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: DSLayout.columnWidth(page.width - 32)
            x: (page.width - width) / 2
            y: 8
            spacing: 12

            Cascade {
                index: 0
                width: parent.width
                DSCard {
                    objectName: "backupStatusCard"
                    Column {
                        width: parent.width
                        spacing: 10
                        Row {
                            spacing: 12
                            DSSvg {
                                anchors.verticalCenter: parent.verticalCenter
                                name: controller.available ? "icon_cloud" : "icon_cloud_off"
                                size: 28
                                color: controller.available ? DSContext.ds.accent : DSContext.ds.inkTertiary
                            }
                            Column {
                                spacing: 2
                                DSText { text: S.backup_cloud_title; textStyle: DSFont.title(DSContext.ds.ink, 16) }
                                DSText { objectName: "backupStatus"; text: controller.statusText; textStyle: DSFont.body(DSContext.ds.inkSecondary, 13) }
                            }
                        }
                        CTAButton {
                            objectName: "backupNowButton"
                            visible: controller.showsBackupButton
                            fullWidth: true
                            label: controller.backingUp ? S.backup_backing_up : S.backup_now
                            loading: controller.backingUp
                            pressAction: controller.backupEnabled ? function() { controller.backupNow() } : null
                        }
                        DSText {
                            visible: !controller.showsBackupButton
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: S.backup_icloud_unavailable
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                        }
                        CTAButton {
                            objectName: "openSettingsButton"
                            visible: !controller.showsBackupButton
                            fullWidth: true
                            label: S.backup_open_settings
                            pressAction: function() { controller.openSettings() }
                        }
                    }
                }
            }
            Cascade {
                index: 1
                width: parent.width
                DSCard {
                    Item {
                        width: parent.width
                        implicitHeight: autoTexts.implicitHeight
                        Column {
                            id: autoTexts
                            width: parent.width - 36
                            spacing: 2
                            DSText { width: parent.width; wrapMode: Text.Wrap; text: S.backup_auto_daily; textStyle: DSFont.body(DSContext.ds.ink, 15, {weight: 600}) }
                            DSText { width: parent.width; wrapMode: Text.Wrap; text: S.backup_auto_daily_desc; textStyle: DSFont.body(DSContext.ds.inkSecondary, 13) }
                        }
                        DSSvg { objectName: "autoBackupMark"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; name: "check_success"; size: 22; color: DSContext.ds.success }
                    }
                }
            }
            Cascade {
                index: 2
                width: parent.width
                SectionHeader { width: parent.width; title: S.backup_list_title }
            }
            DSCard {
                objectName: "backupListSpinner"
                visible: controller.listState === BackupRestoreController.Spinner
                BusyIndicator { x: (parent.width - width) / 2; running: parent.visible; palette.dark: DSContext.ds.accent }
            }
            DSText {
                objectName: "backupListEmpty"
                visible: controller.listState === BackupRestoreController.Empty
                width: parent.width
                topPadding: 16
                horizontalAlignment: Text.AlignHCenter
                text: S.backup_list_empty
                textStyle: DSFont.body(DSContext.ds.inkTertiary, 14)
            }
            Repeater {
                model: controller.files
                delegate: Item {
                    id: row
                    required property int index
                    required property string dateText
                    required property string detailText
                    width: column.width
                    implicitHeight: entrance.implicitHeight
                    Cascade {
                    id: entrance
                    index: row.index + 3
                    width: parent.width
                    DSCard {
                        objectName: "backupRow"
                        Item {
                            width: parent.width
                            implicitHeight: Math.max(lines.implicitHeight, restoreButton.implicitHeight)
                            Column {
                                id: lines
                                width: Math.max(0, parent.width - restoreButton.width - deleteButton.width - 16)
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                DSText { objectName: "backupDate"; width: parent.width; wrapMode: Text.Wrap; text: row.dateText; textStyle: DSFont.number(DSContext.ds.ink, 15, 600) }
                                DSText { width: parent.width; wrapMode: Text.Wrap; text: row.detailText; textStyle: DSFont.body(DSContext.ds.inkTertiary, 12) }
                            }
                            CTAButton {
                                id: restoreButton
                                objectName: "backupRestore"
                                anchors.right: deleteButton.left
                                anchors.rightMargin: 4
                                anchors.verticalCenter: parent.verticalCenter
                                compact: true
                                label: S.common_restore
                                loading: controller.restoring
                                pressAction: controller.idle ? function() { controller.restore(row.index) } : null
                            }
                            CircleIconButton {
                                id: deleteButton
                                objectName: "backupDelete"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "icon_delete"
                                iconColor: DSContext.ds.danger
                                tooltip: S.common_delete
                                pressAction: controller.idle ? function() { controller.deleteBackup(row.index) } : null
                            }
                        }
                    }
                    }
                }
            }
        }
    }
}
