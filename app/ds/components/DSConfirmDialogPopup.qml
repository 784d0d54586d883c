import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmor.DesignSystem

// The two-button confirm dialog opened by DSConfirmDialogs.showDSConfirmDialog.
// Every way of closing other than the confirm button answers false.
Popup {
    id: popup

    required property DSConfirmRequest request
    property Item hostItem: null

    readonly property Item overlayItem: T.Overlay.overlay

    function openDialog() {
        if (hostItem && hostItem.Window.window)
            parent = hostItem.Window.window.contentItem
        open()
    }

    modal: true
    dim: true
    focus: true
    padding: 0
    margins: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    T.Overlay.modal: Rectangle { color: DSTheme.barrierColor }

    // 36 px inside the readable column: the window's edges on a phone-sized
    // window, the column's on a wide one.
    width: overlayItem ? Math.min(overlayItem.width, DSLayout.maxContentWidth) - 72 : 0
    x: (overlayItem && parent ? parent.mapFromItem(overlayItem, 0, 0).x : 0)
       + ((overlayItem ? overlayItem.width : 0) - width) / 2
    y: (overlayItem && parent ? parent.mapFromItem(overlayItem, 0, 0).y : 0)
       + ((overlayItem ? overlayItem.height : 0) - height) / 2

    background: Rectangle {
        radius: 12
        color: DSContext.ds.surface
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100; easing.type: Easing.InCubic }
    }

    contentItem: Column {
        clip: true
        focus: true
        Keys.onBackPressed: popup.close()

        Column {
            width: parent.width
            topPadding: 24
            bottomPadding: 20
            leftPadding: 20
            rightPadding: 20
            spacing: 8
            DSText {
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: popup.request.title
                textStyle: DSFont.title(DSContext.ds.ink, 16)
            }
            DSText {
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: popup.request.body
                textStyle: DSFont.body(DSContext.ds.inkSecondary, 14, {height: 1.5})
            }
        }
        Rectangle {
            width: parent.width
            height: 0.5
            color: DSContext.ds.divider
        }
        Row {
            width: parent.width
            height: 48
            DialogButton {
                objectName: "confirmDialogCancel"
                width: (parent.width - 0.5) / 2
                label: popup.request.cancelLabel
                tone: DSContext.ds.inkSecondary
                tapAction: function() { popup.request.cancel() }
            }
            Rectangle {
                width: 0.5
                height: 48
                color: DSContext.ds.divider
            }
            DialogButton {
                objectName: "confirmDialogConfirm"
                width: (parent.width - 0.5) / 2
                label: popup.request.confirmLabel
                tone: popup.request.destructive ? DSContext.ds.danger : DSContext.ds.accent
                tapAction: function() { popup.request.confirm() }
            }
        }
    }

    component DialogButton: SquishButton {
        id: button
        property string label
        property color tone
        height: 48
        pressedScale: 0.97
        semanticLabel: label
        Item {
            anchors.fill: parent
            DSText {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: button.label
                textStyle: DSFont.body(button.tone, 16, {weight: 500})
                maximumLineCount: 1
                // A long label ("Eliminar definitivamente") gets smaller before it gets an ellipsis.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                // The line as high as the size it is drawn at, so that it stays centred.
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1
                elide: Text.ElideRight
            }
        }
    }

    Connections {
        target: popup.request
        function onFinished() { popup.close() }
    }

    onClosed: {
        request.dismissed()
        popup.destroy()
    }
    Component.onDestruction: request.dismissed()
}
