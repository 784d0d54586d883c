import QtQuick
import Velmor.DesignSystem
import ".."

// One line of tappable text without underline; 4 px of spacing at the sides
// and 6 px above and below. A tap plays the light haptic, then runs tapAction.
SquishButton {
    id: root

    property string text: ""
    property color color: DSContext.ds.inkSecondary
    property real size: 14

    semanticLabel: text
    pressedScale: 0.97
    haptic: "light"

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 12

    DSText {
        id: label
        x: 4
        y: 6
        width: Math.max(0, Math.min(implicitWidth, root.width - 8))
        text: root.text
        textStyle: DSFont.body(root.color, root.size, { height: 1.3 })
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
