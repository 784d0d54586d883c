import QtQuick
import QtQuick.Layouts
import Velmor.Glanceboard

// The widget window's content: the view of its family. A press and release
// without a drag is the widget's tap; a drag moves the window.
Item {
    id: root

    required property WidgetController controller

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => root.controller.press(mapToItem(null, mouse.x, mouse.y))
        onPositionChanged: mouse => root.controller.move(mapToItem(null, mouse.x, mouse.y))
        onReleased: mouse => root.controller.release(mapToItem(null, mouse.x, mouse.y))
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (root.controller.family) {
            case "small": return small;
            case "large": return large;
            case "circular": return circular;
            case "rectangular": return rectangular;
            default: return medium;
            }
        }
    }

    Component {
        id: small
        PastCard {
            controller: root.controller
            textSize: 14; lineSpacing: 1.57; lineLimit: 4; pictureOnTop: true
            footerLabel: root.controller.shortDate; footerPictureHeight: 0; buttonSize: 26
        }
    }
    Component {
        id: medium
        PastCard {
            controller: root.controller
            textSize: 16; lineSpacing: 1.625; lineLimit: 4; pictureOnTop: false
            footerLabel: root.controller.dateLabel; footerPictureHeight: 15; buttonSize: 28
        }
    }
    Component {
        id: large
        PastCard {
            controller: root.controller
            textSize: 18; lineSpacing: 1.66; lineLimit: 10; pictureOnTop: false
            footerLabel: root.controller.dateLabel; footerPictureHeight: 16; buttonSize: 32
        }
    }
    // The circular view: a plus on the accessory background.
    Component {
        id: circular
        Rectangle {
            radius: width / 2
            color: root.controller.dark ? "#3a3a3c" : "#e5e5ea"
            Text {
                anchors.centerIn: parent
                text: "+"
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: root.controller.bodyTextColor
            }
        }
    }
    // The rectangular view: a header with the title and (for a real dot)
    // the short date, then two lines of the dot's text.
    Component {
        id: rectangular
        Rectangle {
            radius: 12
            color: root.controller.dark ? "#2c2c2e" : "#f2f2f7"
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        text: root.controller.headerTitle
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: root.controller.bodyTextColor
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "rectangularDate"
                        visible: root.controller.entryId !== ""
                        text: root.controller.shortDate
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.bold: true
                        font.pixelSize: 10
                        opacity: 0.75
                        color: root.controller.bodyTextColor
                    }
                }
                Text {
                    objectName: "dotText"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: root.controller.content
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: root.controller.bodyTextColor
                }
            }
        }
    }
}
