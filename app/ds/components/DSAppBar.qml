import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem
import ".."
import Velmor.L10n
import Velmor.Kit

// The top bar of a page: 56 high, the title centred with 64 px kept free on
// both sides, an optional back button 8 px from the leading edge and an
// optional trailing view 8 px from the trailing edge. On a wide window the
// edges are those of the centred content column; the background spans the
// whole width.
Item {
    id: root

    property string title: ""
    property bool showBack: false
    property Item trailing: null
    property Item titleView: null
    property color background: "transparent"
    // Replaces the default back behaviour: the user's back, as Escape gives
    // it (the current page's handleBack() first, then the page stack's pop).
    property var backAction: null

    implicitHeight: 56
    implicitWidth: parent ? parent.width : 360

    // The navigator's back comes first: qmllint stops reading a function at
    // a call through a `var`, so a name it must check stands before one.
    function goBack() {
        if (typeof root.backAction !== "function") {
            BackNavigation.goBack()
            return
        }
        const action = root.backAction
        action()
    }

    Rectangle {
        anchors.fill: parent
        color: root.background
    }

    Item {
        id: bar
        x: (root.width - width) / 2
        width: DSLayout.columnWidth(root.width)
        height: root.height

        DSText {
            id: titleText
            objectName: "appBarTitle"
            visible: root.titleView === null
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 64
            anchors.rightMargin: 64
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: DSFont.title(DSContext.ds.ink, 16)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }

        Item {
            id: titleSlot
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 64
            anchors.rightMargin: 64
            anchors.verticalCenter: parent.verticalCenter
            height: root.titleView ? root.titleView.implicitHeight : 0
            children: root.titleView ? [root.titleView] : []
            onChildrenChanged: if (root.titleView) root.titleView.anchors.centerIn = titleSlot
        }

        CircleIconButton {
            id: back
            objectName: "appBarBack"
            visible: root.showBack
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            svg: "back"
            size: 40
            iconSize: 24
            iconColor: DSContext.ds.ink
            tooltip: S.common_back
            pressAction: root.showBack ? function() { root.goBack() } : null
        }

        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: root.trailing ? root.trailing.width : 0
            height: root.trailing ? root.trailing.height : 0
            children: root.trailing ? [root.trailing] : []
        }
    }
}
