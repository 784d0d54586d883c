import QtQuick
import Velmor.DesignSystem

// The surface a sheet's content is drawn on: as high as its content, an
// optional handle on top, `surface` fill with the top corners rounded (20)
// and, in the dark palette, a divider line along the top edge.
Item {
    id: root

    property bool showHandle: true
    property real inset: 0
    default property alias sheetContent: holder.data

    readonly property real handleSpace: showHandle ? 10 + 4 + 4 : 0
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: parent ? parent.width : (child ? child.implicitWidth + 2 * inset : 0)
    implicitHeight: handleSpace + (child ? child.implicitHeight : 0) + 2 * inset

    // Rounded top, square bottom: a rounded box with its lower corners covered.
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: DSContext.ds.surface
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(parent.height, 20)
        color: DSContext.ds.surface
    }
    Item {
        visible: DSContext.ds.isDark
        anchors.left: parent.left
        anchors.right: parent.right
        height: 21
        clip: true
        Rectangle {
            width: parent.width
            height: 60
            radius: 20
            color: "transparent"
            border.width: 1
            border.color: DSContext.ds.divider
        }
    }

    Rectangle {
        objectName: "sheetHandle"
        visible: root.showHandle
        y: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36
        height: 4
        radius: 2
        color: DSContext.ds.border
    }

    Item {
        id: holder
        x: root.inset
        y: root.handleSpace + root.inset
        width: root.width - 2 * root.inset
        // Shrinks to what is left when the sheet cannot grow any further.
        height: Math.max(0, root.height - root.handleSpace - 2 * root.inset)
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) {
                if (children[i] instanceof DragHandler)
                    continue
                children[i].width = Qt.binding(() => holder.width)
                children[i].height = Qt.binding(() => holder.height)
            }
        }
    }
}
