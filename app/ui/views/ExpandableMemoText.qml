import QtQuick
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views

// The detail screen's dot text, clamped to maxLines with "Show all" /
// "Show less" when it really overflows.
Column {
    id: root

    property string text: ""
    property var textStyle: DSFont.body(DSContext.ds.ink, 16)
    property int maxLines: 0          // 0: no limit and no toggle
    property var tagTapAction: null
    property bool expanded: false

    readonly property bool overflows: measure.overflows
    readonly property bool clamped: overflows && !expanded

    spacing: 8

    // Collapsed from further down, the text keeps its toggle where the
    // reader clicked it (see MemoCard).
    function toggleExpanded() {
        DSHaptics.light()
        const place = expanded ? ScrollAnchor.placeOf(expandToggle) : NaN
        expanded = !expanded
        ScrollAnchor.keep(expandToggle, place)
    }

    MemoTextMeasure {
        id: measure
        text: root.text
        font: root.textStyle.font
        width: root.width
        lineHeight: root.textStyle.lineHeightPx
        maxLines: root.maxLines
    }

    // Clamped, or a whole text of one piece.
    MemoRichText {
        objectName: "memoText"
        visible: !pieced.active
        width: root.width
        memoText: pieced.active ? "" : root.text
        textStyle: root.textStyle
        maxLines: root.clamped ? root.maxLines : 0
        tagTapAction: root.tagTapAction
    }

    // A whole long text, piece by piece.
    PiecewiseMemoText {
        id: pieced
        objectName: "memoPieces"
        // Not `visible`: a text out of sight (a page above it) keeps the
        // pieces it has made.
        active: split && !root.clamped
        visible: active
        width: root.width
        memoText: root.text
        textStyle: root.textStyle
        tagTapAction: root.tagTapAction
    }

    Text {
        id: expandToggle
        objectName: "expandToggle"
        visible: root.overflows
        text: root.expanded ? S.detail_collapse : S.detail_expand_full
        textFormat: Text.PlainText
        font.family: DSTheme.fontFamily
        font.weight: 500
        font.pixelSize: 14
        lineHeightMode: Text.FixedHeight
        lineHeight: 14 * 1.2
        color: DSContext.ds.accent
        // Takes the press itself, so a card around the text does not see it.
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            cursorShape: Qt.PointingHandCursor
            onClicked: root.toggleExpanded()
        }
        // Read as disabled while the text takes no input (an open swipe row).
        DSAccessibleControl {
            objectName: "expandToggleAccessible"
            anchors.fill: parent
            Accessible.role: Accessible.Button
            Accessible.name: expandToggle.text
            Accessible.onPressAction: root.toggleExpanded()
        }
    }
}
