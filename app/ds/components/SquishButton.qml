import QtQuick
import Velmor.DesignSystem

// The press-to-shrink tappable every tappable component wraps. Interactive
// only while enabled with a tapAction or a longPressAction; otherwise it has
// no touch handler, never scales and is reported as a disabled button.
// Children are the content; they scale about the centre while pressed.
Item {
    id: root

    property var tapAction: null
    property var longPressAction: null
    property real pressedScale: 0.97
    property string semanticLabel: ""
    // False for boxes that are buttons only when they have an action (DSCard).
    property bool reportsButton: true
    // The haptic that components play before tapAction: "", "light",
    // "medium" or "selection". Plain SquishButtons play none.
    property string haptic: ""

    readonly property bool interactive: enabled
        && (typeof tapAction === "function" || typeof longPressAction === "function")
    readonly property bool pressed: pressedState && interactive
    property bool pressedState: false
    readonly property alias body: body
    readonly property alias accessibleItem: a11y

    default property alias content: body.data

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    function tap() {
        if (!interactive || typeof tapAction !== "function")
            return
        if (haptic === "light") DSHaptics.light()
        else if (haptic === "medium") DSHaptics.medium()
        else if (haptic === "selection") DSHaptics.selection()
        const action = tapAction
        action()
    }

    function setPressed(v) {
        if (v && !interactive)
            return
        if (v !== pressedState)
            pressedState = v
    }

    onInteractiveChanged: if (!interactive) pressedState = false

    // Beneath the content, so content with handlers of its own keeps them;
    // transparent parts of the box fall through to it.
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: root.interactive
        pressAndHoldInterval: 500
        onPressed: root.setPressed(true)
        onReleased: root.setPressed(false)
        onCanceled: root.setPressed(false)
        onClicked: root.tap()
        onPressAndHold: function(mouse) {
            if (typeof root.longPressAction === "function")
                root.longPressAction()
            else
                mouse.accepted = false  // the release still counts as a tap
        }
    }

    Item {
        id: body
        objectName: "squishBody"
        anchors.fill: parent
        scale: root.pressed ? root.pressedScale : 1
        Behavior on scale {
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }
    }

    Item {
        id: a11y
        objectName: "squishAccessible"
        anchors.fill: parent
        enabled: root.interactive
        Accessible.role: Accessible.Button
        Accessible.name: root.semanticLabel
        Accessible.ignored: !root.reportsButton
        Accessible.onPressAction: root.tap()
    }
}
