import QtQuick
import Velmor.Glanceboard

// The circular view: a plus on the accessory background; its tap starts a
// new dot.
Rectangle {
    id: view

    required property WidgetController controller

    radius: width / 2
    color: controller.dark ? "#3a3a3c" : "#e5e5ea"
    Accessible.name: controller.newButtonLabel

    Text {
        anchors.centerIn: parent
        text: "+"
        textFormat: Text.PlainText
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: view.controller.bodyTextColor
    }
}
