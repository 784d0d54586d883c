pragma ComponentBehavior: Bound
import QtQuick
import Velmor.DesignSystem
import Velmor.Views

// A long dot's whole text (MemoTextPieceModel): as high as the whole text
// laid out at its width, of which only the pieces near what the window shows
// are laid out and made, each where its lines stand in the whole. Every frame
// the model follows the scrolling, so a text of any length opens at once and
// a scroll bar reaches its end.
Item {
    id: root

    property string memoText: ""
    property var textStyle: DSFont.body(DSContext.ds.ink, 16)
    property string highlightQuery: ""
    property var tagTapAction: null
    property bool active: true
    // Whether the text takes more than one piece.
    readonly property bool split: pieces.split

    implicitHeight: pieces.contentHeight

    MemoTextPieceModel {
        id: pieces
        view: root
        text: root.memoText
        active: root.active
        font: root.textStyle.font
        lineHeight: root.textStyle.lineHeightPx
        width: root.width
        highlightQuery: root.highlightQuery
        accentColor: DSContext.ds.accent
        inkColor: DSContext.ds.ink
        tagsTappable: typeof root.tagTapAction === "function"
        onTagTapped: key => { if (typeof root.tagTapAction === "function") root.tagTapAction(key) }
    }

    Repeater {
        model: pieces
        // A piece's lines, as MemoRichText shows a whole text; its size is
        // the one it was laid out at, so it is laid out once.
        Text {
            id: piece
            required property real pieceY
            required property real pieceHeight
            required property real pieceWidth
            required property string richText
            required property var underlines
            y: pieceY
            width: pieceWidth
            height: pieceHeight
            text: richText
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font: root.textStyle.font
            color: root.textStyle.color
            lineHeightMode: Text.FixedHeight
            lineHeight: root.textStyle.lineHeightPx
            onLinkActivated: link => pieces.activate(link)

            LinkCursor { target: piece }

            LinkUnderlines {
                model: piece.underlines
                color: pieces.underlineColor
            }
        }
    }

    // Each frame looks again: scrolling, a new width, a page coming back.
    Connections {
        target: root.Window.window
        function onAfterAnimating() { pieces.follow() }
    }
}
