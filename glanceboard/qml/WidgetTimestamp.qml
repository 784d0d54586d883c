import QtQuick

// The date label: monospaced, bold, 12 px, one line, shrinking to 80 % when
// it does not fit.
Text {
    required property string label
    required property color labelColor

    text: label
    textFormat: Text.PlainText
    color: labelColor
    font.family: "monospace"
    font.bold: true
    font.pixelSize: 12
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 10
    maximumLineCount: 1
    elide: Text.ElideRight
}
