pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Capture

// The capture sheet: draws CaptureSheetController and forwards input to it.
DSSheet {
    id: root

    property DSSheetRequest sheet
    // Handed over by the opener (CaptureSheets).
    property CaptureSheetController controller
    readonly property var ds: DSContext.ds
    // The input method as a plain object: Qt 6.4 describes Qt.inputMethod as a QObject.
    readonly property var inputMethod: Qt.inputMethod

    showHandle: false
    // 92 % of the window (the sheet's own holder takes its height from this).
    implicitHeight: (Window.window ? Window.window.height : 0) * 0.92

    Keys.onBackPressed: event => { event.accepted = true; if (controller) controller.requestClose() }
    Keys.onEscapePressed: event => { event.accepted = true; if (controller) controller.requestClose() }

    ColumnLayout {
        spacing: 0

        // Header: date, pin, close.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            spacing: 4
            DSText {
                objectName: "headerDate"
                Layout.fillWidth: true
                text: root.controller ? root.controller.headerDate : ""
                textStyle: DSFont.body(root.ds.inkSecondary, 14)
                elide: Text.ElideRight
            }
            CircleIconButton {
                objectName: "pinButton"
                svg: root.controller && root.controller.pinned ? "icon_sticked" : "icon_stick"
                iconColor: root.controller && root.controller.pinned ? root.ds.accent : root.ds.inkTertiary
                tooltip: S.capture_pin_tooltip
                pressAction: function() { root.controller.togglePin() }
            }
            CircleIconButton {
                objectName: "closeButton"
                svg: "icon_close"
                iconColor: root.ds.inkSecondary
                tooltip: S.common_close
                pressAction: function() { root.controller.requestClose() }
            }
        }

        // One banner at most, the paste banner first.
        Rectangle {
            objectName: "pasteBanner"
            visible: root.controller && root.controller.pasteBannerShown
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.preferredHeight: 40
            radius: 12
            color: root.ds.accentSoft
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                DSSvg { name: "auto_paste"; size: 18; color: root.ds.accent }
                DSText {
                    Layout.fillWidth: true
                    text: S.capture_clipboard_pasted
                    textStyle: DSFont.body(root.ds.ink, 14)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                DSText { text: S.common_undo; textStyle: DSFont.body(root.ds.accent, 14, {weight: 600}) }
            }
            MouseArea { anchors.fill: parent; onClicked: root.controller.undoAutoPaste() }
        }
        Rectangle {
            objectName: "draftBanner"
            visible: root.controller && !root.controller.pasteBannerShown && root.controller.draftRestored
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.preferredHeight: 36
            radius: 12
            color: root.ds.fill
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                DSText {
                    Layout.fillWidth: true
                    text: S.capture_draft_restored
                    textStyle: DSFont.body(root.ds.inkSecondary, 13)
                }
                DSSvg { name: "icon_close"; size: 14; color: root.ds.inkTertiary }
            }
            MouseArea { anchors.fill: parent; onClicked: root.controller.dismissDraftBanner() }
        }

        // The editor.
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            DSEditor {
                id: editor
                objectName: "editor"
                wrapMode: TextEdit.Wrap
                font.family: DSTheme.fontFamily
                font.pixelSize: 18
                color: root.ds.ink
                selectionColor: DSTheme.selectionColor
                // The hint wraps like the text (the built-in placeholder is one elided line).
                Text {
                    objectName: "editorHint"
                    x: editor.leftPadding
                    y: editor.topPadding
                    width: editor.width - editor.leftPadding - editor.rightPadding
                    visible: editor.length === 0 && editor.preeditText.length === 0
                    text: S.capture_placeholder
                    wrapMode: Text.Wrap
                    font: editor.font
                    color: root.ds.inkTertiary
                }
                inputMethodHints: Qt.ImhMultiLine
                // Nothing is reported until the controller's text is in.
                syncing: true
                // A paste that would make the text longer than a dot holds
                // is refused (the controller tells why); any other the editor
                // pastes itself.
                pasteAction: function(fromSelection, at) {
                    if (!root.controller)
                        return false
                    return at >= 0 ? root.controller.refusePaste(at, at, fromSelection)
                                   : root.controller.refusePaste(editor.selectionStart, editor.selectionEnd,
                                                                 fromSelection)
                }
                // Ctrl+Enter saves, as Save does.
                onSaveRequested: {
                    if (root.controller && root.controller.canSave)
                        root.controller.save()
                }
                onEdited: {
                    if (root.controller)
                        root.controller.editorEdited(text, selectionStart, selectionEnd)
                }
            }
        }

        // Dictation bar.
        Rectangle {
            objectName: "listeningBar"
            visible: root.controller && root.controller.listening
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            color: root.ds.danger
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 8
                DSSvg { name: "equalizer"; size: 18; color: "white" }
                DSText {
                    Layout.fillWidth: true
                    text: S.capture_voice_listening
                    textStyle: DSFont.body("white", 14, {weight: 600})
                }
                DSSvg { name: "stop"; size: 18; color: "white" }
            }
            MouseArea { anchors.fill: parent; onClicked: root.controller.stopVoice() }
        }

        TagSuggestionBar {
            objectName: "tagSuggestions"
            Layout.fillWidth: true
            controller: tagController
            onSelected: tag => {
                DSHaptics.selection()
                tagController.applyTag(tag)
                editor.forceActiveFocus()
            }
        }

        // Toolbar.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 12
            Layout.rightMargin: 20
            Layout.bottomMargin: root.inputMethod.visible ? root.inputMethod.keyboardRectangle.height : 8
            spacing: 4
            CircleIconButton {
                objectName: "micButton"
                svg: root.controller && root.controller.listening ? "mic_filled" : "mic"
                iconColor: root.controller && root.controller.listening ? root.ds.danger : root.ds.inkTertiary
                tooltip: S.capture_voice_tooltip
                pressAction: function() { root.controller.toggleVoice() }
            }
            CircleIconButton {
                objectName: "tagButton"
                svg: "tag"
                iconColor: tagController.hasActiveQuery ? root.ds.accent : root.ds.inkTertiary
                tooltip: S.capture_tag_tooltip
                pressAction: function() { root.controller.insertTagSign() }
            }
            CircleIconButton {
                objectName: "clearButton"
                visible: root.controller && root.controller.hasText
                svg: "edit_close"
                iconColor: root.ds.inkTertiary
                tooltip: S.capture_clear_tooltip
                pressAction: function() { root.controller.clearText() }
            }
            Item { Layout.fillWidth: true }
            CTAButton {
                objectName: "saveButton"
                label: S.common_save
                compact: true
                loading: root.controller ? root.controller.saving : false
                pressAction: root.controller && root.controller.canSave ? function() { root.controller.save() } : null
            }
        }
    }

    // Colours the tags of the editor and feeds the suggestion bar.
    TagHighlightingController {
        id: tagController
        editor: editor
        tagColor: root.ds.accent
        lineHeight: 18 * 1.55
    }

    function putBack() {
        if (!controller)
            return
        editor.putText(controller.text, controller.cursorPosition)
    }

    Connections {
        target: root.controller
        function onEditorReplaced() { root.putBack() }
        function onFocusRequested() { editor.forceActiveFocus() }
        function onFocusRetry() {
            if (root.inputMethod.visible)
                return
            if (!editor.activeFocus)
                editor.forceActiveFocus()
            Qt.inputMethod.show()
        }
    }

    Component.onCompleted: {
        putBack()
        Qt.callLater(function() { if (root.controller) root.controller.startup() }) // qmllint disable type
    }
}
