pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Navigation
import Velmor.Search

// The search screen: the field, the top tags as chips, the browse hint, the
// empty state and the result cards. The filtering lives in SearchController.
Page {
    id: page
    objectName: "searchPage"
    property string initialQuery
    // The navigator fades this page in instead of sliding it.
    readonly property bool fadeRoute: true
    readonly property var ds: DSContext.ds
    // Everything stands in the centred column the results stand in.
    readonly property real columnWidth: DSLayout.columnWidth(width)
    readonly property real columnX: (width - columnWidth) / 2
    background: Rectangle { color: page.ds.background }

    DSScrollKeys {
        flickable: results
        active: page.StackView.status === StackView.Active && results.visible
    }

    SearchController {
        id: search
        objectName: "searchController"
        initialQuery: page.initialQuery
        // The controller sets the text (chips, tags, clear): the field follows
        // with the caret at the end.
        onTextChanged: {
            if (field.text !== search.text) {
                field.text = search.text
                field.cursorPosition = field.length
            }
        }
    }

    Component.onCompleted: {
        field.text = search.text
        field.cursorPosition = field.length
    }

    // After the first frame, only when opened without a query.
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            if (search.focusOnOpen && page.StackView.status !== StackView.Inactive) field.forceActiveFocus()
        }
    }

    // Top bar: back and the search box.
    Item {
        id: topBar
        x: page.columnX
        width: page.columnWidth
        height: 56
        CircleIconButton {
            id: back
            objectName: "searchBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            svg: "back"; tooltip: S.common_back
            size: 40; iconSize: 24; iconColor: page.ds.ink
            pressAction: function() { Navigator.popPage() }
        }
        Rectangle {
            objectName: "searchBox"
            anchors { left: back.right; leftMargin: 6; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            height: 40; radius: 12
            color: page.ds.surface
            DSSvg {
                id: glass
                name: "search"; size: 16; color: page.ds.inkSecondary
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            }
            TextField {
                id: field
                objectName: "searchField"
                anchors { left: glass.right; leftMargin: 8; right: clearButton.visible ? clearButton.left : parent.right
                          rightMargin: clearButton.visible ? 0 : 12; verticalCenter: parent.verticalCenter }
                background: null
                padding: 0
                color: page.ds.ink
                font: DSFont.body(page.ds.ink, 16).font
                // The line is 1.3 × the size high; the height the glyphs leave
                // goes above and below them in the ratio of ascent to descent.
                readonly property real lineHeight: 16 * 1.3
                readonly property real leading: lineHeight - contentHeight
                topPadding: leading * metrics.ascent / (metrics.ascent + metrics.descent)
                bottomPadding: leading * metrics.descent / (metrics.ascent + metrics.descent)
                FontMetrics { id: metrics; font: field.font }
                cursorDelegate: Rectangle {
                    objectName: "searchCaret"
                    width: 1
                    color: page.ds.accent
                    visible: field.cursorVisible
                }
                placeholderText: S.search_hint
                placeholderTextColor: page.ds.inkTertiary
                selectByMouse: true
                inputMethodHints: Qt.ImhNoAutoUppercase
                onTextChanged: search.setText(text)
            }
            CircleIconButton {
                id: clearButton
                objectName: "searchClear"
                visible: search.showClear
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                svg: "edit_close"; size: 24; iconSize: 16; iconColor: page.ds.inkTertiary
                tooltip: S.capture_clear_tooltip
                haptic: ""  // clear() plays it
                pressAction: function() { search.clear() }
            }
        }
    }

    // The tag strip spans the column. At rest its chips stand 16 in, where
    // the cards' edges are; scrolled, they pass through those margins to the
    // column's edges (the window's on a narrow one) and are cut there.
    ListView {
        id: strip
        objectName: "searchTagStrip"
        visible: search.showTagStrip
        x: page.columnX
        width: page.columnWidth
        anchors.top: topBar.bottom
        height: visible ? 44 : 0
        orientation: ListView.Horizontal
        leftMargin: 16; rightMargin: 16
        spacing: 8
        clip: true
        model: search.topTags
        delegate: Item {
            id: stripChip
            objectName: "searchStripChip"
            required property string modelData
            // A tag longer than the strip ends in "…" inside its chip.
            width: Math.min(chip.implicitWidth, strip.width - strip.leftMargin - strip.rightMargin)
            height: strip.height
            // 4 above and below: the chip stands centred in the 36 between.
            DSChip {
                id: chip
                width: stripChip.width
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                label: "#" + stripChip.modelData
                selected: search.query.length > 0 && search.chipSelected(stripChip.modelData)
                tapAction: function() { search.tapChip(stripChip.modelData) }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
        clip: true

        // Browse hint: the top tags.
        Flickable {
            objectName: "searchBrowseHint"
            visible: search.showBrowseHint
            anchors.fill: parent
            contentHeight: hint.height + 32
            clip: true
            Column {
                id: hint
                x: (parent.width - width) / 2; y: 16
                width: page.columnWidth - 32
                spacing: 4
                visible: search.topTags.length > 0
                SectionHeader { width: parent.width; title: S.search_popular_tags }
                Flow {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: search.topTags
                        DSChip {
                            required property string modelData
                            width: Math.min(implicitWidth, hint.width)
                            label: "#" + modelData
                            tapAction: function() { search.tapTag(modelData) }
                        }
                    }
                }
            }
        }

        // Nothing found.
        Column {
            objectName: "searchEmpty"
            visible: search.showEmpty
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, DSLayout.maxContentWidth)
            spacing: 0
            DSSvg { name: "search_none"; size: 48; tint: false; anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 12 }
            DSText {
                width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                textStyle: DSFont.body(page.ds.ink, 16); text: S.search_empty_title
            }
            Item { width: 1; height: 6 }
            DSText {
                width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                textStyle: DSFont.body(page.ds.inkSecondary, 14); text: S.search_empty_subtitle
            }
        }

        // The count heads the results and scrolls with them (drawn beside the
        // list: a header component does not load here).
        DSText {
            id: countLabel
            objectName: "searchCount"
            visible: results.visible
            x: results.x + 4
            y: results.y + results.originY - results.contentY - height
            // Its line and the 8 below it, known before the text is laid
            // out: the list's top margin is final when the list first
            // places its rows, as it is when they come later.
            height: textStyle.lineHeightPx + 8
            textStyle: DSFont.number(page.ds.inkSecondary, 13, 700)
            text: search.countText
        }

        // The results.
        ListView {
            id: results
            objectName: "searchResults"
            visible: search.resultCount > 0
            anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
            width: page.columnWidth - 32
            topMargin: 8 + countLabel.height; bottomMargin: 24
            spacing: 12
            clip: true
            model: search.results
            delegate: MemoCard {
                id: card
                required property string memoId
                required property string content
                required property bool pinned
                required property bool isAnnotation
                required property string parentId
                required property string createTime
                required property int annotationCount
                required property var parentContent
                readonly property bool rootActive: parentContent !== null && parentContent !== undefined
                // A row that shows another dot after a new query starts folded.
                onMemoIdChanged: card.expanded = false
                width: results.width
                memo: ({ memoId: card.memoId, content: card.content, pinned: card.pinned,
                         parentId: card.parentId, createTime: card.createTime })
                supportsAnnotations: SupportsAnnotationsProvider.supportsAnnotations
                annotationCount: SupportsAnnotationsProvider.supportsAnnotations ? card.annotationCount : 0
                parentMemo: card.isAnnotation && card.rootActive ? { content: card.parentContent } : null
                highlightQuery: search.highlight
                tapAction: function() { search.openDetail(card.memoId) }
                togglePinAction: function() { search.togglePin(card.memoId) }
                shareAction: function() { search.openShare(card.memoId) }
                deleteAction: function() { search.deleteMemo(card.memoId) }
                annotateAction: SupportsAnnotationsProvider.supportsAnnotations && (!card.isAnnotation || card.rootActive)
                    ? function() { search.annotate(card.memoId) } : null
                tagTapAction: function(key) { search.tapTag(key) }
            }
        }
    }
}
