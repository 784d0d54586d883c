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

    // Rich text ignores maximumLineCount: the model cuts the text itself
    // where the last allowed line ends, and puts an ellipsis there.
    MemoRichTextModel {
        id: model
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

    text: model.richText
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font: textStyle.font
    color: textStyle.color
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeightPx
    // Bold tags can break a line differently from the plain measure: never
    // more than maxLines lines are shown.
    readonly property real shownHeight: maxLines > 0 && lineCount > maxLines
        ? implicitHeight - (lineCount - maxLines) * lineHeight : implicitHeight
    height: shownHeight
    clip: maxLines > 0 && lineCount > maxLines
    onLinkActivated: link => model.activate(link)

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    LinkUnderlines {
        model: model.underlines
        color: model.underlineColor
    }
}
