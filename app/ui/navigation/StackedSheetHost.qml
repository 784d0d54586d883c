import QtQuick
import QtQuick.Controls.Basic
import Velmor.Navigation

// Holds a screen that card sheets can stack over. While a card sheet is up,
// the screen is drawn as a card with rounded top corners on black, pushed back
// a little; the sheet has its own page stack.
Item {
    id: host
    objectName: "stackedSheetHost"

    default property alias content: body.data
    // By the current page, not the depth: StackView.clear() with a transition
    // leaves the depth at 0 without saying so.
    readonly property bool sheetShown: sheetStack.currentItem !== null
    readonly property int cornerRadius: 10

    function showCardSheet(url, props) {
        const item = sheetStack.push(url, props || {})
        return item
    }
    function closeCardSheet() { sheetStack.clear(StackView.PopTransition) }

    Component.onCompleted: Navigator.attachSheetHost(host)

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: host.sheetShown || cardAnimation.running
    }

    Item {
        id: card
        anchors.fill: parent
        // The screen under a sheet shows, but takes no taps.
        enabled: !host.sheetShown
        property real progress: host.sheetShown ? 1 : 0
        Behavior on progress { NumberAnimation { id: cardAnimation; duration: 300; easing.type: Easing.OutCubic } }
        transformOrigin: Item.Top
        scale: 1 - 0.06 * progress
        y: 12 * progress
        Item {
            id: body
            anchors.fill: parent
        }
        // Rounds the card's corners: a black frame whose inner edge is the
        // card's outline (drawn over it, so it works with every renderer).
        Rectangle {
            readonly property real frame: 24
            visible: card.progress > 0
            x: -frame; y: -frame
            width: card.width + 2 * frame
            height: card.height + 2 * frame
            radius: host.cornerRadius + frame
            color: "transparent"
            border.color: "black"
            border.width: frame
        }
    }

    // The sheets' own stack: the first page rises from the bottom, later ones slide in.
    StackView {
        id: sheetStack
        objectName: "cardSheetStack"
        anchors.fill: parent
        anchors.topMargin: 40
        visible: host.sheetShown || busy
        clip: true
        pushEnter: Transition {
            YAnimator { from: sheetStack.height; to: 0; duration: 300; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            YAnimator { from: 0; to: sheetStack.height; duration: 250; easing.type: Easing.InCubic }
        }
        background: Rectangle { color: "transparent" }
    }
}
