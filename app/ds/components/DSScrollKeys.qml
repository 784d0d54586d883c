import QtQuick
import Velmor.DesignSystem

// The desktop's scrolling keys for one list of a screen: Page Up and Page
// Down move `flickable` by its height, Home and End (with Ctrl or without)
// to its ends. Only while `active` (the screen is on top); Home and End
// never while a text field has the focus, the page keys never while a
// multi-line editor has it: there the keys are the field's.
Item {
    id: root

    property Item flickable: null
    property bool active: true

    readonly property bool taking: active && flickable !== null
    readonly property bool takesPages: taking && !DSKeys.typesLines(Window.activeFocusItem)
    readonly property bool takesEnds: taking && !DSKeys.typesText(Window.activeFocusItem)

    Shortcut {
        sequence: "PgUp"
        enabled: root.takesPages
        onActivated: DSKeys.scroll(root.flickable, DSKeys.PageUp)
    }
    Shortcut {
        sequence: "PgDown"
        enabled: root.takesPages
        onActivated: DSKeys.scroll(root.flickable, DSKeys.PageDown)
    }
    Shortcut {
        sequences: ["Home", "Ctrl+Home"]
        enabled: root.takesEnds
        onActivated: DSKeys.scroll(root.flickable, DSKeys.ToStart)
    }
    Shortcut {
        sequences: ["End", "Ctrl+End"]
        enabled: root.takesEnds
        onActivated: DSKeys.scroll(root.flickable, DSKeys.ToEnd)
    }
}
