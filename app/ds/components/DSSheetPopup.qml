import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmor.DesignSystem

// A modal bottom sheet opened by DSSheets.showDSSheet: transparent itself
// (the content paints its surface, normally a DSSheet), as high as its
// content up to the window's height, over a barrier of black at 42 %.
Popup {
    id: popup

    required property DSSheetRequest request
    required property Component contentComponent
    property Item hostItem: null
    property Item contentObject: null
    // Initial properties of the content (its controller, ...).
    property var contentProperties: ({})

    readonly property Item overlayItem: T.Overlay.overlay
    readonly property real areaHeight: overlayItem ? overlayItem.height : 0
    property real slide: 1
    property real dragOffset: 0

    function openSheet() {
        if (hostItem && hostItem.Window.window)
            parent = hostItem.Window.window.contentItem
        const made = contentComponent.createObject(holder, contentProperties)
        if (!made) {
            console.warn("[DSSheet] content could not be created:", contentComponent.errorString())
            request.removed()
            destroy()
            return
        }
        if ("sheet" in made)
            made.sheet = request
        contentObject = made
        open()
    }

    modal: true
    dim: true
    focus: true
    padding: 0
    margins: 0
    closePolicy: request.isDismissible ? (Popup.CloseOnPressOutside | Popup.CloseOnEscape) : Popup.NoAutoClose

    // As wide as the window up to the content width, centred.
    width: overlayItem ? DSLayout.columnWidth(overlayItem.width) : 0
    x: (overlayItem && parent ? parent.mapFromItem(overlayItem, 0, 0).x : 0)
       + (overlayItem ? (overlayItem.width - width) / 2 : 0)
    height: Math.min(areaHeight, contentObject ? contentObject.implicitHeight : 0)
    y: (overlayItem && parent ? parent.mapFromItem(overlayItem, 0, 0).y : 0)
       + areaHeight - height + height * slide + dragOffset

    background: Item {}
    T.Overlay.modal: Rectangle { color: DSTheme.barrierColor }

    enter: Transition {
        NumberAnimation { property: "slide"; from: 1; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; from: 0; to: 1; duration: 200; easing.type: Easing.InCubic }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        id: holder
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) {
                if (children[i] instanceof DragHandler)
                    continue
                children[i].width = Qt.binding(() => holder.width)
                children[i].height = Qt.binding(() => holder.height)
            }
        }

        DragHandler {
            id: drag
            target: null
            xAxis.enabled: false
            enabled: popup.request.enableDrag
            onTranslationChanged: popup.dragOffset = Math.max(0, translation.y)
            onActiveChanged: {
                if (active)
                    return
                if (!popup.request.dragReleased(popup.dragOffset, centroid.velocity.y, popup.height))
                    popup.dragOffset = 0
            }
        }
    }

    Behavior on dragOffset {
        enabled: !drag.active
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    Connections {
        target: popup.request
        function onFinished() { popup.close() }
    }

    // Closed by Qt (barrier tap or Escape while dismissible) or after the
    // request finished: finish with none if nothing else did, then go.
    onClosed: {
        request.removed()
        popup.destroy()
    }
    Component.onDestruction: request.removed()
}
