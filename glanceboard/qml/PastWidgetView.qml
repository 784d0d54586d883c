import QtQuick
import Velmor.Glanceboard

// The widget window's content: the view the controller names for its
// family, and over it the controller's notice (velmor could not be opened)
// while there is one. A press and release without a drag is the widget's
// tap; a drag moves the window.
Item {
    id: root

    required property WidgetController controller

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => root.controller.press(mapToItem(null, mouse.x, mouse.y))
        onPositionChanged: mouse => root.controller.move(mapToItem(null, mouse.x, mouse.y))
        onReleased: mouse => root.controller.release(mapToItem(null, mouse.x, mouse.y))
    }

    Loader {
        objectName: "view"
        anchors.fill: parent
        Component.onCompleted: setSource(root.controller.view + ".qml", { controller: root.controller })
    }

    Rectangle {
        visible: root.controller.notice.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.controller.family === "circular" ? 0 : 8
        height: Math.min(parent.height, noticeText.implicitHeight + 12)
        radius: root.controller.family === "circular" ? height / 2 : 12
        color: root.controller.dark ? "#E6F2F2F7" : "#E61C1C1E"

        Text {
            id: noticeText
            objectName: "launchNotice"
            anchors.fill: parent
            anchors.margins: 6
            text: root.controller.notice
            textFormat: Text.PlainText
            color: root.controller.dark ? "#1C1C1E" : "#FFFFFF"
            font.pixelSize: root.controller.family === "circular" ? 9 : 12
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
