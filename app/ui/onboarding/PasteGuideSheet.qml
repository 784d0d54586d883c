import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.L10n
import Velmor.DesignSystem

// How to stop the system's paste prompt: a drawn miniature of the app's page
// in the system settings, with the right choice marked.
DSSheet {
    id: sheet
    objectName: "pasteGuideSheet"
    showHandle: true

    component Step: Rectangle {
        property int n
        width: 20; height: 20; radius: 10
        color: DSContext.ds.accent
        DSText {
            anchors.centerIn: parent
            text: String(parent.n)
            textStyle: DSFont.plain("white", 600, 12, 1)
        }
    }
    component Option: Rectangle {
        id: option
        property string label
        property bool selected: false
        width: parent ? parent.width : 0
        height: 44
        radius: 12
        color: selected ? DSContext.ds.accentSoft : "transparent"
        DSText {
            anchors { left: parent.left; leftMargin: 14; right: option.selected ? check.left : parent.right
                      rightMargin: option.selected ? 0 : 14; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: option.label
            textStyle: DSFont.body(DSContext.ds.ink, 15, {weight: option.selected ? 600 : 400})
        }
        DSSvg {
            id: check
            visible: option.selected
            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            name: "check"; size: 20
            color: DSContext.ds.accent
        }
    }

    // Only as high as its content; scrolls when the window is shorter.
    Flickable {
        objectName: "pasteGuideScroll"
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: content
            x: 20
            width: parent.width - 40
            topPadding: 12
            bottomPadding: 16
            DSText {
                width: parent.width; wrapMode: Text.Wrap
                text: S.paste_guide_title
                textStyle: DSFont.title(DSContext.ds.ink, 20)
            }
            Item { width: 1; height: 8 }
            DSText {
                width: parent.width; wrapMode: Text.Wrap
                text: S.paste_guide_body
                textStyle: DSFont.body(DSContext.ds.inkSecondary, 14, {height: 1.55})
            }
            Item { width: 1; height: 20 }
            // The miniature of the settings page.
            Rectangle {
                width: parent.width
                height: illustration.implicitHeight + 28
                radius: 16
                color: DSContext.ds.fill
                Column {
                    id: illustration
                    x: 14; y: 14
                    width: parent.width - 28
                    Row {
                        width: parent.width
                        spacing: 8
                        Step { id: step1; n: 1; anchors.verticalCenter: parent.verticalCenter }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - step1.width - parent.spacing
                            wrapMode: Text.Wrap
                            text: S.paste_guide_path
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                        }
                    }
                    Item { width: 1; height: 10 }
                    Rectangle {
                        width: parent.width
                        height: Math.max(44, askRow.implicitHeight + 20)
                        radius: 12
                        color: DSContext.ds.surface
                        Row {
                            id: askRow
                            anchors { left: parent.left; right: parent.right; leftMargin: 14; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            DSText {
                                objectName: "pasteGuideRowLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, parent.width - 8 - askText.width - 4 - chevron.width)
                                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                text: S.paste_guide_row
                                textStyle: DSFont.body(DSContext.ds.ink, 15)
                            }
                            Item { width: 8; height: 1 }
                            DSText {
                                id: askText
                                anchors.verticalCenter: parent.verticalCenter
                                text: S.paste_guide_ask
                                textStyle: DSFont.body(DSContext.ds.inkSecondary, 15)
                            }
                            Item { width: 4; height: 1 }
                            DSSvg {
                                id: chevron
                                anchors.verticalCenter: parent.verticalCenter
                                name: "chevron_right"; size: 20
                                color: DSContext.ds.inkTertiary
                            }
                        }
                    }
                    Item { width: 1; height: 16 }
                    Row {
                        width: parent.width
                        spacing: 8
                        Step { id: step2; n: 2; anchors.verticalCenter: parent.verticalCenter }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - step2.width - parent.spacing
                            wrapMode: Text.Wrap
                            text: S.paste_guide_row
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                        }
                    }
                    Item { width: 1; height: 10 }
                    Rectangle {
                        width: parent.width
                        height: options.implicitHeight
                        radius: 12
                        color: DSContext.ds.surface
                        Column {
                            id: options
                            width: parent.width
                            Option { label: S.paste_guide_ask }
                            Item {
                                width: parent.width; height: 0.5
                                Rectangle { x: 14; width: parent.width - 14; height: 0.5; color: DSContext.ds.divider }
                            }
                            Option { label: S.paste_guide_deny }
                            Option { label: S.paste_guide_allow; selected: true }
                        }
                    }
                }
            }
            Item { width: 1; height: 14 }
            DSText {
                width: parent.width; wrapMode: Text.Wrap
                text: S.paste_guide_note
                textStyle: DSFont.body(DSContext.ds.inkTertiary, 12, {height: 1.45})
            }
            Item { width: 1; height: 20 }
            CTAButton {
                objectName: "pasteGuideOpen"
                fullWidth: true
                width: parent.width
                label: S.paste_guide_open
                pressAction: function() {
                    DSHaptics.light()
                    AppSystemSettings.open()
                }
            }
        }
    }
}
