pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmor.L10n
import Velmor.DesignSystem

// The review of one year: the year, four figures, the top tags and a quote,
// at the card's fixed logical size, in the light or dark palette.
Rectangle {
    id: root
    objectName: "yearReviewShareCard"

    required property var card

    color: root.card.background

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: 16
        color: root.card.surface

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: root.card.verticalPadding
            anchors.bottomMargin: root.card.verticalPadding
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(16, badge.implicitHeight)
                DSSvg {
                    name: "record_share_header"
                    width: 26
                    height: 16
                    renderScale: 3
                    color: root.card.inkTertiary
                    anchors.verticalCenter: parent.verticalCenter
                }
                DSText {
                    id: badge
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: S.share_year_card_title
                    textStyle: DSFont.body(root.card.inkSecondary, 12)
                }
            }
            DSText {
                Layout.topMargin: root.card.yearGap
                text: root.card.yearText
                textStyle: DSFont.number(root.card.ink, root.card.yearSize, 700, {height: 1.1})
            }
            DSText {
                Layout.fillWidth: true
                Layout.topMargin: 2
                text: root.card.subtitle
                maximumLineCount: 1
                elide: Text.ElideRight
                textStyle: DSFont.body(root.card.inkSecondary, 13)
            }
            Rectangle {
                id: box
                Layout.fillWidth: true
                Layout.topMargin: root.card.boxGap
                implicitHeight: metrics.implicitHeight + 2 * root.card.boxPadding
                radius: 12
                color: root.card.background
                GridLayout {
                    id: metrics
                    x: 14
                    y: root.card.boxPadding
                    width: box.width - 28
                    columns: 2
                    columnSpacing: 0
                    rowSpacing: root.card.rowGap
                    DataMetric {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.card.totalDots
                        label: S.insights_total_dots
                        valueColor: root.card.ink
                        labelColor: root.card.inkSecondary
                        compact: root.card.metricsCompact
                    }
                    DataMetric {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.card.activeDays
                        label: S.insights_active_days
                        valueColor: root.card.ink
                        labelColor: root.card.inkSecondary
                        compact: root.card.metricsCompact
                    }
                    DataMetric {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.card.streak
                        label: S.insights_longest_streak
                        valueColor: root.card.accent
                        labelColor: root.card.inkSecondary
                        compact: root.card.metricsCompact
                    }
                    DataMetric {
                        objectName: "yearReviewBusiestMonth"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.card.busiestMonth
                        label: S.share_year_busiest_month
                        valueColor: root.card.ink
                        labelColor: root.card.inkSecondary
                        compact: root.card.metricsCompact
                    }
                }
            }
            Flow {
                id: tags
                visible: root.card.tags.length > 0
                Layout.fillWidth: true
                Layout.topMargin: root.card.tagGap
                spacing: 6
                Repeater {
                    model: root.card.tags
                    delegate: Rectangle {
                        id: pill
                        required property string modelData
                        width: Math.min(pillText.implicitWidth + 20, tags.width)
                        height: pillText.implicitHeight + 8
                        radius: height / 2
                        color: root.card.background
                        DSText {
                            id: pillText
                            x: 10
                            y: 4
                            width: pill.width - 20
                            text: "#" + pill.modelData
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            textStyle: DSFont.plain(root.card.accent, 500, 12, 1.2)
                        }
                    }
                }
            }
            Rectangle {
                objectName: "yearReviewQuote"
                visible: root.card.quote !== ""
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: root.card.quoteGap
                radius: 12
                color: root.card.accentSoft
                DSText {
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.quote
                    wrapMode: Text.Wrap
                    maximumLineCount: root.card.quoteLines
                    elide: Text.ElideRight
                    textStyle: DSFont.body(root.card.ink, 13, {height: 1.45})
                }
            }
            Item { visible: root.card.quote === ""; Layout.fillHeight: true; implicitWidth: 1 }
            ShareBrandFooter {
                visible: root.card.showWatermark
                Layout.topMargin: root.card.footerGap
                color: root.card.inkTertiary
                wordmark: root.card.footerIsWordmark
                label: root.card.footerText
            }
        }
    }
}
