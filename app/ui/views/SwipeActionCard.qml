pragma ComponentBehavior: Bound
import QtQuick
import Velmor.DesignSystem
import Velmor.Views

// A row whose card slides left under the finger and reveals round action
// buttons. `actions`: a list of {svg, icon, label, circleColor, iconColor,
// iconOffsetY} (a dot's swipe buttons from C++); a tap on one closes the row
// and reports actionTapped with its index. The card is the row's content
// (its children).
Item {
    id: root

    property var actions: []
    property real radius: 16
    // The colour behind the row, seen outside its rounded corners while open.
    property color backdrop: DSContext.ds.background
    default property alias card: cardHolder.data
    readonly property alias controller: swipe

    signal actionTapped(int index)

    // Closed at once, without the slide.
    function closeNow() {
        slide.stop()
        swipe.offset = 0
    }

    implicitWidth: cardHolder.childrenRect.width
    implicitHeight: cardHolder.childrenRect.height

    SwipeActionController {
        id: swipe
        actionCount: root.actions.length
        onAnimateTo: (target, durationMs) => {
            slide.stop()
            slide.to = target
            slide.duration = durationMs
            slide.start()
        }
    }
    NumberAnimation {
        id: slide
        target: swipe
        property: "offset"
        easing.type: Easing.OutCubic
    }

    Item {
        anchors.fill: parent
        clip: true
        // Not for a card taller than any texture (a long text expanded).
        layer.enabled: swipe.revealShown && root.height <= 4096
        layer.smooth: true

        // Behind the card while it is slid, made as it starts to slide: a
        // closed row has no buttons, none to make with each new row and none
        // announced. (A Repeater of one: Qt 6.4's Loader cannot make a bound
        // component.)
        Repeater {
            model: swipe.revealShown ? 1 : 0
            Rectangle {
                anchors.fill: parent
                radius: root.radius
                color: DSContext.ds.divider
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    opacity: swipe.revealOpacity
                    Repeater {
                        model: root.actions
                        SquishButton {
                            id: swipeAction
                            required property var modelData
                            required property int index
                            objectName: "swipeAction"
                            width: 48
                            height: 48
                            semanticLabel: modelData.label || ""
                            tooltip: modelData.label || ""
                            tapAction: function() {
                                swipe.close()
                                root.actionTapped(swipeAction.index)
                            }
                            Rectangle {
                                width: 48
                                height: 48
                                radius: 24
                                color: swipeAction.modelData.circleColor
                                DSSvg {
                                    anchors.centerIn: parent
                                    anchors.verticalCenterOffset: swipeAction.modelData.iconOffsetY || 0
                                    name: swipeAction.modelData.svg || swipeAction.modelData.icon || ""
                                    size: 24
                                    color: swipeAction.modelData.iconColor
                                }
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: cardHolder
            x: -swipe.offset
            width: root.width
            height: root.height
            enabled: !swipe.cardBlocked
        }

        // The open row keeps the card's rounded corners.
        Repeater {
            model: swipe.revealShown ? 1 : 0
            RoundedCornerMask {
                anchors.fill: parent
                radius: root.radius
                backdrop: root.backdrop
            }
        }

        // An open row: the first tap on the card only closes it.
        MouseArea {
            anchors.fill: cardHolder
            x: cardHolder.x
            enabled: swipe.cardBlocked
            onClicked: swipe.tapCard()
        }

        DragHandler {
            id: drag
            target: null
            yAxis.enabled: false
            property real lastX: 0
            onActiveChanged: {
                if (active) {
                    slide.stop()
                    lastX = centroid.position.x
                } else {
                    swipe.release(centroid.velocity.x)
                }
            }
            onCentroidChanged: {
                if (!active)
                    return
                swipe.dragBy(centroid.position.x - lastX)
                lastX = centroid.position.x
            }
        }
    }
}
