import QtQuick
import Velmor.DesignSystem

// Text in one of the design system's styles (DSFont.body/title/number/plain):
// font, colour and the fixed line height (size × height) come from textStyle.
// Plain text unless told otherwise.
Text {
    property var textStyle: DSFont.body(DSContext.ds.ink, 14)

    font: textStyle.font
    color: textStyle.color
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeightPx
    textFormat: Text.PlainText
}
