import QtQuick
import Velmor.DesignSystem

// A figure over its label on a data card; a figure wider than its column is
// scaled down, never cut.
Column {
    id: metric

    property string value: ""
    property string label: ""
    property color valueColor: "black"
    property color labelColor: "gray"
    property bool compact: false

    spacing: 2

    Item {
        width: metric.width
        height: valueText.implicitHeight
        DSText {
            id: valueText
            objectName: "dataMetricValue"
            anchors.verticalCenter: parent.verticalCenter
            transformOrigin: Item.Left
            scale: implicitWidth > metric.width && implicitWidth > 0 ? metric.width / implicitWidth : 1
            text: metric.value
            textStyle: DSFont.number(metric.valueColor, metric.compact ? 20 : 24, 700, {height: 1.15})
        }
    }
    // The label shrinks a little (to 9 of its 11 points) before it is cut.
    DSText {
        objectName: "dataMetricLabel"
        width: metric.width
        text: metric.label
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideRight
        maximumLineCount: 1
        textStyle: DSFont.body(metric.labelColor, 11, {height: 1.2})
    }
}
