import QtQuick
import QtQuick.Layouts
import Velmor.DesignSystem
import ".."

// A section title row (spacing 4 left, 12 top, 4 right, 8 bottom): the title
// filling the width, then the optional trailing view.
Item {
    id: root

    property string title: ""
    property Item trailing: null
    property bool emphasized: false

    implicitWidth: parent ? parent.width : row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.topMargin: 12
        anchors.rightMargin: 4
        anchors.bottomMargin: 8
        spacing: 0

        DSText {
            Layout.fillWidth: true
            text: root.title
            textStyle: root.emphasized ? DSFont.title(DSContext.ds.ink, 16)
                                       : DSFont.body(DSContext.ds.inkSecondary, 14)
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }
        Item {
            id: trailingSlot
            visible: root.trailing !== null
            implicitWidth: root.trailing ? root.trailing.implicitWidth : 0
            implicitHeight: root.trailing ? root.trailing.implicitHeight : 0
            children: root.trailing ? [root.trailing] : []
        }
    }
}
