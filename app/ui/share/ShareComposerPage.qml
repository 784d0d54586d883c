pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.ShareComposer

// The share composer: the card's live preview, scaled to fit and centred,
// and below it the controls of its look, Save and Share.
DSPage {
    id: page
    objectName: "shareComposerPage"

    property string memoId
    property string kind: "memo"
    property int year: 0
    readonly property Item shownCard: controller.isMemoCard ? memoCard
                                      : controller.cardKind === ShareComposerController.Heatmap ? heatmapCard : yearReviewCard

    ShareComposerController {
        id: controller
        memoId: page.memoId
        kind: page.kind
        year: page.year
        contextItem: page
    }

    background: Rectangle { color: DSContext.ds.background }
    appBar: DSAppBar {
        showBack: true
        title: controller.title
        background: DSContext.ds.surface
    }

    component FlatChip: SquishButton {
        id: chip
        property string label: ""
        property bool selected: false
        semanticLabel: label
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: chipText.implicitHeight + 10
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: chip.selected ? DSContext.ds.accent : DSContext.ds.fill
        }
        DSText {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            textStyle: DSFont.plain(chip.selected ? "white" : DSContext.ds.ink, 500, 12, 1.2)
        }
    }

    component ChipDivider: Item {
        property real lineHeight: 16
        property real gap: 5
        implicitWidth: 1 + 2 * gap
        implicitHeight: lineHeight
        Rectangle {
            x: parent.gap
            width: 1
            height: parent.lineHeight
            color: DSContext.ds.divider
        }
    }

    component ActionCircle: SquishButton {
        id: action
        property string label: ""
        property string imageSource: ""
        property string svg: ""
        property bool busy: false
        semanticLabel: label
        implicitWidth: Math.max(72, actionLabel.implicitWidth)
        implicitHeight: 48 + 6 + actionLabel.implicitHeight
        Rectangle {
            id: circle
            width: 48
            height: 48
            radius: 24
            anchors.horizontalCenter: parent.horizontalCenter
            color: DSContext.ds.fill
            BusyIndicator {
                visible: action.busy
                running: action.busy
                anchors.centerIn: parent
                width: 20
                height: 20
                padding: 0
                palette.dark: DSContext.ds.accent
            }
            Image {
                visible: !action.busy && action.imageSource !== ""
                anchors.centerIn: parent
                width: 24
                height: 24
                source: action.imageSource
                sourceSize.width: 72
                sourceSize.height: 72
                smooth: true
            }
            DSSvg {
                visible: !action.busy && action.svg !== ""
                anchors.centerIn: parent
                name: action.svg
                size: 24
                color: DSContext.ds.ink
            }
        }
        DSText {
            id: actionLabel
            anchors.horizontalCenter: parent.horizontalCenter
            y: 54
            text: action.label
            textStyle: DSFont.body(DSContext.ds.inkSecondary, 12, {height: 1.2})
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: previewArea
            objectName: "shareComposerPreview"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            readonly property real fit: Math.max(0.01, Math.min((width - 32) / controller.cardWidth,
                                                                (height - 32) / controller.cardHeight))

            // The card at its logical size, scaled to fit. The exporter grabs
            // the card itself at 3 pixels per point, whatever this scale.
            Item {
                width: controller.cardWidth
                height: controller.cardHeight
                anchors.centerIn: parent
                scale: previewArea.fit
                MemoShareCard {
                    id: memoCard
                    visible: controller.isMemoCard
                    width: controller.cardWidth
                    height: controller.cardHeight
                    card: controller.memoCard
                }
                HeatmapShareCard {
                    id: heatmapCard
                    visible: controller.cardKind === ShareComposerController.Heatmap
                    width: controller.cardWidth
                    height: controller.cardHeight
                    card: controller.dataCard
                }
                YearReviewShareCard {
                    id: yearReviewCard
                    visible: controller.cardKind === ShareComposerController.YearReview
                    width: controller.cardWidth
                    height: controller.cardHeight
                    card: controller.dataCard
                }
                // The preview's rounded corners (not part of the image).
                RoundedCornerMask {
                    anchors.fill: parent
                    radius: 16 / previewArea.fit
                    backdrop: DSContext.ds.background
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: panel.implicitHeight + 14 + 12
            color: DSContext.ds.surface

            Column {
                id: panel
                y: 14
                width: Math.min(parent.width, DSLayout.maxContentWidth)
                anchors.horizontalCenter: parent.horizontalCenter

                Flickable {
                    objectName: "shareTemplateRow"
                    visible: controller.isMemoCard
                    width: parent.width
                    height: swatches.implicitHeight
                    contentWidth: swatches.implicitWidth + 32
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: swatches
                        x: Math.max(16, (parent.width - implicitWidth) / 2)
                        spacing: 14
                        Repeater {
                            model: controller.templates
                            delegate: SquishButton {
                                id: swatch
                                required property var modelData
                                required property int index
                                readonly property bool selected: controller.templateIndex === index
                                objectName: "shareSwatch_" + modelData.name
                                semanticLabel: S[modelData.labelKey]
                                implicitWidth: Math.max(38, swatchLabel.implicitWidth)
                                implicitHeight: 38 + 5 + swatchLabel.implicitHeight
                                tapAction: function() { controller.selectTemplate(swatch.index) }
                                Rectangle {
                                    width: 38
                                    height: 38
                                    radius: 10
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    color: "transparent"
                                    border.width: 2
                                    border.color: swatch.selected ? DSContext.ds.accent : "transparent"
                                    Rectangle {
                                        anchors.fill: parent
                                        anchors.margins: 4
                                        radius: 8
                                        color: swatch.modelData.cardColor
                                        border.width: swatch.modelData.bordered ? 1 : 0
                                        border.color: swatch.modelData.borderIsStrong ? DSContext.ds.border : DSContext.ds.divider
                                    }
                                }
                                DSText {
                                    id: swatchLabel
                                    y: 43
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: S[swatch.modelData.labelKey]
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    textStyle: DSFont.plain(swatch.selected ? DSContext.ds.ink : DSContext.ds.inkSecondary,
                                                            swatch.selected ? 600 : 400, 11, 1.2)
                                }
                            }
                        }
                    }
                }

                Flickable {
                    objectName: "shareDataStyleRow"
                    visible: !controller.isMemoCard
                    width: parent.width
                    height: styleRow.implicitHeight
                    contentWidth: styleRow.implicitWidth + 32
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: styleRow
                        x: 16
                        spacing: 6
                        Repeater {
                            model: controller.years
                            delegate: FlatChip {
                                id: yearChip
                                required property int modelData
                                objectName: "shareYear_" + yearChip.modelData
                                label: String(yearChip.modelData)
                                selected: controller.selectedYear === yearChip.modelData
                                tapAction: function() { controller.selectYear(yearChip.modelData) }
                            }
                        }
                        ChipDivider { lineHeight: 18; gap: 6; anchors.verticalCenter: parent.verticalCenter }
                        FlatChip {
                            objectName: "shareThemeLight"
                            label: S.share_theme_light
                            selected: !controller.darkDataCard
                            tapAction: function() { controller.setDarkDataCard(false) }
                        }
                        FlatChip {
                            objectName: "shareThemeDark"
                            label: S.share_theme_dark
                            selected: controller.darkDataCard
                            tapAction: function() { controller.setDarkDataCard(true) }
                        }
                    }
                }

                Item { width: 1; height: 12 }

                Flickable {
                    objectName: "shareChipRow"
                    width: parent.width
                    height: chips.implicitHeight
                    contentWidth: chips.implicitWidth + 32
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: chips
                        x: 16
                        spacing: 5
                        Repeater {
                            model: controller.ratioLabels
                            delegate: FlatChip {
                                id: ratioChip
                                required property string modelData
                                required property int index
                                objectName: "shareRatio_" + ratioChip.index
                                label: ratioChip.modelData
                                selected: controller.ratioIndex === ratioChip.index
                                tapAction: function() { controller.selectRatio(ratioChip.index) }
                            }
                        }
                        ChipDivider { anchors.verticalCenter: parent.verticalCenter }
                        FlatChip {
                            objectName: "shareOptionDate"
                            visible: controller.isMemoCard
                            label: S.share_option_date
                            selected: controller.showDate
                            tapAction: function() { controller.toggleDate() }
                        }
                        FlatChip {
                            objectName: "shareOptionTags"
                            visible: controller.isMemoCard
                            label: S.share_option_tags
                            selected: controller.showTags
                            tapAction: function() { controller.toggleTags() }
                        }
                        FlatChip {
                            objectName: "shareOptionAnnotations"
                            visible: controller.isMemoCard && controller.annotationsAvailable
                            label: S.share_option_annotations
                            selected: controller.showAnnotations
                            tapAction: function() { controller.toggleAnnotations() }
                        }
                        FlatChip {
                            objectName: "shareOptionWatermark"
                            label: S.share_option_watermark
                            selected: controller.showWatermark
                            tapAction: function() { controller.toggleWatermark() }
                        }
                    }
                }

                Item { width: 1; height: 16 }

                RowLayout {
                    width: parent.width
                    Item { Layout.fillWidth: true }
                    ActionCircle {
                        objectName: "shareSaveButton"
                        label: controller.busy ? S.share_saving : S.share_save_gallery
                        imageSource: DSContext.ds.isDark ? "images/icon_photo_dark.png" : "images/icon_photo_light.png"
                        busy: controller.busy
                        enabled: !controller.busy
                        tapAction: function() { controller.save(page.shownCard) }
                    }
                    Item { Layout.fillWidth: true }
                    ActionCircle {
                        id: shareButton
                        objectName: "shareSystemButton"
                        label: S.share_system_share
                        svg: "icon_share_system"
                        busy: controller.busy
                        enabled: !controller.busy
                        tapAction: function() { controller.share(page.shownCard, shareButton) }
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
    }
}
