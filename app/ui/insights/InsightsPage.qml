pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Insights

// The statistics screen: heatmap card, tiles, year card, top tags, on this
// day and the random revisit. All state lives in InsightsController.
DSPage {
    id: page
    objectName: "insightsPage"
    background: Rectangle { color: DSContext.ds.background }
    appBar: DSAppBar { showBack: true; title: S.insights_title }

    property alias controller: insights

    InsightsController {
        id: insights
        contextItem: page
    }

    // A small pill-shaped button with an icon and a label.
    component Pill: SquishButton {
        id: pill
        property string icon: ""
        property string label: ""
        implicitWidth: pillRow.implicitWidth + 20
        implicitHeight: 30
        semanticLabel: label
        haptic: ""
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: DSContext.ds.accentSoft
        }
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 5
            DSSvg { name: pill.icon; size: 14; color: DSContext.ds.accent; anchors.verticalCenter: parent.verticalCenter }
            DSText {
                text: pill.label
                textStyle: DSFont.body(DSContext.ds.accent, 13, {weight: 600})
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    component StatTile: Rectangle {
        id: tile
        property string value: ""
        property string label: ""
        property color valueColor: DSContext.ds.ink
        implicitHeight: tileColumn.implicitHeight + 28
        radius: 16
        color: DSContext.ds.surface
        Accessible.name: label + " " + value
        Column {
            id: tileColumn
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
            spacing: 4
            DSText {
                width: parent.width
                text: tile.value
                textStyle: DSFont.number(tile.valueColor, 28, 700)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideNone
            }
            DSText {
                width: parent.width
                text: tile.label
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
            }
        }
    }

    component SectionTitle: DSText {
        textStyle: DSFont.title(DSContext.ds.ink, 17)
        topPadding: 12
        bottomPadding: 2
        leftPadding: 4
    }

    DSScrollKeys {
        flickable: scroller
        active: page.StackView.status === StackView.Active
    }

    Flickable {
        id: scroller
        objectName: "insightsScroll"
        anchors.fill: parent
        contentHeight: sections.implicitHeight + 16 + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: sections
            y: 8
            x: (scroller.width - width) / 2
            width: DSLayout.columnWidth(scroller.width - 32)
            spacing: 12

            // 1. The heatmap card.
            Cascade {
                index: 0
                width: sections.width
                DSCard {
                    id: heatCard
                    objectName: "heatmapCard"
                    Column {
                        width: heatCard.width - 2 * heatCard.inset
                        spacing: 12
                        Item {
                            width: parent.width
                            height: Math.max(heatTitles.implicitHeight, shareButton.implicitHeight)
                            Column {
                                id: heatTitles
                                anchors { left: parent.left; right: shareButton.left; rightMargin: 8 }
                                DSText { text: S.insights_heatmap_title; textStyle: DSFont.title(DSContext.ds.ink, 17) }
                                DSText {
                                    width: parent.width
                                    text: S.insights_heatmap_subtitle
                                    wrapMode: Text.Wrap
                                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 12)
                                }
                            }
                            Pill {
                                id: shareButton
                                objectName: "heatmapShareButton"
                                anchors.right: parent.right
                                icon: "icon_share"
                                label: S.insights_heatmap_share
                                tapAction: function() { insights.openHeatmapCard() }
                            }
                        }
                        DotHeatmap {
                            width: parent.width
                            weeks: insights.heatmap
                            selectAction: function(dayKey) { insights.selectDay(dayKey) }
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 4
                            DSText { text: S.insights_heatmap_less; textStyle: DSFont.body(DSContext.ds.inkSecondary, 11) }
                            Repeater {
                                model: 5
                                Rectangle {
                                    required property int index
                                    width: 9; height: 9; radius: 2
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: DSContext.ds.heatLevels[index]
                                }
                            }
                            DSText { text: S.insights_heatmap_more; textStyle: DSFont.body(DSContext.ds.inkSecondary, 11) }
                        }
                    }
                }
            }

            // 2. and 3. The tiles.
            Cascade {
                index: 1
                width: sections.width
                Row {
                    spacing: 12
                    StatTile {
                        objectName: "totalDotsTile"
                        width: (sections.width - 12) / 2
                        value: insights.totalDotsText
                        label: S.insights_total_dots
                    }
                    StatTile {
                        objectName: "activeDaysTile"
                        width: (sections.width - 12) / 2
                        value: insights.activeDaysText
                        label: S.insights_active_days
                    }
                }
            }
            Cascade {
                index: 2
                width: sections.width
                Row {
                    spacing: 12
                    StatTile {
                        objectName: "streakTile"
                        width: (sections.width - 12) / 2
                        value: S.fn.insights_streak_days(insights.longestStreak)
                        valueColor: DSContext.ds.accent
                        label: S.insights_longest_streak
                    }
                    StatTile {
                        objectName: "thisMonthTile"
                        width: (sections.width - 12) / 2
                        value: insights.thisMonthText
                        label: S.insights_this_month
                    }
                }
            }

            // 4. The year card.
            Cascade {
                index: 3
                width: sections.width
                DSCard {
                    id: yearCard
                    objectName: "yearCard"
                    color: DSContext.ds.accentSoft
                    semanticLabel: yearTitle.text
                    tapAction: function() { insights.openYearReviewCard() }
                    Item {
                        width: yearCard.width - 2 * yearCard.inset
                        implicitHeight: yearColumn.implicitHeight
                        Column {
                            id: yearColumn
                            anchors { left: parent.left; right: yearArrow.left; rightMargin: 8 }
                            spacing: 4
                            DSText {
                                id: yearTitle
                                objectName: "yearTitle"
                                width: parent.width
                                text: S.fn.insights_year_review_title(insights.reviewYear, insights.reviewCountText)
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                textStyle: DSFont.title(DSContext.ds.ink, 16)
                            }
                            DSText {
                                objectName: "yearSubtitle"
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: insights.reviewHasDots ? S.insights_year_review_subtitle
                                                             : S.fn.insights_year_review_empty(insights.reviewYear)
                                textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                            }
                        }
                        DSSvg {
                            id: yearArrow
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            name: "arrow"; size: 18
                            color: DSContext.ds.accent
                        }
                    }
                }
            }

            // 5. Top tags.
            Cascade {
                index: 4
                width: sections.width
                Column {
                    spacing: 4
                    SectionTitle { text: S.insights_top_tags_title }
                    DSCard {
                        id: tagsCard
                        width: sections.width
                        Column {
                            width: tagsCard.width - 2 * tagsCard.inset
                            spacing: 10
                            DSText {
                                objectName: "topTagsEmpty"
                                visible: insights.topTags.count === 0
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: S.insights_top_tags_empty
                                textStyle: DSFont.body(DSContext.ds.inkSecondary, 14)
                            }
                            Repeater {
                                model: insights.topTags
                                SquishButton {
                                    id: tagRow
                                    required property int index
                                    required property int rank
                                    required property string display
                                    required property string countText
                                    required property real fraction
                                    required property string label
                                    objectName: "tagRow_" + index
                                    width: parent.width
                                    implicitHeight: 36
                                    semanticLabel: label
                                    tapAction: function() { insights.openTag(tagRow.index) }
                                    readonly property color barColor: rank <= 3 ? DSContext.ds.accent
                                        : Qt.rgba(DSContext.ds.accent.r, DSContext.ds.accent.g, DSContext.ds.accent.b, 0.5)
                                    DSText {
                                        id: rankText
                                        width: 24
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: String(tagRow.rank)
                                        textStyle: DSFont.number(tagRow.rank <= 3 ? DSContext.ds.accent : DSContext.ds.inkSecondary, 14, 700)
                                    }
                                    Column {
                                        anchors { left: rankText.right; right: countLabel.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                                        spacing: 5
                                        DSText {
                                            width: parent.width
                                            text: "#" + tagRow.display
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            textStyle: DSFont.body(DSContext.ds.ink, 14, {weight: 600})
                                        }
                                        Rectangle {
                                            width: parent.width; height: 5; radius: 2.5
                                            color: DSContext.ds.divider
                                            Rectangle {
                                                width: parent.width * tagRow.fraction; height: 5; radius: 2.5
                                                color: tagRow.barColor
                                            }
                                        }
                                    }
                                    DSText {
                                        id: countLabel
                                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                        text: tagRow.countText
                                        textStyle: DSFont.number(DSContext.ds.inkSecondary, 13, 600)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // 6. On this day.
            Cascade {
                index: 5
                width: sections.width
                Column {
                    spacing: 10
                    SectionTitle { text: S.insights_on_this_day_title }
                    DSCard {
                        id: pastEmpty
                        objectName: "onThisDayEmpty"
                        visible: insights.onThisDay.count === 0
                        width: sections.width
                        Row {
                            spacing: 10
                            DSSvg { name: "history"; size: 18; color: DSContext.ds.inkSecondary; anchors.verticalCenter: parent.verticalCenter }
                            DSText {
                                width: pastEmpty.width - 2 * pastEmpty.inset - 28
                                wrapMode: Text.Wrap
                                text: S.insights_on_this_day_empty
                                textStyle: DSFont.body(DSContext.ds.inkSecondary, 14)
                            }
                        }
                    }
                    Repeater {
                        model: insights.onThisDay
                        DSCard {
                            id: pastCard
                            required property string memoId
                            required property string content
                            required property int yearsAgo
                            required property string dateText
                            width: sections.width
                            color: DSContext.ds.accentSoft
                            semanticLabel: content
                            tapAction: function() { insights.openMemo(pastCard.memoId) }
                            Column {
                                width: pastCard.width - 2 * pastCard.inset
                                spacing: 8
                                DSText {
                                    width: parent.width
                                    text: MemoCardTexts.shownStart(pastCard.content)
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                    elide: Text.ElideRight
                                }
                                DSText {
                                    text: S.fn.home_former_me_years(pastCard.yearsAgo) + " · " + pastCard.dateText
                                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 12)
                                }
                            }
                        }
                    }
                }
            }

            // 7. Random revisit.
            Cascade {
                index: 6
                width: sections.width
                Column {
                    spacing: 10
                    Item {
                        width: sections.width
                        height: Math.max(randomTitle.implicitHeight, shuffleButton.implicitHeight)
                        SectionTitle { id: randomTitle; text: S.insights_random_title }
                        Pill {
                            id: shuffleButton
                            objectName: "shuffleButton"
                            visible: insights.hasRandom
                            anchors { right: parent.right; bottom: parent.bottom }
                            icon: "shuffle"
                            label: S.insights_random_shuffle
                            tapAction: function() { insights.shuffle() }
                        }
                    }
                    DSCard {
                        id: randomEmpty
                        objectName: "randomEmpty"
                        visible: !insights.hasRandom
                        width: sections.width
                        DSText {
                            width: randomEmpty.width - 2 * randomEmpty.inset
                            wrapMode: Text.Wrap
                            text: S.insights_random_empty
                            textStyle: DSFont.body(DSContext.ds.inkSecondary, 14)
                        }
                    }
                    RandomRevisitCard {
                        visible: insights.hasRandom
                        width: sections.width
                        insights: page.controller
                    }
                }
            }
        }
    }
}
