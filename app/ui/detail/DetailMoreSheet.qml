pragma ComponentBehavior: Bound
import QtQuick
import Velmor.DesignSystem

// The More sheet of the detail screen: one row per action, thin dividers
// between them; a tap closes the sheet with the row's index.
DSSheet {
    id: sheetContent
    objectName: "detailMoreSheet"

    property DSSheetRequest sheet
    property var rows: []   // {label, icon, svg, danger, accent}

    showHandle: false

    Column {
        width: sheetContent.width
        topPadding: 8
        bottomPadding: 20

        Repeater {
            model: sheetContent.rows
            Column {
                id: entry
                required property var modelData
                required property int index
                width: sheetContent.width

                Rectangle {
                    visible: entry.index > 0
                    x: 20
                    width: parent.width - 40
                    height: 0.5
                    color: DSContext.ds.divider
                }
                SquishButton {
                    objectName: "moreRow"
                    width: parent.width
                    height: 56
                    pressedScale: 0.98
                    semanticLabel: entry.modelData.label
                    tapAction: function() { if (sheetContent.sheet) sheetContent.sheet.close(entry.index) }
                    Row {
                        x: 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 16
                        DSSvg {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.modelData.svg !== "" ? entry.modelData.svg : entry.modelData.icon
                            size: 22
                            color: entry.modelData.danger ? DSContext.ds.danger
                                 : entry.modelData.accent ? DSContext.ds.accent : DSContext.ds.ink
                        }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.label
                            textStyle: DSFont.body(entry.modelData.danger ? DSContext.ds.danger : DSContext.ds.ink, 16)
                        }
                    }
                }
            }
        }
    }
}
