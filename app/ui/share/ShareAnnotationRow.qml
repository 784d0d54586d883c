import QtQuick
import Velmor.DesignSystem

// One annotation on a memo card: a bar, the distance from the root dot and
// the annotation's text cut to `lines` lines.
Item {
    id: row

    property string label: ""
    property string text: ""
    property int lines: 2
    property color metaColor: "gray"
    property color barColor: "gray"
    property color textColor: "black"

    implicitHeight: textColumn.implicitHeight

    Rectangle {
        width: 2
        height: parent.height
        radius: 1
        color: row.barColor
    }
    Column {
        id: textColumn
        x: 12
        width: row.width - 12
        DSText {
            visible: row.label !== ""
            width: parent.width
            text: row.label
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: DSFont.plain(row.metaColor, 600, 11, 1.25)
        }
        Item { visible: row.label !== ""; width: 1; height: 2 }
        DSText {
            objectName: "shareAnnotationText"
            width: parent.width
            text: row.text
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: row.lines
            textStyle: DSFont.body(row.textColor, 13, {height: 1.5})
        }
    }
}
