pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmor.DesignSystem

// The context menu opened by DSContextMenus.showDSContextMenu: a backdrop over
// the whole window and the panel at the place the request computed, growing
// out of the anchor. The request runs the chosen action once this has closed.
Popup {
    id: popup

    required property DSContextMenuRequest request
    property Item hostItem: null

    readonly property Item overlayItem: T.Overlay.overlay
    readonly property bool dark: DSContext.ds.isDark
    property real progress: 0

    function openMenu() {
        if (hostItem && hostItem.Window.window)
            parent = hostItem.Window.window.contentItem
        open()
    }

    modal: true
    dim: false
    focus: true
    padding: 0
    margins: 0
    closePolicy: Popup.CloseOnEscape
    x: overlayItem && parent ? parent.mapFromItem(overlayItem, 0, 0).x : 0
    y: overlayItem && parent ? parent.mapFromItem(overlayItem, 0, 0).y : 0
    width: overlayItem ? overlayItem.width : 0
    height: overlayItem ? overlayItem.height : 0
    background: Item {}

    enter: Transition {
        NumberAnimation { property: "progress"; from: 0; to: 1; duration: 170; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "progress"; from: 1; to: 0; duration: 120; easing.type: Easing.InCubic }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        // A tap outside the panel closes the menu with nothing.
        Rectangle {
            objectName: "contextMenuBackdrop"
            anchors.fill: parent
            color: "black"
            opacity: (popup.dark ? 0.45 : 0.12) * popup.progress
            MouseArea {
                anchors.fill: parent
                onClicked: popup.request.dismiss()
            }
        }

        Item {
            id: panel
            objectName: "contextMenuPanel"
            x: popup.request.panelLeft
            y: popup.request.panelTop
            width: 240
            height: column.implicitHeight + 12
            opacity: popup.progress
            transform: Scale {
                origin.x: (popup.request.originX + 1) / 2 * panel.width
                origin.y: popup.request.below ? 0 : panel.height
                xScale: 0.86 + 0.14 * popup.progress
                yScale: 0.86 + 0.14 * popup.progress
            }

            DSShadowBox {
                objectName: "contextMenuShadow"
                anchors.fill: parent
                radius: 14
                shadows: DSShadow.menu(DSContext.ds)
            }
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: DSContext.ds.surface
                border.width: popup.dark ? 0.5 : 0
                border.color: DSContext.ds.divider
            }
            // Swallows taps between the rows, so they do not reach the backdrop.
            MouseArea { anchors.fill: parent }

            Column {
                id: column
                y: 6
                width: parent.width

                Row {
                    id: quickRow
                    visible: popup.request.quickItems.length > 0
                    x: 6
                    width: parent.width - 12
                    spacing: 6
                    Repeater {
                        model: popup.request.quickItems
                        delegate: MenuPressable {
                            id: quickAction
                            required property var modelData
                            width: (quickRow.width - 6 * (popup.request.quickItems.length - 1)) / popup.request.quickItems.length
                            height: 60
                            radius: 10
                            baseColor: DSContext.ds.fill
                            item: quickAction.modelData
                            menu: popup.request
                            dark: popup.dark
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 8
                                spacing: 6
                                DSSvg {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: quickAction.modelData.svg !== "" ? quickAction.modelData.svg : quickAction.modelData.icon
                                    visible: name !== ""
                                    size: 20
                                    color: DSContext.ds.ink
                                }
                                DSText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: quickAction.modelData.label
                                    textStyle: DSFont.body(DSContext.ds.ink, 12, {height: 1.1})
                                    maximumLineCount: 1
                                    // A long word ("Копировать") gets smaller before it gets an ellipsis.
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 9
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
                Item {
                    width: 1
                    height: 6
                    visible: quickRow.visible && popup.request.listItems.length > 0
                }
                Repeater {
                    model: popup.request.listItems
                    delegate: MenuRow { required property var modelData; item: modelData; menu: popup.request; dark: popup.dark }
                }
                Item {
                    visible: popup.request.destructiveItems.length > 0
                             && (quickRow.visible || popup.request.listItems.length > 0)
                    width: parent.width
                    height: 8.5
                    Rectangle {
                        y: 4
                        width: parent.width
                        height: 0.5
                        color: DSContext.ds.divider
                    }
                }
                Repeater {
                    model: popup.request.destructiveItems
                    delegate: MenuRow { required property var modelData; item: modelData; menu: popup.request; dark: popup.dark }
                }
            }
        }
    }

    // An item is a menu item in the accessibility tree, read as disabled
    // while it takes no input.
    component MenuPressable: DSAccessibleControl {
        id: pressable
        property var item
        property DSContextMenuRequest menu
        property bool dark: false
        property real radius: 8
        property color baseColor: "transparent"
        readonly property color pressedColor: Qt.tint(baseColor.a > 0 ? baseColor : DSContext.ds.surface,
                                                      DSContext.ds.inkA(pressable.dark ? 0.10 : 0.06))
        objectName: "menuItem_" + item.label
        Rectangle {
            anchors.fill: parent
            radius: pressable.radius
            color: touch.pressed ? pressable.pressedColor : pressable.baseColor
            Behavior on color { ColorAnimation { duration: 90 } }
        }
        function choose() {
            DSHaptics.selection()
            pressable.menu.choose(pressable.item.index)
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            onClicked: pressable.choose()
        }
        Accessible.role: Accessible.MenuItem
        Accessible.name: item.label
        Accessible.onPressAction: pressable.choose()
    }

    component MenuRow: MenuPressable {
        id: row
        x: 6
        width: 240 - 12
        height: 44
        radius: 8
        readonly property color tone: item.destructive ? DSContext.ds.danger : DSContext.ds.ink
        DSText {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - (glyph.visible ? 19 + 12 : 0)
            text: row.item.label
            textStyle: DSFont.body(row.tone, 15, {height: 1.2})
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        DSSvg {
            id: glyph
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: row.item.svg !== "" ? row.item.svg : row.item.icon
            visible: name !== ""
            size: 19
            color: row.item.destructive ? DSContext.ds.danger : DSContext.ds.inkSecondary
        }
    }

    Connections {
        target: popup.request
        function onCloseRequested() { popup.close() }
    }

    // Closed after a choice, a backdrop tap or Escape: the request runs the
    // chosen action now that the menu is gone.
    onClosed: {
        request.closed()
        popup.destroy()
    }
    Component.onDestruction: request.closed()
}
