import QtQuick
import QtQuick.Layouts
import Velmor
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views

// The card of one dot in the home list and the search results. The memo is
// a map {memoId, content, createTime, pinned, parentId}; every action is the
// screen's. A right-click opens the swipe actions as a context menu.
SwipeActionCard {
    id: root
    objectName: "memoCard"

    property var memo: ({})
    property var tapAction: null
    property var togglePinAction: null
    property var shareAction: null
    property var deleteAction: null
    property var annotateAction: null
    property var tagTapAction: null
    property string highlightQuery: ""
    property int annotationCount: 0
    property var parentMemo: null
    property bool supportsAnnotations: true
    property bool expanded: false

    readonly property var ds: DSContext.ds
    readonly property string parentId: memo && memo.parentId ? memo.parentId : ""
    readonly property bool showQuote: MemoCardTexts.showsQuote(supportsAnnotations, parentId)
    readonly property bool showBadge: MemoCardTexts.showsBadge(supportsAnnotations, parentId, annotationCount)
    readonly property var bodyStyle: DSFont.body(ds.ink, 16)
    readonly property bool overflows: measure.overflows

    // Runs one of the screen's actions, when the screen gave it.
    function run(action) {
        if (typeof action === "function")
            action()
    }

    // Collapsed from further down its text, the card keeps its toggle where
    // the reader clicked it: the list does not keep its offset, which would
    // leave the reader as far below the card as its text was long.
    function toggleExpanded() {
        DSHaptics.light()
        const place = expanded ? ScrollAnchor.placeOf(expandToggle) : NaN
        expanded = !expanded
        ScrollAnchor.keep(expandToggle, place)
    }

    radius: 16
    width: parent ? parent.width : implicitWidth
    height: card.implicitHeight
    actions: cardActions.list
    onActionTapped: index => cardActions.trigger(index)

    MemoCardActions {
        id: cardActions
        offersAnnotate: typeof root.annotateAction === "function"
        pinned: !!root.memo.pinned
        palette: root.ds
        onAnnotate: root.run(root.annotateAction)
        onTogglePin: root.run(root.togglePinAction)
        onShare: root.run(root.shareAction)
        onRemove: root.run(root.deleteAction)
    }

    DSCard {
        id: card
        width: root.width
        inset: 20
        radius: 16
        tapAction: function() { if (root.tapAction) root.tapAction() }
        // A right-click offers the swipe row's actions as a menu.
        contextAction: function() { cardActions.showMenu(card) }
        semanticLabel: root.memo.content || ""

        ColumnLayout {
            width: card.width - 40
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                DSText {
                    objectName: "memoDate"
                    Layout.fillWidth: true
                    text: DateFormat.memoTimestamp(root.memo.createTime || null)
                    textStyle: DSFont.body(root.ds.inkSecondary, 12)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                DSSvg {
                    visible: !!root.memo.pinned
                    name: "icon_sticked"
                    size: 12
                    color: root.ds.accent
                    semanticLabel: S.home_pinned
                }
            }

            // Quote strip of an annotation.
            Rectangle {
                objectName: "quoteStrip"
                visible: root.showQuote
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.preferredHeight: quoteText.implicitHeight + 12
                radius: 8
                clip: true
                color: root.ds.fill
                Rectangle {
                    width: 2.5
                    height: parent.height
                    color: root.parentMemo ? root.ds.accent : root.ds.inkTertiary
                }
                DSText {
                    id: quoteText
                    x: 2.5 + 10
                    y: 6
                    width: parent.width - 2.5 - 20
                    text: MemoCardTexts.quote(!!root.parentMemo, root.parentMemo ? root.parentMemo.content : "")
                    textStyle: DSFont.body(root.ds.inkSecondary, 12, { height: 1.35 })
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }

            MemoTextMeasure {
                id: measure
                text: root.memo.content || ""
                font: root.bodyStyle.font
                width: card.width - 40
                lineHeight: root.bodyStyle.lineHeightPx
                maxLines: 15
            }

            // Clamped, or a whole text of one piece.
            MemoRichText {
                objectName: "memoText"
                visible: !pieced.active
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.preferredHeight: shownHeight
                memoText: pieced.active ? "" : root.memo.content || ""
                textStyle: root.bodyStyle
                maxLines: root.expanded ? 0 : 15
                highlightQuery: root.highlightQuery
                tagTapAction: root.tagTapAction
            }

            // An expanded long text, piece by piece.
            PiecewiseMemoText {
                id: pieced
                objectName: "memoPieces"
                // Not `visible`: a card out of sight (a page above it) keeps
                // the pieces it has made.
                active: split && root.expanded
                visible: active
                Layout.fillWidth: true
                Layout.topMargin: 12
                memoText: root.memo.content || ""
                textStyle: root.bodyStyle
                highlightQuery: root.highlightQuery
                tagTapAction: root.tagTapAction
            }

            RowLayout {
                visible: root.overflows || root.showBadge
                Layout.fillWidth: true
                Layout.topMargin: 12
                DSIconLabel {
                    objectName: "annotationBadge"
                    visible: root.showBadge && root.overflows
                    text: String(root.annotationCount)
                    textStyle: DSFont.number(root.ds.inkSecondary, 12, 500)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: S.fn.annotation_section_title(root.annotationCount)
                }
                Item { Layout.fillWidth: true }
                DSText {
                    id: expandToggle
                    objectName: "expandToggle"
                    visible: root.overflows
                    text: root.expanded ? S.home_collapse : S.home_expand
                    textStyle: DSFont.body(root.ds.inkSecondary, 14)
                    // Takes the press itself: the card's own tap (open the
                    // detail screen) must not see it.
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.toggleExpanded()
                    }
                    // Read as disabled while the card takes no input (an
                    // open swipe row, a sheet over the screen).
                    DSAccessibleControl {
                        objectName: "expandToggleAccessible"
                        anchors.fill: parent
                        Accessible.role: Accessible.Button
                        Accessible.name: expandToggle.text
                        Accessible.onPressAction: root.toggleExpanded()
                    }
                }
                DSIconLabel {
                    visible: root.showBadge && !root.overflows
                    text: String(root.annotationCount)
                    textStyle: DSFont.number(root.ds.inkSecondary, 12, 500)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: S.fn.annotation_section_title(root.annotationCount)
                }
            }
        }
    }
}
