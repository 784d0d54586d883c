import QtQuick
import Velmor.DesignSystem
import ".."

// The comment-count label: a 14 px speech-bubble icon in the text's colour,
// 1 px lower, a 4 px gap, then the text on one line.
Item {
    id: root

    property string text: ""
    property var textStyle: DSFont.body(DSContext.ds.inkSecondary, 12)

    implicitWidth: icon.width + 4 + label.implicitWidth
    implicitHeight: Math.max(14, label.implicitHeight)

    DSSvg {
        id: icon
        name: "comment"
        size: 14
        color: root.textStyle.color
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 1
    }
    DSText {
        id: label
        x: icon.width + 4
        width: Math.max(0, Math.min(implicitWidth, root.width - x))
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textStyle: DSFont.plain(root.textStyle.color, root.textStyle.weight, root.textStyle.size, 1.0)
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
