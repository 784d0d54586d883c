pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmor.L10n
import Velmor.DesignSystem

// The day heatmap of one year with its three figures, at the card's fixed
// logical size, in the light or dark palette the options ask for.
Rectangle {
    id: root
    objectName: "heatmapShareCard"

    required property var card

    color: root.card.background

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: 16
        color: root.card.surface

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: root.card.heatmapPadding
            anchors.bottomMargin: root.card.heatmapPadding
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(17, yearLabel.implicitHeight)
                DSSvg {
                    name: "record_share_header"
                    width: 28
                    height: 17
                    renderScale: 3
                    color: root.card.inkTertiary
                    anchors.verticalCenter: parent.verticalCenter
                }
                DSText {
                    id: yearLabel
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.yearText
                    textStyle: DSFont.number(root.card.accent, 14, 600)
                }
            }
            DSText {
                Layout.fillWidth: true
                Layout.topMargin: root.card.titleGap
                text: root.card.title
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: DSFont.title(root.card.ink, root.card.titleSize)
            }
            DSText {
                Layout.fillWidth: true
                Layout.topMargin: 2
                text: S.share_heatmap_card_subtitle
                maximumLineCount: 1
                elide: Text.ElideRight
                textStyle: DSFont.body(root.card.inkSecondary, 12)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.card.metricsGap
                spacing: 0
                DataMetric {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    value: root.card.totalDots
                    label: S.insights_total_dots
                    valueColor: root.card.ink
                    labelColor: root.card.inkSecondary
                    compact: root.card.compact
                }
                DataMetric {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    value: root.card.activeDays
                    label: S.insights_active_days
                    valueColor: root.card.ink
                    labelColor: root.card.inkSecondary
                    compact: root.card.compact
                }
                DataMetric {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    value: root.card.streak
                    label: S.insights_longest_streak
                    valueColor: root.card.accent
                    labelColor: root.card.inkSecondary
                    compact: root.card.compact
                }
            }
            Item { Layout.fillHeight: true; implicitWidth: 1 }
            Rectangle {
                id: gridBox
                Layout.fillWidth: true
                implicitHeight: gridColumn.implicitHeight + 2 * root.card.gridPadding
                radius: 12
                color: root.card.background
                Column {
                    id: gridColumn
                    x: root.card.gridPadding
                    y: root.card.gridPadding
                    width: gridBox.width - 2 * root.card.gridPadding
                    spacing: 10
                    Item {
                        id: grid
                        objectName: "heatmapShareGrid"
                        readonly property int weekCount: root.card.weeks.length
                        readonly property real cell: weekCount === 0 ? 0 : Math.max(4, Math.min(root.card.compact ? 9 : 11,
                                                        (width - (weekCount - 1) * 2.5) / weekCount))
                        readonly property real step: weekCount > 1 ? (width - cell) / (weekCount - 1) : 0
                        width: parent.width
                        height: weekCount === 0 ? 0 : 7 * cell + 6 * 2.5
                        Repeater {
                            model: root.card.weeks
                            delegate: Column {
                                id: week
                                required property var modelData
                                required property int index
                                x: week.index * grid.step
                                spacing: 2.5
                                Repeater {
                                    model: week.modelData
                                    delegate: Rectangle {
                                        required property int modelData
                                        width: grid.cell
                                        height: grid.cell
                                        radius: 2
                                        color: modelData < 0 ? "transparent" : root.card.heat[modelData]
                                    }
                                }
                            }
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 5
                        DSText {
                            text: S.insights_heatmap_less
                            textStyle: DSFont.body(root.card.inkSecondary, 10)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        // The squares, made anew with each palette. With the
                        // software renderer a layer shows a copy of its picture
                        // taken before the frame redraws it, and takes up the
                        // redrawn one only when the layer's item is updated
                        // again: a new layer is, once, after its first frame; a
                        // layer whose squares change colour is not, and kept the
                        // light palette's first square on the dark card.
                        Repeater {
                            model: [root.card.heat]
                            delegate: Row {
                                id: legend
                                required property var modelData
                                objectName: "heatmapShareLegend"
                                spacing: 3
                                anchors.verticalCenter: parent.verticalCenter
                                // Drawn at three pixels per point, the exported
                                // image's scale, and scaled from there: small
                                // rounded squares drawn straight at the preview's
                                // fractional scale show seams that run them together.
                                layer.enabled: true
                                layer.smooth: true
                                layer.textureSize: Qt.size(width * 3, height * 3) // qmllint disable type
                                Repeater {
                                    model: legend.modelData
                                    delegate: Rectangle {
                                        required property color modelData
                                        width: 8
                                        height: 8
                                        radius: 2
                                        color: modelData
                                    }
                                }
                            }
                        }
                        DSText {
                            text: S.insights_heatmap_more
                            textStyle: DSFont.body(root.card.inkSecondary, 10)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true; implicitWidth: 1 }
            ShareBrandFooter {
                visible: root.card.showWatermark
                color: root.card.inkTertiary
                wordmark: root.card.footerIsWordmark
                label: root.card.footerText
            }
        }
    }
}
