import QtQuick
import Velmor
import "../../ds"

// A dot's text with tappable links and tags and marked search matches. The
// dot's characters are always escaped: it is never read as markup.
Text {
    id: root

    property string memoText: ""
    property var textStyle: DSFont.body(DSContext.ds.ink, 16)
    property int maxLines: 0          // 0: no limit
    property string highlightQuery: ""
    property var tagTapAction: null   // function(key) or null

    MemoRichTextModel {
        id: model
        text: root.memoText
        highlightQuery: root.highlightQuery
        accentColor: DSContext.ds.accent
        inkColor: DSContext.ds.ink
        onTagTapped: key => { if (typeof root.tagTapAction === "function") root.tagTapAction(key) }
    }

    text: model.richText
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font: textStyle.font
    color: textStyle.color
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeightPx
    maximumLineCount: maxLines > 0 ? maxLines : 100000
    clip: maxLines > 0
    elide: Text.ElideRight
    onLinkActivated: link => {
        // Without a tag action a tag is plain coloured text.
        if (link.startsWith("tag:") && typeof root.tagTapAction !== "function")
            return
        model.activate(link)
    }

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
