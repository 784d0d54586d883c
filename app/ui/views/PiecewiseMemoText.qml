pragma ComponentBehavior: Bound
import QtQuick
import Velmor.DesignSystem
import Velmor.Views

// A long dot's whole text, piece after piece (MemoTextPieces): the next
// piece is made only while the end of the shown ones is less than a window's
// height below the window, so a text of any length opens at once and only
// what is scrolled to is laid out.
Column {
    id: root

    property string memoText: ""
    property var textStyle: DSFont.body(DSContext.ds.ink, 16)
    property string highlightQuery: ""
    property var tagTapAction: null
    property bool active: true
    // Whether the text is longer than one piece.
    readonly property bool split: pieces.split

    function fill() {
        const window = root.Window.window
        if (!window || !root.visible || root.width <= 0)
            return
        const end = root.mapToItem(null, 0, root.height).y
        if (end >= 0 && end < 2 * window.height)
            pieces.showMore()
    }

    MemoTextPieceModel {
        id: pieces
        text: root.memoText
        active: root.active
    }

    Repeater {
        model: pieces
        MemoRichText {
            required property string piece
            width: root.width
            memoText: piece
            textStyle: root.textStyle
            highlightQuery: root.highlightQuery
            tagTapAction: root.tagTapAction
        }
    }

    // Each frame looks again: scrolling, and each piece added, make one.
    Connections {
        target: root.Window.window
        function onAfterAnimating() { root.fill() }
    }
}
