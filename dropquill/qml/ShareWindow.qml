import QtQuick
import QtQuick.Window
import Velmor.DesignSystem
import Velmor.Share

// The share program's window. Closing it cancels the request.
Window {
    id: window

    required property ShareViewController controller

    width: 420
    height: 560
    minimumWidth: 320
    minimumHeight: 360
    visible: true
    title: ShareStrings.text("velmor")
    color: DSContext.ds.background

    // A request waits on the user's answer: the window asks for the keyboard
    // as it shows, so Escape and Ctrl+Enter reach it without a click first
    // (a window manager may refuse; a display without one hands it over).
    Component.onCompleted: window.requestActivate()

    onClosing: (close) => {
        close.accepted = false
        window.controller.handleCancel()
    }

    ShareExtensionView {
        anchors.fill: parent
        controller: window.controller
    }
}
