pragma ComponentBehavior: Bound
import QtQuick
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
    // A collapsed card knows it from its clamped text; an expanded one
    // measures its text at the collapsed limit.
    readonly property bool overflows: expanded ? measure.overflows : memoText.clampEnd >= 0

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

        // The card's lines, one under the other, each as wide as the card's
        // inside: every width is known when the card is made, so its text is
        // laid out once, at that width. Each line stands at a whole pixel and
        // takes whole pixels, so the list's rows have whole heights. What few
        // dots show (the pin, an annotation's quote, the annotation count) is
        // made for those dots only: a row pays for each part it makes.
        Item {
            id: body
            width: card.width - 40
            implicitHeight: hasFooter ? footer.y + footer.height : textBottom

            // Which lines the card has (from the dot, not from what shows:
            // a card out of sight keeps its height).
            readonly property bool pinned: !!root.memo.pinned
            readonly property bool hasFooter: root.overflows || root.showBadge
            readonly property int pinSize: 12
            // The quote strip while the card has one (taken as the Repeater
            // makes it: its count can change before its item is made).
            property Item quoteStrip: null
            // Where the dot's text begins and ends.
            readonly property real textTop: (quoteStrip ? quoteStrip.y + quoteStrip.height : header.height) + 12
            readonly property real textBottom: textTop + Math.ceil(pieced.active ? pieced.height : memoText.height)

            Item {
                id: header
                width: body.width
                height: Math.ceil(Math.max(date.implicitHeight, body.pinned ? body.pinSize : 0))
                DSText {
                    id: date
                    objectName: "memoDate"
                    width: header.width - (body.pinned ? body.pinSize + 8 : 0)
                    y: Math.round((header.height - height) / 2)
                    text: DateFormat.memoTimestamp(root.memo.createTime || null)
                    textStyle: DSFont.body(root.ds.inkSecondary, 12)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Repeater {
                    model: body.pinned ? 1 : 0
                    DSSvg {
                        objectName: "memoPin"
                        x: header.width - width
                        y: Math.round((header.height - height) / 2)
                        name: "icon_sticked"
                        size: body.pinSize
                        color: root.ds.accent
                        semanticLabel: S.home_pinned
                    }
                }
            }

            // Quote strip of an annotation.
            Repeater {
                model: root.showQuote ? 1 : 0
                onItemAdded: (index, item) => body.quoteStrip = item
                onItemRemoved: body.quoteStrip = null
                Rectangle {
                    objectName: "quoteStrip"
                    y: header.height + 8
                    width: body.width
                    height: Math.ceil(quoteText.implicitHeight + 12)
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
            }

            MemoTextMeasure {
                id: measure
                text: root.memo.content || ""
                font: root.bodyStyle.font
                width: body.width
                highlightQuery: root.highlightQuery
                lineHeight: root.bodyStyle.lineHeightPx
                maxLines: 15
            }

            // Clamped, or a whole text of one piece.
            MemoRichText {
                id: memoText
                objectName: "memoText"
                visible: !pieced.active
                y: body.textTop
                width: body.width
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
                y: body.textTop
                width: body.width
                memoText: root.memo.content || ""
                textStyle: root.bodyStyle
                highlightQuery: root.highlightQuery
                tagTapAction: root.tagTapAction
            }

            // The annotation count at the start, "Show all" / "Show less" at
            // the end (the count there when the text fits).
            Item {
                id: footer
                visible: body.hasFooter
                y: body.textBottom + 12
                width: body.width
                property Item badge: null
                height: Math.ceil(Math.max(badge ? badge.implicitHeight : 0,
                                           root.overflows ? expandToggle.implicitHeight : 0))
                Repeater {
                    model: root.showBadge ? 1 : 0
                    onItemAdded: (index, item) => footer.badge = item
                    onItemRemoved: footer.badge = null
                    DSIconLabel {
                        objectName: "annotationBadge"
                        x: root.overflows ? 0 : footer.width - width
                        y: Math.round((footer.height - height) / 2)
                        text: String(root.annotationCount)
                        textStyle: DSFont.number(root.ds.inkSecondary, 12, 500)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: S.fn.annotation_section_title(root.annotationCount)
                    }
                }
                DSText {
                    id: expandToggle
                    objectName: "expandToggle"
                    visible: root.overflows
                    x: footer.width - width
                    y: Math.round((footer.height - height) / 2)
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
            }
        }
    }
}
