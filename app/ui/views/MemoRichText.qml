import QtQuick
import Velmor.DesignSystem
import Velmor.Views

// A dot's text with tappable links and tags and marked search matches. The
// dot's characters are always escaped: it is never read as markup.
Text {
    id: root

    property string memoText: ""
    property var textStyle: DSFont.body(DSContext.ds.ink, 16)
    property int maxLines: 0          // 0: no limit
    property string highlightQuery: ""
    property var tagTapAction: null   // function(key) or null
    // Where the clamped text ends (-1: all of it shows).
    readonly property int clampEnd: model.clampEnd

    // Rich text ignores maximumLineCount: the model cuts the text itself
    // where the last allowed line ends, and puts an ellipsis there.
    MemoRichTextModel {
        id: model
        held: true
        text: root.memoText
        font: root.font
        width: root.width
        lineHeight: root.lineHeight
        maxLines: root.maxLines
        highlightQuery: root.highlightQuery
        accentColor: DSContext.ds.accent
        inkColor: DSContext.ds.ink
        tagsTappable: typeof root.tagTapAction === "function"
        onTagTapped: key => { if (typeof root.tagTapAction === "function") root.tagTapAction(key) }
    }

    // The text comes once the Text is complete. A rich Text that lays its
    // first text out at no height lays it all out again when its height
    // follows (Qt Quick takes a height that grows from 0 for a change that
    // needs a new layout); empty, it is a line high already, and its text is
    // laid out in one pass.
    text: model.richText
    Component.onCompleted: model.held = false
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font: textStyle.font
    color: textStyle.color
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeightPx
    // The height follows the laid-out text. Nothing reads implicitHeight or
    // implicitWidth: either makes the Text lay its whole text out once more,
    // without wrapping, at every change.
    onLinkActivated: link => model.activate(link)

    LinkCursor { target: root }

    LinkUnderlines {
        model: model.underlines
        color: model.underlineColor
    }
}
