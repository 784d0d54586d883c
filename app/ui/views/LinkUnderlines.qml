pragma ComponentBehavior: Bound
import QtQuick

// The underlines of a Text's links (MemoTextPieces::underlines, a list of
// rect), its children, each where and as Qt Quick would draw the Text's
// own: under its glyphs.
Repeater {
    id: root
    property color color
    Rectangle {
        objectName: "linkUnderline"
        z: -1
        required property rect modelData
        x: modelData.x
        y: modelData.y
        width: modelData.width
        height: modelData.height
        color: root.color
    }
}
