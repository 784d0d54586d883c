import QtQuick
import Velmor.DesignSystem

// The watermark at the foot of a share card: the Chinese wordmark, or the
// brand mark and the app's name in lower case. Rasterised at 3 pixels per point.
Item {
    id: footer
    objectName: "shareBrandFooter"

    property color color: "gray"
    property bool wordmark: false
    property string label: ""

    implicitWidth: wordmark ? 85 : row.implicitWidth
    implicitHeight: wordmark ? 16 : row.implicitHeight

    DSSvg {
        visible: footer.wordmark
        name: "record_share_footer"
        width: 85
        height: 16
        renderScale: 3
        color: footer.color
    }
    Row {
        id: row
        visible: !footer.wordmark
        spacing: 6
        DSSvg {
            name: "record_share_header"
            width: 22
            height: 13
            renderScale: 3
            color: footer.color
            anchors.verticalCenter: parent.verticalCenter
        }
        DSText {
            objectName: "shareBrandFooterText"
            text: footer.label
            textStyle: DSFont.plain(footer.color, 600, 12, 1.2)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
