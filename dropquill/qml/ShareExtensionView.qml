pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem
import Velmor.Share

// The share window's one screen: header with Cancel, a card with the date
// line, the editor (a spinner while the input is collected) and the error
// line, and the Save capsule. Everything it shows comes from the
// controller's model; its two actions go to the controller.
Rectangle {
    id: root

    required property ShareViewController controller
    readonly property ShareComposerModel model: controller.model
    readonly property var ds: DSContext.ds

    color: ds.background

    // The editor shows the model's text; the model's text is replaced in the
    // editor only when they differ, so the caret stays while the user types.
    function syncEditor() {
        editor.putText(root.model.text, -1)
    }

    Connections {
        target: root.model
        function onTextChanged() { root.syncEditor() }
    }

    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: root.controller.handleCancel()
    }
    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        context: Qt.WindowShortcut
        enabled: root.model.canSave
        onActivated: root.controller.handleSave()
    }

    // The content stands in the readable column, as the app's pages do: the
    // whole width of a narrow window, centred on a wide one.
    Item {
        id: content
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: DSLayout.columnWidth(root.width) - 40
        anchors.topMargin: 12
        anchors.bottomMargin: 20

        // Header
        Item {
            id: header
            width: parent.width
            height: 44

            ShareText {
                anchors.centerIn: parent
                text: ShareStrings.text("velmor")
                color: root.ds.ink
                size: 16
                weight: Font.DemiBold
            }
            SquishButton {
                id: cancelButton
                objectName: "shareCancel"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: 44
                width: cancelLabel.implicitWidth
                semanticLabel: cancelLabel.text
                tapAction: function() { root.controller.handleCancel() }
                ShareText {
                    id: cancelLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: ShareStrings.text("share_cancel")
                    color: root.ds.inkSecondary
                    size: 16
                }
            }
        }

        // Card
        Rectangle {
            id: card
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.bottom: saveButton.top
            anchors.bottomMargin: 16
            width: parent.width
            radius: 16
            color: root.ds.surface

            Column {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 20
                spacing: 8

                Item {
                    id: dateLine
                    width: parent.width
                    height: Math.max(dateText.implicitHeight, countText.implicitHeight)
                    ShareText {
                        id: dateText
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.controller.currentDateText
                        color: root.ds.inkSecondary
                        size: 14
                    }
                    ShareText {
                        id: countText
                        objectName: "shareCount"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.characterCount > 0
                        text: ShareStrings.count(root.model.characterCount)
                        color: root.ds.inkSecondary
                        size: 12
                    }
                }

                Item {
                    id: editorArea
                    width: parent.width
                    height: Math.max(140, cardColumn.height - dateLine.height - cardColumn.spacing
                                     - (restLine.visible ? restLine.height + cardColumn.spacing : 0)
                                     - (errorLine.visible ? errorLine.height + cardColumn.spacing : 0))

                    ShareText {
                        objectName: "sharePlaceholder"
                        visible: root.model.text === "" && !root.model.hasRest && !root.model.isLoading
                        x: 5
                        y: 6
                        width: parent.width - 5
                        text: ShareStrings.text("share_placeholder")
                        color: root.ds.inkTertiary
                        size: 18
                        lineRatio: 1.3
                        wrapMode: Text.Wrap
                    }

                    BusyIndicator {
                        objectName: "shareLoading"
                        anchors.centerIn: parent
                        running: root.model.isLoading
                        visible: running
                        palette.dark: root.ds.accent
                    }

                    ScrollView {
                        id: scroller
                        anchors.fill: parent
                        visible: !root.model.isLoading
                        // A scope of its own: the editor takes the keys as the draft
                        // arrives only when the view holds the focus too.
                        focus: !root.model.isLoading
                        clip: true
                        // The editor wraps at the view's width, which the view gives it:
                        // a width bound here as well loops through the editor's height
                        // when the window is resized.
                        contentWidth: availableWidth

                        DSEditor {
                            id: editor
                            objectName: "shareEditor"
                            padding: 0
                            topPadding: 6
                            bottomPadding: 6
                            wrapMode: root.model.breaksAnywhere ? TextEdit.WrapAnywhere : TextEdit.Wrap
                            // The family is left to the system's font.
                            font.pixelSize: 18
                            // Latin text is laid out without the shaper (complex scripts still get
                            // it), so a shared megabyte shows at once; a text with an emoji of
                            // several characters needs it to draw that emoji as one.
                            font.preferShaping: root.model.shapesText
                            color: root.ds.ink
                            selectionColor: root.ds.accent
                            selectedTextColor: "white"
                            focus: !root.model.isLoading
                            Component.onCompleted: root.syncEditor()
                            onTextEdited: root.controller.setText(text)
                            onSaveRequested: root.controller.handleSave()
                            // A text too long for the editor is pasted by the controller,
                            // which keeps the start here and the rest after it.
                            pasteAction: function(fromSelection, at) {
                                const caret = at >= 0 ? root.controller.paste(at, at, fromSelection)
                                                      : root.controller.paste(editor.selectionStart,
                                                                              editor.selectionEnd, fromSelection)
                                if (caret < 0)
                                    return false
                                editor.putText(root.model.text, caret)
                                return true
                            }
                        }
                    }
                }

                // The draft goes on after what the editor holds.
                ShareText {
                    id: restLine
                    objectName: "shareRest"
                    width: parent.width
                    visible: root.model.hasRest && !root.model.isLoading
                    text: ShareStrings.rest(root.model.restCharacterCount)
                    color: root.ds.inkSecondary
                    size: 14
                    lineRatio: 1.3
                    wrapMode: Text.Wrap
                }

                ShareText {
                    id: errorLine
                    objectName: "shareError"
                    width: parent.width
                    visible: root.model.hasErrorMessage
                    text: root.model.errorMessage
                    color: root.ds.danger
                    size: 14
                    lineRatio: 1.3
                    wrapMode: Text.Wrap
                }
            }
        }

        // Save capsule
        SquishButton {
            id: saveButton
            objectName: "shareSave"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 48
            enabled: root.model.canSave
            semanticLabel: saveLabel.text
            tapAction: function() { root.controller.handleSave() }

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: root.model.savedSuccessfully ? root.ds.success
                     : root.model.canSave ? root.ds.accent : root.ds.inkSecondary

                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    DSSvg {
                        objectName: "shareSavedCheck"
                        visible: root.model.savedSuccessfully
                        name: "check"
                        size: 16
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    BusyIndicator {
                        objectName: "shareSaving"
                        visible: root.model.isSaving && !root.model.savedSuccessfully
                        running: visible
                        implicitWidth: 18
                        implicitHeight: 18
                        palette.dark: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    ShareText {
                        id: saveLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: ShareStrings.text(root.model.savedSuccessfully ? "share_saved_to_velmor"
                                                                             : "share_save_to_velmor")
                        color: "white"
                        size: 16
                        weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
