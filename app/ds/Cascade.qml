import QtQuick
import Velmor.DesignSystem

// The one-time entrance of a list item: after index × 55 ms (index clamped
// to 0..7) the content fades in and rises 12 px, a pixel at a time, over 220 ms. Only opacity and
// translation change per frame; the content itself is not rebuilt.
Item {
    id: root

    property int index: 0
    default property alias content: holder.data
    readonly property alias state_: entrance

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    CascadeState {
        id: entrance
        index: root.index
    }

    Item {
        id: holder
        anchors.fill: parent
        opacity: entrance.progress
        // Whole pixels: the software renderer repaints a move smaller than a
        // pixel only in part, and text left from a frame drawn between two
        // pixel rows stays blurred once the entrance has ended.
        transform: Translate { y: Math.round(entrance.offset) }
    }
}
