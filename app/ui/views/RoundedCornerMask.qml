import QtQuick
import Velmor.DesignSystem

// Rounds the corners of its parent by painting what lies outside them in the
// colour behind the parent. Works with every scene graph backend (a clip can
// only be rectangular). Fill the parent with it, above the content.
Item {
    id: root

    property real radius: 16
    // The colour behind the rounded box.
    property color backdrop: DSContext.ds.background

    clip: true

    // A frame whose inner edge is the rounded box: only its parts inside
    // the box's corners stay within the clip.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -root.radius
        radius: root.radius * 2
        color: "transparent"
        border.width: root.radius
        border.color: root.backdrop
        antialiasing: true
    }
}
