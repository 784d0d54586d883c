import QtQuick
import Velmor.DesignSystem

// A 51 × 32 switch showing `value`. It holds no state: a tap plays the light
// haptic and calls changeAction(!value); the caller passes the new value back.
// A Tab stop: Enter, Return or Space toggle it, with a focus ring while the
// keyboard put the focus there.
Item {
    id: root

    property bool value: false
    property var changeAction: null
    property string semanticLabel: ""

    readonly property alias accessibleItem: a11y

    implicitWidth: 51
    implicitHeight: 32

    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        if (event.modifiers & ~Qt.KeypadModifier)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.toggle()
    }
    KeyboardFocus {
        id: keyboardFocus
        target: root
    }

    function toggle() {
        DSHaptics.light()
        const action = changeAction
        if (typeof action === "function")
            action(!value)
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: root.value ? DSContext.ds.accent : DSContext.ds.inkTertiary
        Behavior on color {
            enabled: !DSTheme.animating
            ColorAnimation { duration: 220; easing.type: Easing.OutQuad }
        }

        Rectangle {
            id: thumb
            objectName: "switchThumb"
            width: 22
            height: 22
            radius: 11
            y: 5
            x: root.value ? track.width - width - 5 : 5
            color: DSContext.ds.surface
            Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
        }
    }

    Rectangle {
        objectName: "focusRing"
        visible: keyboardFocus.shown
        anchors.fill: parent
        anchors.margins: -DSFocusRing.gap
        radius: height / 2 + DSFocusRing.gap
        color: "transparent"
        border.width: DSFocusRing.width
        border.color: DSFocusRing.color(DSContext.ds)
    }

    MouseArea {
        anchors.fill: parent
        onPressed: keyboardFocus.pointerPressed()
        onClicked: root.toggle()
    }

    // A toggle in the accessibility tree, read as disabled while the switch
    // takes no input.
    DSAccessibleControl {
        id: a11y
        objectName: "switchAccessible"
        anchors.fill: parent
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: root.value
        Accessible.name: root.semanticLabel
        Accessible.onToggleAction: root.toggle()
        Accessible.onPressAction: root.toggle()
    }
}
