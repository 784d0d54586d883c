import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem

// The press-to-shrink tappable every tappable component wraps. Interactive
// only while enabled with a tapAction or a longPressAction; otherwise it has
// no touch handler, never scales and is reported as a disabled button.
// Children are the content; they scale about the centre while pressed.
// On a desktop: a right-click runs contextAction (where a long press opens a
// menu); a tappable button is a Tab stop whose focus ring shows while the
// keyboard put the focus there, and Enter, Return or Space tap it; hovering
// shows the tooltip.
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
    // What a right-click runs: the menu a long press opens, or null.
    property var contextAction: null
    // Shown while the pointer rests on the button.
    property string tooltip: ""
    // The focus ring's corner radius and its distance outside the outline
    // (negative: inside, for a button in a clipping row).
    property real focusRadius: Math.min(width, height) / 2
    property real focusRingOffset: DSFocusRing.gap
    readonly property alias focusRingShown: keyboardFocus.shown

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

    activeFocusOnTab: interactive && typeof tapAction === "function"
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        if (event.modifiers & ~Qt.KeypadModifier)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.tap()
    }

    KeyboardFocus {
        id: keyboardFocus
        target: root
    }

    function openContextMenu() {
        const action = contextAction
        if (interactive && typeof action === "function")
            action()
    }

    // Set to show the tooltip at once for a moment (CircleIconButton's long press).
    property bool tooltipShown: false
    HoverHandler {
        id: hover
        enabled: root.tooltip !== ""
    }
    // A button that a sheet covers (and so disables) keeps no tooltip: its
    // hover handler gets no more events to say the pointer left.
    ToolTip.visible: tooltip !== "" && enabled && (tooltipShown || hover.hovered)
    ToolTip.text: tooltip
    ToolTip.delay: tooltipShown ? 0 : 600
    ToolTip.timeout: tooltipShown ? 1500 : -1
    ToolTip.onVisibleChanged: if (!ToolTip.visible) tooltipShown = false

    // Beneath the content, so content with handlers of its own keeps them;
    // transparent parts of the box fall through to it.
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: root.interactive
        acceptedButtons: typeof root.contextAction === "function" ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton
        pressAndHoldInterval: 500
        onPressed: function(mouse) {
            keyboardFocus.pointerPressed()
            if (mouse.button === Qt.LeftButton)
                root.setPressed(true)
        }
        onReleased: root.setPressed(false)
        onCanceled: root.setPressed(false)
        onClicked: function(mouse) {
            if (mouse.button === Qt.RightButton)
                root.openContextMenu()
            else
                root.tap()
        }
        onPressAndHold: function(mouse) {
            if (mouse.button === Qt.RightButton)
                return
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

    Rectangle {
        objectName: "focusRing"
        visible: keyboardFocus.shown
        anchors.fill: parent
        anchors.margins: -root.focusRingOffset
        radius: Math.max(0, root.focusRadius + root.focusRingOffset)
        color: "transparent"
        border.width: DSFocusRing.width
        border.color: DSFocusRing.color(DSContext.ds)
    }

    DSAccessibleControl {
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
