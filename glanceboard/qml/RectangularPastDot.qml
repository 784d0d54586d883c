import QtQuick
import QtQuick.Layouts
import Velmor.Glanceboard

// The rectangular view: a header with the title and (for a real dot) the
// short date, then at most two lines of the dot's text.
Rectangle {
    id: view

    required property WidgetController controller

    radius: 12
    color: controller.dark ? "#2c2c2e" : "#f2f2f7"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 2

        // The title keeps its whole width; a date that finds no room beside
        // it moves to a line of its own under it.
        Item {
            id: header
            readonly property bool oneRow: !date.visible || title.implicitWidth + 4 + date.implicitWidth <= width
            Layout.fillWidth: true
            implicitHeight: oneRow ? Math.max(title.implicitHeight, date.visible ? date.implicitHeight : 0)
                                   : title.implicitHeight + date.implicitHeight

            Text {
                id: title
                objectName: "rectangularTitle"
                width: Math.min(implicitWidth, header.width)
                y: header.oneRow ? (header.height - height) / 2 : 0
                text: view.controller.headerTitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: view.controller.bodyTextColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: date
                objectName: "rectangularDate"
                visible: view.controller.entryId !== ""
                width: Math.min(implicitWidth, header.width)
                x: header.oneRow ? header.width - width : 0
                y: header.oneRow ? (header.height - height) / 2 : title.implicitHeight
                text: view.controller.shortDate
                textFormat: Text.PlainText
                font.family: "monospace"
                font.bold: true
                font.pixelSize: 10
                opacity: 0.75
                color: view.controller.bodyTextColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Text {
            objectName: "dotText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: view.controller.content
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: view.controller.bodyTextColor
        }
    }
}
