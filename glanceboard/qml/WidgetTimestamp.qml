import QtQuick

// The date label: monospaced, bold, 12 px, one line, shrinking to no less
// than 80 % of its size when it does not fit, and only then cut with "…".
Item {
    id: stamp

    required property string label
    required property color labelColor

    readonly property alias text: face.text
    readonly property alias truncated: face.truncated
    // How far the label is shrunk: 1 when it fits, never below 0.8.
    readonly property real fit: face.implicitWidth > width && face.implicitWidth > 0
                                ? Math.max(0.8, width / face.implicitWidth) : 1

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight

    Text {
        id: face
        anchors.verticalCenter: parent.verticalCenter
        width: stamp.width / stamp.fit
        transformOrigin: Item.Left
        scale: stamp.fit
        text: stamp.label
        textFormat: Text.PlainText
        color: stamp.labelColor
        font.family: "monospace"
        font.bold: true
        font.pixelSize: 12
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
