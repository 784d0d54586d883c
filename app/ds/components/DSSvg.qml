import QtQuick
import Velmor.DesignSystem

// An icon of the set by name ("back", "back.svg" or "svg/back.svg"), drawn
// `size` square unless width or height are set, scaled to fit. With tint,
// every drawn pixel takes `color` and keeps its own alpha.
Item {
    id: root

    property string name: ""
    property real size: 24
    property color color: DSContext.ds.ink
    property bool tint: true
    property string semanticLabel: ""
    // Pixels per point of the raster: the screen's, or the export's (3) for
    // marks inside a share card.
    property real renderScale: Screen.devicePixelRatio

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Graphic
    Accessible.name: semanticLabel
    Accessible.ignored: semanticLabel === ""

    Image {
        id: image
        objectName: "dsSvgImage"
        anchors.fill: parent
        visible: root.name !== ""
        source: root.name !== "" ? DSIcons.imageUrl(root.name, root.color, root.tint) : ""
        sourceSize.width: Math.max(1, Math.ceil(root.width * root.renderScale))
        sourceSize.height: Math.max(1, Math.ceil(root.height * root.renderScale))
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: false
        cache: true
    }
}
