import QtQuick

// The round plus button of the cards: a white plus at half the diameter on a
// circle of the fixed fill colour.
Item {
    id: button

    required property real size
    required property string accessibleName
    signal activated

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#15baf0"
    }
    // The plus glyph, half the button's size, semibold strokes.
    Rectangle {
        anchors.centerIn: parent
        width: button.size / 2
        height: Math.max(2, button.size / 11)
        radius: height / 2
        color: "white"
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.max(2, button.size / 11)
        height: button.size / 2
        radius: width / 2
        color: "white"
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.activated()
    }
}
