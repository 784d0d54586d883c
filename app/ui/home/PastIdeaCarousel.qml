pragma ComponentBehavior: Bound
import QtQuick
import Velmor
import Velmor.L10n
import Velmor.DesignSystem

// Old dots, one card at a time. Dragging right moves on (the card fades out
// while the next one comes in from the left); dragging left opens the card's
// actions. The order is the C++ queue's; the strip never ends.
Item {
    id: carousel
    objectName: "pastIdeaCarousel"

    property PastIdeaQueueModel model
    property bool supportsAnnotations: true
    property var tapAction: null
    property var shareAction: null
    property var deleteAction: null
    property var pinAction: null
    property var annotateAction: null

    readonly property int page: model ? model.currentPage : 0
    readonly property var current: model && model.revision >= 0 ? model.get(page) : ({})
    readonly property var next: model && model.revision >= 0 ? model.get(page + 1) : ({})
    readonly property real buttonWidth: supportsAnnotations ? 68 : 80
    readonly property real revealWidth: buttonWidth * (supportsAnnotations ? 4 : 3)
    readonly property color dateColour: DSContext.ds.isDark ? DSContext.ds.inkSecondary : "#727880"
    // Each page takes 92 % of the width, centred: the next card peeks in at
    // the left, where it comes from.
    readonly property real pageWidth: width * 0.92
    readonly property real pageX: (width - pageWidth) / 2

    property real dragX: 0          // rightward paging offset
    property real swipeX: 0         // leftward reveal offset (negative)
    property int mode: 0            // 0 none, 1 paging, 2 swiping

    implicitHeight: 148
    clip: true

    function moveOn() {
        leave.start()
    }
    function closeRow() {
        swipeX = 0
        if (model) model.itemOpen = false
    }

    NumberAnimation {
        id: leave
        target: carousel; property: "dragX"
        to: carousel.pageWidth; duration: 400; easing.type: Easing.InCubic
        onFinished: {
            carousel.model.pageChanged(carousel.page + 1)
            carousel.dragX = 0
        }
    }
    NumberAnimation { id: settle; target: carousel; property: "dragX"; to: 0; duration: 200; easing.type: Easing.OutCubic }
    NumberAnimation { id: settleSwipe; target: carousel; property: "swipeX"; duration: 200; easing.type: Easing.OutCubic }

    component Card: Item {
        id: cardItem
        property var dot: ({})
        property bool front: false
        width: carousel.pageWidth - 10
        height: 128
        y: 20
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: DSContext.ds.accentSoft
            clip: true

            // Actions, revealed by a leftward swipe.
            Rectangle {
                visible: cardItem.front && carousel.swipeX < 0
                anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
                width: carousel.revealWidth
                color: DSContext.ds.divider
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: carousel.supportsAnnotations ? ["delete", "share", "pin", "annotate"] : ["delete", "share", "pin"]
                        delegate: Item {
                            id: actionButton
                            required property string modelData
                            width: carousel.buttonWidth; height: parent.height
                            SquishButton {
                                objectName: "carousel_" + actionButton.modelData
                                width: 48; height: 48
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: -7
                                tapAction: function() {
                                    const id = cardItem.dot.memoId
                                    if (actionButton.modelData === "delete") {
                                        carousel.model.beginDelete()
                                        carousel.closeRow()
                                        if (carousel.deleteAction) carousel.deleteAction(id)
                                        carousel.moveOn()
                                    } else if (actionButton.modelData === "share") {
                                        if (carousel.shareAction) carousel.shareAction(id)
                                        carousel.closeRow()
                                    } else if (actionButton.modelData === "pin") {
                                        if (carousel.pinAction) carousel.pinAction(id)
                                        carousel.closeRow()
                                    } else {
                                        carousel.closeRow()
                                        if (carousel.annotateAction) carousel.annotateAction(id)
                                    }
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 24
                                    color: actionButton.modelData === "delete" ? "#EB5147"
                                         : actionButton.modelData === "annotate" ? DSContext.ds.accentSoft
                                         : actionButton.modelData === "pin" && cardItem.dot.pinned ? DSContext.ds.ink
                                         : DSContext.ds.inkSecondary
                                }
                                DSSvg {
                                    anchors.centerIn: parent
                                    anchors.verticalCenterOffset: actionButton.modelData === "annotate" ? 1.5 : 0
                                    size: 24
                                    name: actionButton.modelData === "delete" ? "icon_delete"
                                        : actionButton.modelData === "share" ? "icon_share"
                                        : actionButton.modelData === "pin" ? (cardItem.dot.pinned ? "icon_sticked" : "icon_stick")
                                        : "comment"
                                    color: actionButton.modelData === "annotate" ? DSContext.ds.accent
                                         : (actionButton.modelData === "pin" && cardItem.dot.pinned && DSContext.ds.isDark) ? DSContext.ds.divider
                                         : "white"
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                x: cardItem.front ? carousel.swipeX : 0
                width: parent.width; height: parent.height
                color: DSContext.ds.accentSoft
                radius: 16
                // Rounded at the left only: the actions meet its right edge.
                Rectangle {
                    anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
                    width: parent.radius
                    color: parent.color
                }
                Column {
                    anchors { fill: parent; leftMargin: 20; topMargin: 20; bottomMargin: 20; rightMargin: 30 }
                    DSText {
                        width: parent.width
                        height: parent.height - 18
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: cardItem.dot.content || ""
                        textStyle: DSFont.body(DSContext.ds.ink, 16)
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        DSText {
                            width: parent.width - (badge.visible ? badge.width + 8 : 0)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: cardItem.dot.dateLabel || ""
                            textStyle: DSFont.body(carousel.dateColour, 12)
                        }
                        DSIconLabel {
                            id: badge
                            visible: (cardItem.dot.annotationCount || 0) > 0
                            text: String(cardItem.dot.annotationCount || 0)
                            textStyle: DSFont.number(carousel.dateColour, 12, 500)
                        }
                    }
                }
            }
        }
    }

    Card {
        objectName: "carouselNext"
        dot: carousel.next
        x: carousel.pageX + 5 + carousel.dragX - carousel.pageWidth
    }
    Card {
        objectName: "carouselCurrent"
        dot: carousel.current
        front: true
        x: carousel.pageX + 5 + carousel.dragX
        opacity: Math.max(0, Math.min(1, 1 - carousel.dragX / carousel.pageWidth))
    }

    // The carousel's own drag: right pages on, left reveals the actions.
    DragHandler {
        id: drag
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                carousel.mode = 0
                return
            }
            if (carousel.mode === 1) {
                if (carousel.dragX > carousel.pageWidth * 0.25) leave.start()
                else settle.start()
            } else if (carousel.mode === 2) {
                const open = carousel.swipeX < -carousel.revealWidth / 2
                settleSwipe.to = open ? -carousel.revealWidth : 0
                settleSwipe.start()
                carousel.model.itemOpen = open
            }
            carousel.mode = 0
        }
        onTranslationChanged: {
            const dx = translation.x
            if (carousel.mode === 0) {
                carousel.mode = carousel.model.acceptsDrag(dx) && dx > 0 ? 1 : 2
            }
            if (carousel.mode === 1) {
                // Turning left mid-way settles; never before the starting page.
                carousel.dragX = Math.max(0, dx)
            } else {
                const base = carousel.model.itemOpen ? -carousel.revealWidth : 0
                carousel.swipeX = Math.max(-carousel.revealWidth - 50 * 0.8, Math.min(0, base + dx))
            }
        }
    }
    TapHandler {
        onTapped: {
            if (carousel.model.itemOpen) { carousel.closeRow(); return }
            if (carousel.tapAction) carousel.tapAction(carousel.current.memoId)
        }
    }
}
