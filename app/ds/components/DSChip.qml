import QtQuick
import Velmor.DesignSystem
import ".."

// A pill: accent fill with white text when selected, surface fill with
// accent text otherwise. Scales to 0.96 while pressed.
SquishButton {
    id: root

    property string label: ""
    property bool selected: false
    property bool compact: false

    readonly property real padX: compact ? 11 : 14
    readonly property real padY: compact ? 6 : 8

    semanticLabel: label
    pressedScale: 0.96
    haptic: "light"

    implicitWidth: text.implicitWidth + 2 * padX
    implicitHeight: text.implicitHeight + 2 * padY
    Behavior on implicitWidth { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }


    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? DSContext.ds.accent : DSContext.ds.surface
        Behavior on color {
            enabled: !DSTheme.animating
            ColorAnimation { duration: 220; easing.type: Easing.OutQuad }
        }

        DSText {
            id: text
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * root.padX)
            text: root.label
            textStyle: DSFont.plain(root.selected ? "white" : DSContext.ds.accent, 500, root.compact ? 13 : 14, 1.2)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
