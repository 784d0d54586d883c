pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmor.DesignSystem
import Velmor.ShareComposer

// One dot as a share card, at its fixed logical size: the frame, the card
// with the brand mark and the date, the text at the largest size that fits,
// the last annotations, the tag pills and the brand footer. Everything it
// shows comes from `card` (ShareComposerController.memoCard); sizes are
// fixed points, never scaled with the app's text size, and the marks are
// rasterised at the export's 3 pixels per point.
Rectangle {
    id: root
    objectName: "memoShareCard"

    required property var card

    color: root.card.frameColor

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: 16
        color: root.card.cardColor

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: root.card.verticalPadding
            anchors.bottomMargin: root.card.verticalPadding
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(18, date.implicitHeight)
                DSSvg {
                    name: "record_share_header"
                    width: 30
                    height: 18
                    renderScale: 3
                    color: root.card.footerColor
                    anchors.verticalCenter: parent.verticalCenter
                }
                DSText {
                    id: date
                    objectName: "memoShareCardDate"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: root.card.date
                    textStyle: DSFont.body(root.card.metaColor, 12, {height: 1.2})
                }
            }
            Item { Layout.preferredHeight: root.card.headerGap; implicitWidth: 1 }

            Item {
                id: textBox
                objectName: "memoShareCardTextBox"
                Layout.fillWidth: true
                Layout.fillHeight: true
                ShareTextFitter {
                    id: fitter
                    text: root.card.body
                    boxWidth: textBox.width
                    boxHeight: textBox.height
                    minSize: 11
                    maxSize: root.card.maxFontSize
                }
                Text {
                    objectName: "memoShareCardText"
                    width: parent.width
                    visible: !fitter.empty
                    text: root.card.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: fitter.font
                    color: root.card.textColor
                    lineHeightMode: Text.FixedHeight
                    lineHeight: fitter.lineHeightPx
                    maximumLineCount: fitter.maxLines > 0 ? fitter.maxLines : 100000
                    elide: Text.ElideRight
                }
            }

            Item {
                visible: root.card.annotationRows.length > 0
                Layout.fillWidth: true
                implicitHeight: 2 * root.card.sectionGap + 0.5
                Rectangle {
                    objectName: "memoShareCardDivider"
                    width: parent.width
                    height: 0.5
                    y: root.card.sectionGap
                    color: root.card.dividerColor
                }
            }
            Repeater {
                model: root.card.annotationRows
                delegate: ShareAnnotationRow {
                    id: annotationRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: annotationRow.index > 0 ? root.card.rowGap : 0
                    label: annotationRow.modelData.label
                    text: annotationRow.modelData.text
                    lines: annotationRow.modelData.lines
                    metaColor: root.card.metaColor
                    barColor: root.card.barColor
                    textColor: root.card.annotationTextColor
                }
            }

            Flow {
                id: pills
                objectName: "memoShareCardTags"
                visible: root.card.tags.length > 0
                Layout.fillWidth: true
                Layout.topMargin: root.card.sectionGap
                spacing: 6
                Repeater {
                    model: root.card.tags
                    delegate: Rectangle {
                        id: pill
                        required property string modelData
                        width: Math.min(pillText.implicitWidth + 20, pills.width)
                        height: pillText.implicitHeight + 8
                        radius: height / 2
                        color: root.card.pillFill
                        DSText {
                            id: pillText
                            x: 10
                            y: 4
                            width: pill.width - 20
                            text: "#" + pill.modelData
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            textStyle: DSFont.plain(root.card.pillText, 500, 12, 1.2)
                        }
                    }
                }
            }

            ShareBrandFooter {
                visible: root.card.showWatermark
                Layout.topMargin: root.card.footerGap
                color: root.card.footerColor
                wordmark: root.card.footerIsWordmark
                label: root.card.footerText
            }
        }
    }
}
