pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Settings

// The Trash: the dots in it with their deletion times, Restore and Delete
// Forever per dot, Empty Trash in the top bar. State in TrashController.
DSPage {
    id: page
    objectName: "trashPage"
    readonly property var ds: DSContext.ds
    background: Rectangle { color: page.ds.background }
    clip: true

    DSScrollKeys {
        flickable: list
        active: page.StackView.status === StackView.Active && list.visible
    }

    TrashController {
        id: trash
        contextItem: page
    }

    appBar: DSAppBar {
        title: S.trash_title
        showBack: true
        trailing: CircleIconButton {
            objectName: "trashEmptyAll"
            visible: trash.showList
            svg: "icon_delete"; tooltip: S.trash_empty_all
            size: 40; iconSize: 22; iconColor: page.ds.danger
            pressAction: function() { trash.emptyTrash() }
        }
    }

    // Compatibility mode: no trash column.
    DSCard {
        objectName: "trashLegacyNotice"
        visible: !trash.supportsTrash
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        inset: 20; radius: 12
        DSText {
            width: parent.width
            wrapMode: Text.WordWrap
            textStyle: DSFont.body(page.ds.inkSecondary, 14)
            text: S.trash_legacy_notice
        }
    }

    Column {
        objectName: "trashEmpty"
        visible: trash.showEmpty
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, DSLayout.maxContentWidth)
        DSText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
            textStyle: DSFont.body(page.ds.ink, 16); text: S.trash_empty_title
        }
        Item { width: 1; height: 6 }
        DSText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
            textStyle: DSFont.body(page.ds.inkSecondary, 14); text: S.trash_empty_subtitle
        }
    }

    // The subtitle heads the list and scrolls with it (drawn beside the list:
    // a header component does not load here).
    DSText {
        id: subtitle
        objectName: "trashSubtitle"
        visible: list.visible
        x: list.x
        y: list.y + list.originY - list.contentY - height
        width: list.width; height: implicitHeight + 12
        wrapMode: Text.WordWrap
        textStyle: DSFont.body(page.ds.inkSecondary, 14)
        text: S.trash_subtitle
    }

    ListView {
        id: list
        objectName: "trashList"
        visible: trash.showList
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: DSLayout.columnWidth(page.width) - 32
        topMargin: 8 + subtitle.height; bottomMargin: 36
        spacing: 12
        clip: true
        model: trash.model
        delegate: Item {
            id: row
            required property int index
            required property string memoId
            required property string content
            required property string timeText
            width: list.width
            height: card.implicitHeight
            Cascade {
            width: row.width
            height: row.height
            // Counting from 1.
            index: row.index + 1
            DSCard {
                id: card
                width: row.width
                inset: 20; radius: 16
                Column {
                    width: parent.width
                    DSText {
                        objectName: "trashTime"
                        width: parent.width
                        textStyle: DSFont.body(page.ds.inkSecondary, 12)
                        text: row.timeText
                    }
                    Item { width: 1; height: 10 }
                    DSText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        textStyle: DSFont.body(page.ds.ink, 16)
                        text: MemoCardTexts.shownStart(row.content)
                    }
                    Item { width: 1; height: 16 }
                    Row {
                        id: buttons
                        width: parent.width
                        spacing: 10
                        readonly property real purgeWidth: Math.min(purge.implicitWidth, (width - spacing) / 2)
                        CTAButton {
                            objectName: "trashRestore"
                            width: buttons.width - buttons.spacing - buttons.purgeWidth
                            compact: true; fullWidth: true
                            label: S.common_restore
                            pressAction: function() { trash.restore(row.memoId) }
                        }
                        SquishButton {
                            id: purge
                            objectName: "trashPurgeOne"
                            width: buttons.purgeWidth
                            implicitWidth: purgeLabel.implicitWidth + 28
                            height: 36
                            semanticLabel: S.trash_purge_one
                            tapAction: function() { trash.purgeOne(row.memoId) }
                            Rectangle { anchors.fill: parent; radius: 18; color: page.ds.fill }
                            DSText {
                                id: purgeLabel
                                anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                // Gets smaller before it gets an ellipsis, at most half the row wide.
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 10
                                textStyle: DSFont.body(page.ds.danger, 14, { weight: 500 })
                                text: S.trash_purge_one
                            }
                        }
                    }
                }
            }
            }
        }
    }
}
