import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmor.DesignSystem
import ".."

// Draws the app's one toast (DSToast) above every page, sheet and dialog of
// its window: place one anywhere in the window's content. The toast is a
// non-modal popup stacked above all other popups, so it stays reachable while
// a modal sheet or dialog is open.
Item {
    id: host

    readonly property bool active: DSToast.shown && DSToast.activeHost === host
    // The window's overlay, read from this item (a popup's own attached
    // overlay depends on its parent, which is what is being set here).
    readonly property Item overlayItem: T.Overlay.overlay
    readonly property alias popup: toastPopup

    Component.onCompleted: DSToast.registerHost(host)
    Component.onDestruction: DSToast.unregisterHost(host)

    Popup {
        id: toastPopup
        objectName: "dsToastPopup"

        readonly property Item overlayItem: host.overlayItem
        readonly property real maxWidth: overlayItem ? overlayItem.width - 32 : 0
        property real progress: 1

        parent: host.overlayItem
        z: 1000000
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        visible: host.active
        enter: null
        exit: null

        leftPadding: 20
        rightPadding: 20
        topPadding: 12
        bottomPadding: 12
        leftInset: 0
        rightInset: 0

        width: Math.min(maxWidth, implicitContentWidth + leftPadding + rightPadding)
        height: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
        x: overlayItem ? (overlayItem.width - width) / 2 : 0
        // 24 px above the bottom edge (no safe-area inset on the desktop);
        // slides up from 20 % of its own height below.
        y: overlayItem ? overlayItem.height - 24 - height + height * 0.2 * slide.value : 0
        opacity: fade.value

        QtObject {
            id: slide
            property real value: 0
        }
        QtObject {
            id: fade
            property real value: 1
        }

        ParallelAnimation {
            id: entrance
            NumberAnimation { target: fade; property: "value"; from: 0; to: 1; duration: 220; easing.type: Easing.OutQuad }
            NumberAnimation { target: slide; property: "value"; from: 1; to: 0; duration: 220; easing.type: Easing.OutCubic }
        }

        Connections {
            target: DSToast
            property int lastSerial: -1
            function onChanged() {
                if (DSToast.shown && DSToast.serial !== lastSerial) {
                    lastSerial = DSToast.serial
                    entrance.restart()
                }
            }
        }

        background: Item {
            DSShadowBox {
                objectName: "dsToastShadow"
                anchors.fill: parent
                radius: 12
                shadows: DSShadow.toast(DSContext.ds)
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: DSContext.ds.surface
                border.width: DSContext.ds.isDark ? 1 : 0
                border.color: DSContext.ds.divider
            }
        }

        contentItem: Item { // qmllint disable deferred-property-id
            id: content
            objectName: "dsToastContent"
            implicitWidth: row.implicitWidth
            implicitHeight: row.implicitHeight

            readonly property real textRoom: toastPopup.maxWidth - toastPopup.leftPadding - toastPopup.rightPadding
                - (icon.visible ? icon.width + 8 : 0) - (action.visible ? action.implicitWidth + 16 : 0)

            Row {
                id: row
                anchors.centerIn: parent
                spacing: 0

                DSSvg {
                    id: icon
                    objectName: "dsToastIcon"
                    visible: DSToast.icon !== ""
                    name: DSToast.icon
                    size: 20
                    color: DSToast.hasAccentColor ? DSToast.accentColor : DSContext.ds.accent
                    anchors.verticalCenter: parent.verticalCenter
                }
                Item { width: icon.visible ? 8 : 0; height: 1 }
                DSText {
                    id: message
                    objectName: "dsToastMessage"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, content.textRoom))
                    text: DSToast.message
                    textStyle: DSFont.body(DSContext.ds.ink, 16, { height: 1.4 })
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item { width: action.visible ? 16 : 0; height: 1 }
                SquishButton {
                    id: action
                    objectName: "dsToastAction"
                    visible: DSToast.hasAction
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: actionText.implicitWidth
                    implicitHeight: actionText.implicitHeight + 8
                    semanticLabel: DSToast.actionLabel
                    pressedScale: 0.97
                    // The light haptic is played by DSToast.triggerAction.
                    tapAction: DSToast.hasAction ? function() { DSToast.triggerAction() } : null
                    DSText {
                        id: actionText
                        y: 4
                        text: DSToast.actionLabel
                        textStyle: DSFont.plain(DSContext.ds.accent, 500, 16, 1.4)
                    }
                }
            }

            // A vertical drag either way dismisses it when the finger lifts.
            DragHandler {
                target: null
                xAxis.enabled: false
                onActiveChanged: if (!active) DSToast.dismiss()
            }
        }
    }
}
