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

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                text: view.controller.headerTitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: view.controller.bodyTextColor
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Text {
                objectName: "rectangularDate"
                visible: view.controller.entryId !== ""
                text: view.controller.shortDate
                textFormat: Text.PlainText
                font.family: "monospace"
                font.bold: true
                font.pixelSize: 10
                opacity: 0.75
                color: view.controller.bodyTextColor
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
