pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Navigation
import Velmor.Home

// The main screen: header, recovery banner, past-dot carousel, every active
// dot, pull-to-search and the "+" button. All state lives in HomeController.
Page {
    id: page
    objectName: "homePage"
    background: Rectangle { color: "black" }

    property alias controller: home
    // The list's content stands in a centred column of readable width.
    readonly property real columnWidth: DSLayout.columnWidth(list.width)
    readonly property real columnX: (list.width - columnWidth) / 2
    // The screen takes the desktop's keys: it is on top, no card sheet covers
    // it and no text field has the focus.
    readonly property bool keysActive: StackView.status === StackView.Active && !sheetHost.sheetShown
        && !DSKeys.typesText(Window.activeFocusItem)

    HomeController {
        id: home
        contextItem: page
    }

    // After the first frame: the launch sequence, then links from outside.
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            home.firstFrameShown()
        }
    }

    // Ctrl+N as the "+" button's tap, Ctrl+F as the pull to search.
    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.keysActive
        onActivated: home.fabTapped()
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.keysActive
        onActivated: home.openSearch()
    }
    DSScrollKeys {
        flickable: list
        active: page.keysActive
    }

    StackedSheetHost {
        id: sheetHost
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: DSContext.ds.background

            // Header: logo, Insights, Settings, in the list's column.
            Item {
                id: header
                x: page.columnX
                width: page.columnWidth
                height: 56
                DSSvg {
                    objectName: "homeLogo"
                    name: "record_share_header"
                    width: 30; height: 18
                    anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                    color: DSContext.ds.ink
                    semanticLabel: S.app_name
                }
                Row {
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    CircleIconButton {
                        objectName: "insightsButton"
                        svg: "insights"; tooltip: S.home_insights_tooltip
                        size: 40; iconSize: 24; iconColor: DSContext.ds.ink
                        pressAction: function() { home.openInsights() }
                    }
                    CircleIconButton {
                        objectName: "settingsButton"
                        svg: "menu"; tooltip: S.home_settings_tooltip
                        size: 40; iconSize: 24; iconColor: DSContext.ds.ink
                        pressAction: function() { home.openSettings() }
                    }
                }
            }

            ListView {
                id: list
                objectName: "homeList"
                anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
                clip: true
                // Pullable even when the content is short or empty.
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragAndOvershootBounds
                cacheBuffer: 400
                model: home.model
                spacing: 12
                topMargin: 8
                bottomMargin: 112
                reuseItems: true

                readonly property real overscroll: atYBeginning ? Math.max(0, -(contentY - originY + topMargin)) : 0
                onOverscrollChanged: home.scrollUpdate(overscroll, dragging)
                onDraggingChanged: if (!dragging) home.scrollUpdate(overscroll, false)
                onMovementEnded: home.scrollEnd()
                property bool scrolledByUser: false
                onMovementStarted: scrolledByUser = true

                // The banner or the carousel can appear after the list: a
                // list the user has not scrolled yet keeps showing them.
                Connections {
                    target: list.headerItem
                    function onHeightChanged() {
                        if (!list.scrolledByUser)
                            list.contentY = list.originY - list.topMargin
                    }
                }

                header: Qt.createComponent("HomeListHeader.qml")
                onHeaderItemChanged: {
                    const top = list.headerItem as HomeListHeader
                    if (top)
                        top.page = page
                }

                delegate: HomeMemoItem {
                    x: page.columnX + 16
                    width: page.columnWidth - 32
                    controller: home
                }

                // A new row fades in while it grows to its height and a
                // leaving row fades while it shrinks (HomeMemoItem); the rows
                // below follow.
            }

            // Empty state: only once the first list has arrived.
            Column {
                objectName: "emptyState"
                visible: home.showEmptyState
                anchors.centerIn: list
                anchors.verticalCenterOffset: -48
                width: parent.width - 48
                spacing: 6
                DSText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: S.home_empty_title
                    textStyle: DSFont.body(DSContext.ds.ink, 16)
                }
                DSText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: S.home_empty_subtitle
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 14)
                }
            }

            // Pull-to-search hint, takes no touches.
            Row {
                objectName: "pullHint"
                anchors { top: header.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 24 }
                spacing: 6
                opacity: home.pullHintOpacity
                enabled: false
                DSSvg {
                    name: "search"; size: 16
                    anchors.verticalCenter: parent.verticalCenter
                    color: home.pullArmed ? DSContext.ds.accent : DSContext.ds.inkSecondary
                }
                DSText {
                    text: home.pullArmed ? S.home_release_search : S.home_pull_search
                    textStyle: DSFont.body(home.pullArmed ? DSContext.ds.accent : DSContext.ds.inkSecondary, 14)
                }
            }

            // "+": tap for the capture sheet, hold for dictation.
            SquishButton {
                objectName: "fab"
                width: 56; height: 56
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 18 }
                pressedScale: 0.97
                semanticLabel: S.home_fab_tooltip
                tooltip: S.home_fab_tooltip
                tapAction: function() { home.fabTapped() }
                longPressAction: function() { home.fabLongPressed() }
                DSShadowBox { objectName: "fabShadow"; anchors.fill: parent; radius: 28; shadows: DSShadow.fab(DSContext.ds) }
                Rectangle { anchors.fill: parent; radius: 28; color: DSContext.ds.inverse }
                DSSvg {
                    anchors.centerIn: parent
                    name: "icon_add"; size: 24
                    color: DSContext.ds.onInverse
                }
            }
        }
    }
}
