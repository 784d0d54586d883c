import QtQuick
import QtQuick.Shapes
import Velmor.DesignSystem
import ".."

// The pill call-to-action button. Enabled when pressAction is set and not
// loading; a tap plays the medium haptic, then runs pressAction.
SquishButton {
    id: root

    property string label: ""
    property var pressAction: null
    property int style: CTAStyle.Accent
    property bool compact: false
    property bool loading: false
    property bool fullWidth: false
    property string icon: ""

    readonly property bool active: typeof pressAction === "function" && !loading
    readonly property real sidePadding: compact ? 16 : 24

    semanticLabel: label
    pressedScale: 0.97
    haptic: "medium"
    tapAction: active ? function() { root.pressAction() } : null

    implicitHeight: compact ? 36 : 48
    readonly property real glyphSpace: icon !== "" ? (compact ? 18 : 20) + 6 : 0
    implicitWidth: fullWidth && parent ? parent.width : labelText.implicitWidth + glyphSpace + 2 * sidePadding

    Rectangle {
        id: pill
        anchors.fill: parent
        radius: height / 2
        color: root.active || root.loading ? DSContext.ds.accent : DSContext.ds.inkSecondary

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            visible: !root.loading

            DSSvg {
                id: glyph
                visible: root.icon !== ""
                name: root.icon
                size: root.compact ? 18 : 20
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
            DSText {
                id: labelText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, pill.width - 2 * root.sidePadding - root.glyphSpace))
                text: root.label
                textStyle: DSFont.plain("white", root.compact ? 500 : 600, root.compact ? 14 : 16, 1.2)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Shape {
            id: spinner
            objectName: "ctaSpinner"
            visible: root.loading
            readonly property real side: root.compact ? 16 : 20
            width: side
            height: side
            anchors.centerIn: parent
            ShapePath {
                strokeColor: "white"
                strokeWidth: 2.4
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: spinner.side / 2
                    centerY: spinner.side / 2
                    radiusX: (spinner.side - 2.4) / 2
                    radiusY: (spinner.side - 2.4) / 2
                    startAngle: 0
                    sweepAngle: 270
                }
            }
            RotationAnimator on rotation {
                running: spinner.visible
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
            }
        }
    }
}
