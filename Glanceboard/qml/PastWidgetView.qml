import QtQuick
import Velmor.Glanceboard

// The widget window's content: the view the controller names for its
// family. A press and release without a drag is the widget's tap; a drag
// moves the window.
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
}
