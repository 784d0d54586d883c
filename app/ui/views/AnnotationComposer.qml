pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views

// The inline editor at the bottom of the detail screen in which an annotation
// is written or a dot is edited. The caller places it, answers submissions
// (submitAction returns true/false, or undefined and calls
// composer.submitFinished later) and removes it once a save was accepted.
Rectangle {
    id: composer

    property var submitAction: null   // function(trimmedText) → bool | undefined
    property var cancelAction: null   // function(currentText)
    property var changeAction: null   // function(currentText), on every change
    property string initialText: ""
    property var label: null          // a short line above the editor, or null
    property var quote: null          // the annotated dot's text, or null

    readonly property alias editor: editor
    readonly property alias controller: state
    readonly property alias tags: tagController

    function submitFinished(accepted) { state.submitFinished(accepted) }

    color: DSContext.ds.surface
    implicitHeight: layout.implicitHeight

    AnnotationComposerController {
        id: state
        text: editor.text
        submitAction: composer.submitAction
    }

    TagHighlightingController {
        id: tagController
        editor: editor
        tagColor: DSContext.ds.accent
        tagWeight: 500
        lineHeight: scroller.lineHeight
    }

    Rectangle {
        width: parent.width
        height: 0.5
        color: DSContext.ds.divider
        z: 1
    }

    Column {
        id: layout
        width: parent.width

        TagSuggestionBar {
            width: parent.width
            controller: tagController
            onSelected: tag => {
                DSHaptics.selection()
                tagController.applyTag(tag)
                editor.forceActiveFocus()
            }
        }

        Column {
            x: 16
            width: parent.width - 32
            topPadding: 12

            Rectangle {
                visible: composer.quote !== null && composer.quote !== undefined
                         && state.oneLine(String(composer.quote)) !== ""
                width: parent.width
                height: visible ? quoteText.implicitHeight + 14 : 0
                radius: 8
                color: DSContext.ds.fill
                clip: true
                Rectangle {
                    width: 3
                    height: parent.height
                    color: DSContext.ds.accent
                }
                DSText {
                    id: quoteText
                    x: 10
                    y: 7
                    width: parent.width - 20
                    text: composer.quote ? state.oneLine(String(composer.quote)) : ""
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 13, {height: 1.3})
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            Item {
                width: 1
                height: 10
                visible: composer.quote !== null && composer.quote !== undefined
                         && state.oneLine(String(composer.quote)) !== ""
            }
            DSText {
                visible: composer.label !== null && composer.label !== undefined
                width: parent.width
                bottomPadding: 6
                text: visible ? String(composer.label) : ""
                textStyle: DSFont.body(DSContext.ds.inkSecondary, 12)
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            ScrollView {
                id: scroller
                width: parent.width
                // one to six lines, scrolling beyond; the editor's lines
                // stand this far apart
                readonly property real lineHeight: 16 * 1.5
                height: Math.max(lineHeight, Math.min(editor.contentHeight, lineHeight * 6))
                DSEditor {
                    id: editor
                    objectName: "composerEditor"
                    text: composer.initialText
                    wrapMode: TextEdit.Wrap
                    padding: 0
                    font: DSFont.body(DSContext.ds.ink, 16, {height: 1.5}).font
                    color: DSContext.ds.ink
                    placeholderText: S.annotation_placeholder
                    placeholderTextColor: DSContext.ds.inkTertiary
                    selectionColor: DSTheme.selectionColor
                    inputMethodHints: Qt.ImhNone
                    // Ctrl+Enter saves, as Save does.
                    onSaveRequested: if (state.canSave) state.save()
                    Component.onCompleted: cursorPosition = length
                    onTextEdited: {
                        const action = composer.changeAction
                        if (typeof action === "function") action(text)
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: buttons.height + 16
            Item {
                id: buttons
                x: 8
                y: 6
                width: parent.width - 20
                height: saveButton.height
                DSTextLink {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: S.common_cancel
                    size: 15
                    color: DSContext.ds.inkSecondary
                    tapAction: function() {
                        if (typeof composer.cancelAction === "function")
                            composer.cancelAction(editor.text)
                    }
                }
                CTAButton {
                    id: saveButton
                    objectName: "composerSave"
                    anchors.right: parent.right
                    compact: true
                    label: S.common_save
                    loading: state.saving
                    pressAction: state.canSave || state.saving ? function() { state.save() } : null
                }
            }
        }
    }

    Component.onCompleted: Qt.callLater(function() { editor.forceActiveFocus() }) // qmllint disable type
}
