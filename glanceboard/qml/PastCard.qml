import QtQuick
import QtQuick.Layouts
import Velmor.Glanceboard

// A home-screen card: the dot's text, then a footer with the date label,
// the picture (medium and large) and the plus button; framed by a rounded
// border on the widget background.
Rectangle {
    id: card

    required property WidgetController controller
    required property int textSize
    required property real lineSpacing
    required property int lineLimit
    required property bool pictureOnTop
    required property string footerLabel
    required property int footerPictureHeight
    required property real buttonSize

    color: controller.backgroundColor
    radius: 22
    border.width: 1
    border.color: controller.borderColor

    FontMetrics {
        id: metrics
        font.pixelSize: card.textSize
        font.weight: Font.DemiBold
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        Image {
            visible: card.pictureOnTop
            source: "widget_image.svg"
            sourceSize.width: 40
            sourceSize.height: 24
            Layout.preferredWidth: 20
            Layout.preferredHeight: 12
        }
        Text {
            objectName: "dotText"
            Layout.fillWidth: true
            text: card.controller.content
            textFormat: Text.PlainText
            color: card.controller.bodyTextColor
            font.pixelSize: card.textSize
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: card.lineLimit
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.ceil(metrics.height) + card.lineSpacing
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            WidgetTimestamp {
                objectName: "timestamp"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                label: card.footerLabel
                labelColor: card.controller.subtitleColor
            }
            Image {
                visible: !card.pictureOnTop
                source: "widget_image.svg"
                sourceSize.width: 50
                sourceSize.height: 32
                fillMode: Image.PreserveAspectFit
                Layout.maximumWidth: 25
                Layout.preferredWidth: 25
                Layout.preferredHeight: card.footerPictureHeight
                Layout.alignment: Qt.AlignVCenter
            }
            NewDotActionButton {
                objectName: "plusButton"
                size: card.buttonSize
                accessibleName: card.controller.newButtonLabel
                Layout.alignment: Qt.AlignVCenter
                onActivated: card.controller.plus()
            }
        }
    }
}
