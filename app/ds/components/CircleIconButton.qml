import QtQuick
import Velmor.DesignSystem

// A round icon button: the asset `svg` when set, else the glyph `icon` (both
// names of the icon set). Without pressAction it is inert and reported
// disabled. A long press shows the tooltip (hovering does too), which is
// also its label.
SquishButton {
    id: root

    property string icon: ""
    property string svg: ""
    property var pressAction: null
    property real size: 40
    property real iconSize: 24
    property color iconColor: DSContext.ds.ink
    property color background: "transparent"

    implicitWidth: size
    implicitHeight: size
    semanticLabel: tooltip
    pressedScale: 0.97
    haptic: "light"
    tapAction: typeof pressAction === "function" ? function() { root.pressAction() } : null
    longPressAction: typeof pressAction === "function" && tooltip !== "" ? function() { root.tooltipShown = true } : null

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.background

        DSSvg {
            anchors.centerIn: parent
            name: root.svg !== "" ? root.svg : root.icon
            size: root.iconSize
            color: root.iconColor
        }
    }
}
