import QtQuick
import QtQuick.Controls.Basic
import Velmor.Navigation

// The app's page stack. Pages slide in from the right over the page below,
// which drifts a third of the way left and dims; popping plays it backwards.
// The dimming animates `opacity` on the GUI thread: an OpacityAnimator left
// the page below drawn fully transparent after a pop.
// On a desktop, Escape, Alt+Left and the Back key go back as the page's back
// button does (the mouse's back button: Navigator).
StackView {
    id: stack
    objectName: "navigator"

    readonly property int transitionMs: 350
    readonly property var curve: [0.2, 0.9, 0.3, 1.0, 1, 1]

    // A page with `fadeRoute: true` (search) fades in from 0.1 on the
    // standard curve instead of sliding, and fades out when popped.
    readonly property var fadeCurve: [0.4, 0.0, 0.2, 1.0, 1, 1]
    function fades(item) { return !!item && item["fadeRoute"] === true }

    function pushPage(url, props) { return stack.push(url, props || {}) }
    function replacePage(url, props) { return stack.replace(url, props || {}) }
    function popPage() {
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: stack.depth > 1 && !stack.busy
        onActivated: Navigator.back()
    }

    Component.onCompleted: Navigator.attachStack(stack)

    pushEnter: Transition {
        XAnimator { from: stack.fades(ViewTransition.item) ? 0 : stack.width; to: 0; duration: stack.transitionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        NumberAnimation { property: "opacity"; from: stack.fades(ViewTransition.item) ? 0.1 : 1; to: 1; duration: stack.transitionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.fadeCurve }
    }
    pushExit: Transition {
        XAnimator { from: 0; to: -stack.width / 3; duration: stack.transitionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        NumberAnimation { property: "opacity"; from: 1; to: 0.9; duration: stack.transitionMs }
    }
    popEnter: Transition {
        XAnimator { from: -stack.width / 3; to: 0; duration: stack.transitionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        NumberAnimation { property: "opacity"; from: 0.9; to: 1; duration: stack.transitionMs }
    }
    popExit: Transition {
        XAnimator { from: 0; to: stack.fades(ViewTransition.item) ? 0 : stack.width; duration: stack.transitionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.curve }
        NumberAnimation { property: "opacity"; from: 1; to: stack.fades(ViewTransition.item) ? 0 : 1; duration: stack.transitionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: stack.fadeCurve }
    }
    replaceEnter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
    }
    replaceExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250 }
    }
}
