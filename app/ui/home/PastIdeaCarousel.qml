pragma ComponentBehavior: Bound
import QtQuick
import Velmor.Views
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Home

// Old dots, one card at a time. Dragging right moves on (the card fades out
// while the next one comes in from the left); dragging left opens the card's
// actions. The order is the C++ queue's; the strip never ends. On a desktop
// the Right key pages on, a right-click opens the card's actions as a menu,
// and the front card is a Tab stop that Enter, Return or Space open.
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
    // The screen takes keys now (it is on top, no text field has the focus).
    property bool keysActive: false

    readonly property var current: model ? model.current : ({})
    readonly property var next: model ? model.next : ({})
    readonly property color dateColour: pager.dateColour(DSContext.ds)
    // Each page takes 92 % of the strip's width, centred, and its card
    // stands 5 in from the page's sides: at rest the edge of the next card
    // shows at the left, where it comes from. A page of drag is a page's
    // width.
    readonly property real pageWidth: width * 0.92
    readonly property real pageX: (width - pageWidth) / 2
    readonly property real cardX: pageX + 5
    readonly property real cardWidth: pageWidth - 10
    readonly property real dragX: pager.position * pageWidth

    implicitHeight: 148
    clip: true

    CarouselPager {
        id: pager
        model: carousel.model
        annotate: carousel.supportsAnnotations
        pageWidth: carousel.pageWidth
        onHold: { pageAnimation.stop(); revealAnimation.stop() }
        onAnimatePosition: (target, durationMs, easeIn) => {
            pageAnimation.stop()
            pageAnimation.to = target
            pageAnimation.duration = durationMs
            pageAnimation.easing.type = easeIn ? Easing.InCubic : Easing.OutCubic
            pageAnimation.start()
        }
        onAnimateReveal: (target, durationMs) => {
            revealAnimation.stop()
            revealAnimation.to = target
            revealAnimation.duration = durationMs
            revealAnimation.start()
        }
        onOpenRequested: id => { if (carousel.tapAction) carousel.tapAction(id) }
        onShareRequested: id => { if (carousel.shareAction) carousel.shareAction(id) }
        onDeleteRequested: id => { if (carousel.deleteAction) carousel.deleteAction(id) }
        onPinRequested: id => { if (carousel.pinAction) carousel.pinAction(id) }
        onAnnotateRequested: id => { if (carousel.annotateAction) carousel.annotateAction(id) }
    }
    NumberAnimation {
        id: pageAnimation
        target: pager; property: "position"
        onFinished: pager.pageSettled()
    }
    NumberAnimation { id: revealAnimation; target: pager; property: "reveal"; easing.type: Easing.OutCubic }

    component Card: Item {
        id: cardItem
        property var dot: ({})
        property bool front: false
        width: carousel.cardWidth
        height: 128
        y: 20
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: DSContext.ds.accentSoft
            clip: true

            // Actions, revealed by a leftward swipe.
            Rectangle {
                visible: cardItem.front && pager.actionsShown
                anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
                width: pager.revealWidth
                color: DSContext.ds.divider
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: cardItem.front && pager.revealWidth > 0 ? pager.actions(!!cardItem.dot.pinned, DSContext.ds) : []
                        delegate: Item {
                            id: actionButton
                            required property var modelData
                            width: pager.buttonWidth; height: parent.height
                            SquishButton {
                                objectName: "carousel_" + actionButton.modelData.name
                                width: 48; height: 48
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: -7
                                semanticLabel: actionButton.modelData.label
                                tooltip: actionButton.modelData.label
                                // Announced only while the card shows them.
                                reportsButton: pager.actionsShown
                                tapAction: function() { pager.trigger(actionButton.modelData.action, cardItem.dot.memoId) }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 24
                                    color: actionButton.modelData.circleColor
                                }
                                DSSvg {
                                    anchors.centerIn: parent
                                    anchors.verticalCenterOffset: actionButton.modelData.iconOffsetY
                                    size: 24
                                    name: actionButton.modelData.svg
                                    color: actionButton.modelData.iconColor
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                x: cardItem.front ? -pager.reveal : 0
                width: parent.width; height: parent.height
                color: DSContext.ds.accentSoft
                radius: 16
                // Rounded at the left only: the actions meet its right edge.
                Rectangle {
                    anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
                    width: parent.radius
                    color: parent.color
                }
                // Announced like the home list's cards: by the dot's text;
                // read as disabled while the home screen takes no input.
                DSAccessibleControl {
                    objectName: "carouselCardAccessible"
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: cardItem.dot.content || ""
                    Accessible.ignored: !cardItem.front
                    Accessible.onPressAction: pager.tapCard(cardItem.dot.memoId)
                }
                Column {
                    anchors { fill: parent; leftMargin: 20; topMargin: 20; bottomMargin: 20; rightMargin: 30 }
                    DSText {
                        width: parent.width
                        height: parent.height - 18
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: MemoCardTexts.shownStart(cardItem.dot.content || "")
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
        RoundedCornerMask {
            anchors.fill: parent
            radius: 16
        }
    }

    Card {
        objectName: "carouselNext"
        dot: carousel.next
        x: carousel.cardX + carousel.dragX - carousel.pageWidth
    }
    Card {
        objectName: "carouselCurrent"
        dot: carousel.current
        front: true
        x: carousel.cardX + carousel.dragX
        opacity: pager.frontOpacity
    }

    // The carousel's own drag: right pages on, left reveals the actions.
    DragHandler {
        id: drag
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        property real lastX: 0
        // The translation of a new gesture counts from 0.
        onActiveChanged: {
            if (active) {
                pager.press()
            } else {
                lastX = 0
                pager.release(centroid.velocity.x)
            }
        }
        onCanceled: { lastX = 0; pager.cancel() }
        onTranslationChanged: {
            if (!active)
                return
            pager.dragBy(translation.x - lastX)
            lastX = translation.x
        }
    }
    TapHandler {
        onTapped: { cardFocus.pointerPressed(); pager.tapCard(carousel.current.memoId) }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: {
            cardFocus.pointerPressed()
            pager.showMenu(carousel, !!carousel.current.pinned, carousel.current.memoId || "")
        }
    }

    Shortcut {
        sequence: "Right"
        enabled: carousel.keysActive && carousel.visible
        onActivated: pager.pageOn()
    }

    // The front card as a Tab stop.
    Item {
        id: frontFocus
        objectName: "carouselFocus"
        x: carousel.cardX
        y: 20
        width: carousel.cardWidth
        height: 128
        activeFocusOnTab: true
        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
                return
            event.accepted = true
            if (!event.isAutoRepeat)
                pager.tapCard(carousel.current.memoId)
        }
        KeyboardFocus {
            id: cardFocus
            target: frontFocus
        }
        Rectangle {
            objectName: "focusRing"
            visible: cardFocus.shown
            anchors.fill: parent
            radius: 16
            color: "transparent"
            border.width: DSFocusRing.width
            border.color: DSFocusRing.color(DSContext.ds)
        }
    }
}
