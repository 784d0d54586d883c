import QtQuick

// A text of the share window in the system's font (no family of its own)
// at the screen's size and weight, lines `lineRatio` × the size apart.
// Plain text.
Text {
    property real size: 16
    property int weight: Font.Normal
    property real lineRatio: 1.2

    font.pixelSize: size
    font.weight: weight
    lineHeightMode: Text.FixedHeight
    lineHeight: size * lineRatio
    textFormat: Text.PlainText
}
