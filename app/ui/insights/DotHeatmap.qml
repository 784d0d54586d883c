pragma ComponentBehavior: Bound
import QtQuick
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Insights

// The day heatmap: a weekday column, then one column per week, the newest at
// the right edge and older weeks coming in from the left. Columns are made
// by the list as they come into view. A tapped day goes to selectAction.
Item {
    id: root
    objectName: "dotHeatmap"

    property HeatmapWeekModel weeks: null
    property var selectAction: null
    readonly property int weekCount: weeks ? weeks.count : 0
    readonly property real cellSize: HeatmapLayout.cellSize(width, weekCount)
    readonly property real dotSize: HeatmapLayout.dotSize(width, weekCount)
    readonly property int selectedDayKey: weeks ? weeks.selectedDayKey : 0

    implicitHeight: HeatmapLayout.height(width, weekCount)
    visible: weekCount > 0

    function select(dayKey: int) {
        const action = selectAction
        if (typeof action === "function") action(dayKey)
    }

    Column {
        id: weekdays
        width: 20
        Item { width: 20; height: 18 }
        Repeater {
            model: 7
            Item {
                id: weekday
                required property int index
                width: 20
                height: root.cellSize
                DSText {
                    anchors.centerIn: parent
                    text: weekday.index === 0 ? S.fn.text("insights_weekday_mon")
                        : weekday.index === 2 ? S.fn.text("insights_weekday_wed")
                        : weekday.index === 4 ? S.fn.text("insights_weekday_fri") : ""
                    textStyle: DSFont.plain(DSContext.ds.inkSecondary, 600, 9.5, 1)
                }
            }
        }
    }

    ListView {
        id: columns
        objectName: "heatmapColumns"
        anchors { left: weekdays.right; leftMargin: 4; right: parent.right; top: parent.top; bottom: parent.bottom }
        orientation: ListView.Horizontal
        layoutDirection: Qt.RightToLeft
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        cacheBuffer: 0
        model: root.weeks

        // A mouse wheel (either axis) scrolls the weeks: up or left shows
        // older weeks. At either end the wheel goes on to the page.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: wheel => {
                const delta = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x : wheel.angleDelta.y
                const lowest = columns.originX
                const highest = columns.originX + Math.max(0, columns.contentWidth - columns.width)
                const target = Math.max(lowest, Math.min(highest, columns.contentX - delta / 120 * root.cellSize * 3))
                wheel.accepted = target !== columns.contentX
                columns.contentX = target
            }
        }

        delegate: Item {
            id: column
            required property int index
            required property string monthLabel
            required property var days
            width: root.cellSize
            height: columns.height
            // A month label may reach over the newer columns to its right.
            z: 1000 - index

            DSText {
                objectName: "monthLabel"
                x: 0
                width: 44
                height: 18
                visible: column.monthLabel !== ""
                text: column.monthLabel
                textStyle: DSFont.number(DSContext.ds.inkSecondary, 9.5, 700, {height: 1.1})
                elide: Text.ElideNone
                wrapMode: Text.NoWrap
                clip: true
                verticalAlignment: Text.AlignVCenter
            }

            Column {
                y: 18
                Repeater {
                    model: column.days
                    // A day is a button in the accessibility tree, read as
                    // disabled while the screen takes no input.
                    DSAccessibleControl {
                        id: cell
                        required property var modelData
                        readonly property bool future: modelData.isFuture
                        readonly property bool selected: !future && modelData.dayKey === root.selectedDayKey
                        objectName: "heatCell_" + modelData.dayKey
                        width: root.cellSize
                        height: root.cellSize
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.ignored: future
                        Accessible.onPressAction: root.select(cell.modelData.dayKey)

                        // Size, fill and border move over 160 ms. A border that
                        // comes or goes grows from or shrinks to nothing in its
                        // own colour: a day without one keeps the ink of the
                        // selection, today keeps the accent.
                        Rectangle {
                            objectName: "heatDot"
                            visible: !cell.future
                            anchors.centerIn: parent
                            width: root.dotSize + (cell.selected ? 1.5 : 0)
                            height: width
                            radius: 2.5
                            color: DSContext.ds.heatLevels[Math.max(0, Math.min(4, cell.modelData.level))]
                            border.width: cell.selected || cell.modelData.isToday ? 1.5 : 0
                            border.color: !cell.selected && cell.modelData.isToday ? DSContext.ds.accent : DSContext.ds.ink
                            Behavior on width { NumberAnimation { duration: 160 } }
                            Behavior on color { ColorAnimation { duration: 160 } }
                            Behavior on border.width { NumberAnimation { duration: 160 } }
                            Behavior on border.color { ColorAnimation { duration: 160 } }
                        }
                        TapHandler {
                            enabled: !cell.future
                            onTapped: root.select(cell.modelData.dayKey)
                        }
                    }
                }
            }
        }
    }
}
