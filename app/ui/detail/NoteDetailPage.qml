pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.Views
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Detail

// The screen of one dot: its thread (root card or banner, then the
// annotations on their rail), the related dots, the Annotate pill and the
// inline composer. Everything it shows and does is the controller's.
DSPage {
    id: page
    objectName: "noteDetailPage"

    property string memoId
    property var memo: null          // the dot as a map, when the opener had it
    property bool startAnnotating: false
    readonly property alias controller: detail
    readonly property real columnWidth: DSLayout.columnWidth(width)
    // The thread and the tiles: the readable column less its margins.
    readonly property real bodyWidth: columnWidth - 32
    readonly property real bodyX: (width - columnWidth) / 2 + 16

    // The navigator asks first on every back: an open composer closes instead.
    function handleBack() { return detail.handleBack() }

    background: Rectangle { color: DSContext.ds.background }

    NoteDetailController {
        id: detail
        contextItem: page
        memoId: page.memoId
        memo: page.memo
        startAnnotating: page.startAnnotating
    }
    Component.onCompleted: detail.start()

    appBar: DSAppBar {
        title: S.detail_title
        showBack: true
        trailing: CircleIconButton {
            objectName: "detailMore"
            visible: detail.showMore
            svg: "more"
            tooltip: S.common_more
            pressAction: detail.showMore ? function() { detail.showMoreSheet() } : null
        }
    }

    // The not-found screen.
    DSCard {
        objectName: "detailNotFound"
        visible: detail.notFound
        // Centred in the screen below the app bar.
        x: page.bodyX
        anchors.verticalCenter: parent.verticalCenter
        width: page.bodyWidth
        DSText {
            width: parent.width
            text: S.detail_not_found
            textStyle: DSFont.body(DSContext.ds.inkSecondary, 15)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    DSScrollKeys {
        flickable: list
        active: page.StackView.status === StackView.Active && list.visible
    }

    NumberAnimation {
        id: reveal
        target: list
        property: "contentY"
        duration: 280
        easing.type: Easing.OutCubic
    }

    // The thread and the related dots stand in the list's header; the
    // on-this-day tiles, of which a dot can have hundreds, are its rows,
    // made only as they scroll in.
    ListView {
        id: list
        objectName: "detailList"
        anchors.fill: parent
        visible: !detail.notFound
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        spacing: 12
        // Made from its own file (see there); it holds `body`.
        header: Qt.createComponent("DetailListHeader.qml")
        onHeaderItemChanged: {
            const top = list.headerItem as DetailListHeader
            if (top)
                top.content = body
        }
        // The header grows as the thread and the related dots come in, and
        // grows upwards (its origin moves up): a list that showed its top, or
        // was on its way there to reveal a node, keeps showing it.
        property bool showsTop: true
        onContentYChanged: showsTop = contentY <= originY + 1
        onOriginYChanged: {
            if (!showsTop && !(reveal.running && page.revealsTop))
                return
            reveal.stop()
            contentY = originY
        }
        // The on-this-day tiles, and an empty row after them (DetailListRows).
        model: DetailListRows { sourceModel: detail.onThisDay }
        delegate: Item {
            id: row
            required property bool isEnd
            required property string memoId
            required property string content
            required property string timestampText
            required property string badge
            required property int index
            width: list.width
            height: isEnd ? 0 : rowTile.height
            RelatedTile {
                id: rowTile
                visible: !row.isEnd
                width: list.width
                inset: page.bodyX
                cascadeFrom: 3
                memoId: row.memoId
                content: row.content
                timestampText: row.timestampText
                badge: row.badge
                index: row.index
            }
        }
        // Room for the Annotate pill; the empty last row adds the rows' spacing.
        bottomMargin: count > 1 ? 120 - spacing : 120
    }

    // The thread and the related dots above the on-this-day tiles: the
    // list's header holds it once made, so that it scrolls with the tiles.
    Item {
        visible: false
        Column {
            id: body
            x: page.bodyX
            width: page.bodyWidth
            topPadding: 8
            // The rows' spacing below it when tiles follow.
            bottomPadding: detail.onThisDay.count > 0 ? list.spacing : 0
            spacing: 12

            // The thread.
            Column {
                objectName: "detailThread"
                visible: detail.showThread
                width: parent.width
                spacing: 12

                SwipeActionCard {
                    objectName: "detailRootCard"
                    visible: detail.rootStatus === NoteDetailController.Active
                    width: parent.width
                    actions: detail.swipeActions(false, DSContext.ds)
                    onActionTapped: index => detail.triggerSwipe(detail.root.memoId, index)
                    DetailMemoCard {
                        width: body.width
                        memo: detail.root
                        emphasized: true
                        maxLines: detail.rootMaxLines
                        menuAction: function() { detail.showContextMenu(detail.root.memoId) }
                        tagTapAction: function(key) { detail.openTag(key) }
                    }
                }
                DSCard {
                    objectName: "rootInTrashBanner"
                    visible: detail.rootStatus === NoteDetailController.InTrash
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 8
                        Row {
                            width: parent.width
                            spacing: 10
                            DSSvg { name: "icon_delete"; size: 20; color: DSContext.ds.inkSecondary; anchors.verticalCenter: parent.verticalCenter }
                            DSText {
                                width: parent.width - 30 - restoreButton.width - 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: S.annotation_root_in_trash
                                textStyle: DSFont.body(DSContext.ds.inkSecondary, 15)
                                wrapMode: Text.Wrap
                            }
                            CTAButton {
                                id: restoreButton
                                objectName: "restoreRoot"
                                compact: true
                                label: S.common_restore
                                pressAction: function() { detail.restoreRoot() }
                            }
                        }
                        DSText {
                            width: parent.width
                            text: S.annotation_root_in_trash_desc
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                            wrapMode: Text.Wrap
                        }
                    }
                }
                DSCard {
                    objectName: "rootDeletedBanner"
                    visible: detail.rootStatus === NoteDetailController.Missing
                    width: parent.width
                    Row {
                        width: parent.width
                        spacing: 10
                        DSSvg { name: "notes"; size: 20; color: DSContext.ds.inkSecondary }
                        DSText {
                            width: parent.width - 30
                            text: S.annotation_root_deleted
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 15)
                            wrapMode: Text.Wrap
                        }
                    }
                }

                Repeater {
                    id: nodes
                    model: detail.annotations
                    // One annotation: the rail and its dot in the indent, the node beside.
                    Item {
                        id: node
                        required property string memoId
                        required property string content
                        required property string dateText
                        required property string deltaText
                        required property bool isLast
                        objectName: "node_" + memoId
                        width: body.width
                        height: nodeRow.height + (isLast ? 0 : 12)

                        Rectangle {
                            x: 11
                            width: 1.5
                            height: node.isLast ? 22 : node.height + 12
                            color: DSContext.ds.border
                        }
                        Rectangle {
                            x: 6.75
                            y: 18
                            width: 10
                            height: 10
                            radius: 5
                            color: DSContext.ds.background
                            border.width: 1.5
                            border.color: DSContext.ds.inkSecondary
                        }
                        SwipeActionCard {
                            id: nodeRow
                            x: 28
                            width: parent.width - 28
                            radius: 14
                            actions: detail.swipeActions(true, DSContext.ds)
                            onActionTapped: index => detail.triggerSwipe(node.memoId, index)
                            DSCard {
                                width: nodeRow.width
                                inset: 14
                                radius: 14
                                color: Qt.tint(DSContext.ds.background, Qt.rgba(DSContext.ds.surface.r, DSContext.ds.surface.g,
                                                                                DSContext.ds.surface.b, 0.6))
                                semanticLabel: node.content
                                longPressAction: function() { DSHaptics.medium(); detail.showContextMenu(node.memoId) }
                                contextAction: longPressAction
                                Column {
                                    width: nodeRow.width - 28
                                    spacing: 8
                                    Row {
                                        width: parent.width
                                        spacing: 8
                                        DSText {
                                            id: delta
                                            objectName: "nodeDelta"
                                            visible: node.deltaText !== ""
                                            text: node.deltaText
                                            textStyle: DSFont.body(DSContext.ds.accent, 13, { weight: 600 })
                                        }
                                        DSText {
                                            width: parent.width - (delta.visible ? delta.width + 8 : 0)
                                            text: node.dateText
                                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                        }
                                    }
                                    ExpandableMemoText {
                                        width: parent.width
                                        text: node.content
                                        maxLines: 8
                                        tagTapAction: function(key) { detail.openTag(key) }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // A dot without a thread.
            Cascade {
                visible: detail.showSingle
                index: 0
                width: parent.width
                height: visible ? implicitHeight : 0
                DetailMemoCard {
                    objectName: "detailSingleCard"
                    width: body.width
                    memo: detail.focused
                    menuAction: function() { detail.showContextMenu(detail.focused.memoId) }
                    tagTapAction: function(key) { detail.openTag(key) }
                }
            }

            Cascade {
                index: 1
                width: parent.width
                SectionHeader { width: body.width; title: S.detail_related_title; emphasized: true }
            }
            Cascade {
                visible: detail.noRelated
                index: 2
                width: parent.width
                height: visible ? implicitHeight : 0
                DSCard {
                    objectName: "detailNoRelated"
                    width: body.width
                    DSText {
                        width: parent.width
                        text: S.detail_no_related
                        textStyle: DSFont.body(DSContext.ds.inkSecondary, 14)
                        wrapMode: Text.Wrap
                    }
                }
            }
            Cascade {
                visible: detail.sameTag.count > 0
                index: 2
                width: parent.width
                height: visible ? implicitHeight : 0
                SectionHeader { width: body.width; title: S.detail_same_tag }
            }
            Repeater {
                model: detail.sameTag
                delegate: RelatedTile { cascadeFrom: 2 }
            }
            Cascade {
                visible: detail.onThisDay.count > 0
                index: 3
                width: parent.width
                height: visible ? implicitHeight : 0
                SectionHeader { width: body.width; title: S.detail_on_this_day }
            }
        }
    }

    // A related dot: its time (and badge) and at most three lines; a tap
    // opens it. `inset` is the card's room on its left.
    component RelatedTile: Item {
        id: tile
        property int cascadeFrom: 2
        property real inset: 0
        required property string memoId
        required property string content
        required property string timestampText
        required property string badge
        required property int index
        width: page.bodyWidth
        height: entrance.implicitHeight
        Cascade {
            id: entrance
            index: tile.cascadeFrom + tile.index
            x: tile.inset
            width: page.bodyWidth
            DSCard {
                objectName: "relatedTile"
                width: entrance.width
                semanticLabel: tile.content
                tapAction: function() { detail.openRelated(tile.memoId) }
                Column {
                    width: entrance.width - 32
                    spacing: 6
                    Row {
                        width: parent.width
                        spacing: 8
                        DSText {
                            width: parent.width - (badgeText.visible ? badgeText.width + 8 : 0)
                            text: tile.timestampText
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 12)
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        DSText {
                            id: badgeText
                            visible: tile.badge !== ""
                            text: tile.badge
                            textStyle: DSFont.number(DSContext.ds.accent, 12, 500)
                        }
                    }
                    MemoRichText {
                        width: parent.width
                        memoText: tile.content
                        maxLines: 3
                    }
                }
            }
        }
    }

    // The Annotate pill.
    SquishButton {
        objectName: "annotateButton"
        visible: detail.showAnnotate
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: pill.width
        height: 48
        pressedScale: 0.96
        haptic: "light"
        semanticLabel: S.annotation_write
        tapAction: function() { detail.openComposer("") }
        Rectangle {
            id: pill
            width: pillRow.width + 40
            height: 48
            radius: 24
            color: DSContext.ds.inverse
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 8
                DSSvg { name: "comment"; size: 20; color: DSContext.ds.onInverse; anchors.verticalCenter: parent.verticalCenter }
                DSText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: S.annotation_action
                    textStyle: DSFont.body(DSContext.ds.onInverse, 15, { weight: 600 })
                }
            }
        }
    }

    // While the composer is open a tap on the list closes it (its draft kept)
    // and still reaches the list.
    MouseArea {
        objectName: "composerDismissLayer"
        anchors.fill: parent
        visible: detail.composerOpen
        onPressed: mouse => {
            detail.dismissComposer()
            mouse.accepted = false
        }
    }

    // The composer, made afresh for each draft key: the controller's model
    // holds one row while it is open, with the texts it starts from.
    Repeater {
        id: composerSlot
        objectName: "composerSlot"
        model: detail.composer
        AnnotationComposer {
            required initialText
            required label
            required quote
            objectName: "detailComposer"
            // In the readable column, like the thread above it.
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            width: parent ? DSLayout.columnWidth(parent.width) : 0
            anchors.bottom: parent ? parent.bottom : undefined
            changeAction: function(text) { detail.composerTextChanged(text) }
            submitAction: function(text) { detail.submitComposer(text); return undefined }
            cancelAction: function(text) { detail.cancelComposer(text) }
        }
    }

    // Whether the running reveal goes to the list's top.
    property bool revealsTop: false

    // Scrolls the node at `row` to 0.3 of the viewport.
    function revealNode(row) {
        const item = nodes.itemAt(row)
        if (!item) return
        const y = item.mapToItem(list.contentItem, 0, 0).y - 0.3 * list.height
        const end = Math.max(list.originY, list.originY + list.contentHeight - list.height)
        reveal.stop()
        page.revealsTop = y <= list.originY + 1
        if (page.revealsTop && list.showsTop) return
        reveal.to = Math.max(list.originY, Math.min(y, end))
        reveal.start()
    }

    Connections {
        target: detail
        function onComposerSubmitFinished(accepted) {
            const composer = composerSlot.itemAt(0) as AnnotationComposer
            if (composer) composer.submitFinished(accepted)
        }
        function onRevealNode(memoId, row) { Qt.callLater(page.revealNode, row) } // qmllint disable type
    }
}
