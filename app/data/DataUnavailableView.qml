import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmor

// Shown instead of the app when the notes cannot be opened. Light theme only,
// its own texts; the retry button runs start-up again.
Window {
    id: window

    required property DataUnavailableApp controller

    width: 390
    height: 844
    visible: true
    title: ""
    color: window.controller.background

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        height: column.implicitHeight + 48
        radius: 20
        color: window.controller.surface

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 24
            spacing: 16

            Text {
                Layout.fillWidth: true
                text: window.controller.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.weight: Font.Black
                color: window.controller.ink
            }
            Text {
                Layout.fillWidth: true
                text: window.controller.bodyFirst + "\n" + window.controller.bodySecond
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                lineHeight: 1.4
                color: window.controller.inkSecondary
            }
            Button {
                id: retryButton
                Layout.fillWidth: true
                enabled: !window.controller.busy
                text: window.controller.buttonText
                Accessible.name: text
                onClicked: window.controller.retry()
                contentItem: Text {
                    text: retryButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: window.controller.onInk
                }
                background: Rectangle {
                    implicitHeight: 48
                    radius: 14
                    color: window.controller.ink
                    scale: retryButton.down ? 0.97 : 1
                    opacity: retryButton.enabled ? 1 : 0.5
                }
            }
            Text {
                objectName: "detail"
                Layout.fillWidth: true
                text: window.controller.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 12
                color: window.controller.inkTertiary
            }
        }
    }
}
