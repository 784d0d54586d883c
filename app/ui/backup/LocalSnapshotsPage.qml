pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem
import Velmor.L10n
import Velmor.Backup

// The local safety snapshots; restoring one merges it into the current dots.
DSPage {
    id: page
    objectName: "localSnapshotsPage"
    background: Rectangle { color: DSContext.ds.background }
    appBar: DSAppBar {
        showBack: true
        title: S.snapshots_title
        trailing: CircleIconButton {
            objectName: "snapshotsSync"
            icon: "sync"
            tooltip: S.common_retry
            pressAction: function() { controller.reload() }
        }
    }

    LocalSnapshotsController {
        id: controller
        context: page
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controller.bodyState === LocalSnapshotsController.Loading
        running: visible
        palette.dark: DSContext.ds.accent
    }

    DSCard {
        objectName: "snapshotsError"
        visible: controller.bodyState === LocalSnapshotsController.Error
        anchors.centerIn: parent
        width: DSLayout.columnWidth(page.width) - 32
        DSText {
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: controller.errorText
            textStyle: DSFont.body(DSContext.ds.danger, 14)
        }
    }

    Flickable {
        visible: controller.bodyState === LocalSnapshotsController.List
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
                DSText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: S.snapshots_subtitle
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 14)
                }
            }
            DSText {
                objectName: "snapshotsEmpty"
                visible: controller.snapshots.count === 0
                width: parent.width
                topPadding: 24
                horizontalAlignment: Text.AlignHCenter
                text: S.snapshots_empty
                textStyle: DSFont.body(DSContext.ds.inkTertiary, 14)
            }
            Repeater {
                model: controller.snapshots
                delegate: Item {
                    id: row
                    required property int index
                    required property string kindLabel
                    required property bool kindDanger
                    required property string dateText
                    required property string infoText
                    width: column.width
                    implicitHeight: entrance.implicitHeight
                    Cascade {
                    id: entrance
                    index: row.index + 1
                    width: parent.width
                    DSCard {
                        objectName: "snapshotRow"
                        Item {
                            width: parent.width
                            implicitHeight: Math.max(lines.implicitHeight, restoreButton.implicitHeight)
                            Column {
                                id: lines
                                width: parent.width - restoreButton.width - 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                DSText { text: row.kindLabel; textStyle: DSFont.body(row.kindDanger ? DSContext.ds.danger : DSContext.ds.accent, 12, {weight: 500}) }
                                DSText { text: row.dateText; textStyle: DSFont.number(DSContext.ds.ink, 15, 600) }
                                DSText { text: row.infoText; textStyle: DSFont.body(DSContext.ds.inkTertiary, 12) }
                            }
                            CTAButton {
                                id: restoreButton
                                objectName: "snapshotRestore"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                compact: true
                                label: S.common_restore
                                loading: controller.busy
                                pressAction: function() { controller.restore(row.index) }
                            }
                        }
                    }
                    }
                }
            }
        }
    }
}
