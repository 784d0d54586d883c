import QtQuick
import Velmor.DesignSystem

// A surface card as wide as its parent, holding its content inside `inset`.
// With tapAction it is tappable (light haptic, then the action) and
// announced with semanticLabel; without, it has no press effect.
SquishButton {
    id: root

    property real inset: 16
    property real radius: 16
    property color color: DSContext.ds.surface

    default property alias cardContent: inner.data

    readonly property bool tappable: typeof tapAction === "function"

    reportsButton: tappable
    // Cards stand in clipping rows and lists: the ring runs along the inner edge.
    focusRadius: radius
    focusRingOffset: -DSFocusRing.width
    pressedScale: 0.97
    haptic: "light"

    width: parent ? parent.width : implicitWidth
    implicitWidth: (inner.children.length > 0 ? inner.children[0].implicitWidth : 0) + 2 * inset
    implicitHeight: (inner.children.length > 0 ? inner.children[0].implicitHeight : 0) + 2 * inset

    Rectangle {
        id: box
        anchors.fill: parent
        radius: root.radius
        color: root.color
        Behavior on color {
            enabled: !DSTheme.animating
            ColorAnimation { duration: 180; easing.type: Easing.OutQuad }
        }
        Behavior on radius { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: root.inset
            Behavior on anchors.margins { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        }
    }
}
