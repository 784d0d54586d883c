pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem
import ".."

// The multi-line plain-text editor of a screen whose text lives in a
// controller. The screen puts the controller's text in with putText() and
// hears the user through edited() (text, caret or selection) or textEdited()
// (the text alone); nothing is reported while a text is being put in.
// Ctrl+Enter (either Return key) asks for saveRequested() and types nothing.
TextArea {
    id: editor

    property color caretColor: DSContext.ds.accent
    // True while a text from outside is being put in: set it true from the
    // start to hear nothing until the first putText().
    property bool syncing: false
    // A function(fromSelection, at) that a paste runs first: the paste keys
    // (the clipboard, in place of the selection: at is -1) and a middle click
    // (the X11 selection, at the text position clicked). When it returns
    // true it has pasted, and the editor pastes nothing itself.
    property var pasteAction: null

    signal edited()
    signal textEdited()
    signal saveRequested()

    // Replaces the text only when it differs, so the caret stays where the
    // user is typing; a cursor of 0 or more places the caret (within the text).
    function putText(value: string, cursor: int) {
        syncing = true
        if (text !== value)
            text = value
        if (cursor >= 0)
            cursorPosition = Math.min(cursor, length)
        syncing = false
    }

    textFormat: TextEdit.PlainText
    background: null
    cursorDelegate: Rectangle {
        objectName: "editorCaret"
        width: 2
        color: editor.caretColor
        visible: editor.cursorVisible
    }

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                && (event.modifiers & Qt.ControlModifier)) {
            event.accepted = true
            editor.saveRequested()
        } else if (event.matches(StandardKey.Paste) && typeof editor.pasteAction === "function"
                   && !editor.readOnly && editor.pasteAction(false, -1)) {
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.MiddleButton
        enabled: typeof editor.pasteAction === "function" && !editor.readOnly
        cursorShape: Qt.IBeamCursor
        // Declined, the press goes on to the editor, which pastes itself.
        onPressed: mouse => {
            mouse.accepted = editor.pasteAction(true, editor.positionAt(mouse.x, mouse.y))
        }
    }

    onTextChanged: {
        if (syncing)
            return
        textEdited()
        edited()
    }
    onCursorPositionChanged: if (!syncing) edited()
    onSelectionStartChanged: if (!syncing) edited()
    onSelectionEndChanged: if (!syncing) edited()
}
