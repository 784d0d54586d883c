import QtQuick

// The pointing hand over a link or tag of the Text it fills (its parent).
// The hover handler stands on an item of its own: Qt Quick hands a press of
// any button to an item that has pointer handlers, and a Text that got a
// right-click would open its link, where the right-click belongs to the card
// around the text (its menu). The Text itself takes only the left button.
Item {
    id: root
    required property Text target
    anchors.fill: parent
    HoverHandler {
        cursorShape: root.target.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
