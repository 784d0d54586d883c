pragma ComponentBehavior: Bound
import QtQuick
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Insights

// The random revisit's card. Every new key (a new pick, or the same dot
// shuffled again) cross-fades it over 220 ms: the card that comes in runs its
// progress from 0 to 1 through an ease-out cubic; the card that goes keeps
// what it showed and runs its progress back to 0 through an ease-in cubic,
// from wherever it stood, beneath the new one. The slot is as high as the
// taller of the two.
Item {
    id: root

    required property InsightsController insights

    // What the card shows now, taken from the controller on each change.
    property string shownKey: ""
    property string shownDate: ""
    property string shownContent: ""
    // Progress of the card that comes in and of the one that goes (1 = fully there).
    property real enter: 1
    property real leave: 0

    height: Math.max(current.implicitHeight, leaving.visible ? leaving.implicitHeight : 0)

    function follow() {
        const key = root.insights.randomKey
        if (key !== root.shownKey && root.shownKey !== "") {
            leaving.date = root.shownDate
            leaving.content = root.shownContent
            leaveAnimation.stop()
            leaveAnimation.from = root.enter
            leaveAnimation.duration = 220 * root.enter
            enterAnimation.restart()
            leaveAnimation.start()
        } else if (key !== root.shownKey) {
            enterAnimation.restart()
        }
        root.shownKey = key
        root.shownDate = root.insights.randomDate
        root.shownContent = root.insights.randomContent
    }

    Component.onCompleted: {
        root.shownKey = root.insights.randomKey
        root.shownDate = root.insights.randomDate
        root.shownContent = root.insights.randomContent
    }

    Connections {
        target: root.insights
        function onRandomChanged() { root.follow() }
    }

    NumberAnimation {
        id: enterAnimation
        objectName: "randomEnter"
        target: root; property: "enter"
        from: 0; to: 1; duration: 220
    }
    NumberAnimation {
        id: leaveAnimation
        objectName: "randomLeave"
        target: root; property: "leave"
        to: 0
    }

    component Face: DSCard {
        id: face
        property string date: ""
        property string content: ""
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        Column {
            width: face.width - 2 * face.inset
            spacing: 8
            Item {
                width: parent.width
                height: 18
                DSText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: face.date
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 12)
                }
                DSSvg {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    name: "arrow"; size: 16
                    color: DSContext.ds.inkSecondary
                }
            }
            DSText {
                objectName: face.objectName + "Content"
                width: parent.width
                text: MemoCardTexts.shownStart(face.content)
                wrapMode: Text.Wrap
                maximumLineCount: 5
                elide: Text.ElideRight
            }
        }
    }

    Face {
        id: leaving
        objectName: "randomLeaving"
        visible: root.leave > 0
        opacity: root.leave * root.leave * root.leave
    }
    Face {
        id: current
        objectName: "randomCard"
        date: root.shownDate
        content: root.shownContent
        opacity: 1 - Math.pow(1 - root.enter, 3)
        semanticLabel: root.shownContent
        tapAction: function() { root.insights.openMemo(root.insights.randomId) }
    }
}
